/*
 * Runs two threads at once against a shared cache and the shared validation log, to check that
 * they agree on one result and lose no entry.
 */
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ThreadSafeDictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <thread>

namespace Zarel::Saving {
namespace {

TEST(ThreadSafeDictionaryTest, RacingThreadsShareTheFirstResult) {
    // Holds each computation of key 0 until both threads are in it, which makes the race certain.
    // A cache that computed under its lock would hang here.
    std::latch bothComputing(2);
    ThreadSafeDictionary<int, int> cache([&](int key) {
        if (key == 0)
            bothComputing.arrive_and_wait();
        return key * 2;
    });
    const auto walk = [&](std::vector<const int*>& values) {
        for (int key = 0; key < 50; ++key)
            values.push_back(&cache.Get(key));
    };

    std::vector<const int*> mine;
    std::vector<const int*> theirs;
    std::thread other(walk, std::ref(theirs));
    walk(mine);
    other.join();
    // Compares addresses, so both threads must have been given the same stored entry for each key.
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(*mine.at(21), 42);
}

TEST(ValidationLogTest, LosesNothingBetweenThreads) {
    const auto fail = [] {
        for (int i = 0; i < 200; ++i)
            ReflectionSerializable::AddValidationLog("x");
    };
    std::thread other(fail);
    fail();
    other.join();
    EXPECT_EQ(std::ranges::count(ReflectionSerializable::ValidationLog(), 'x'), 400);
}

}  // namespace
}  // namespace Zarel::Saving
