/*
 * Checks how services begin and end: Get creates one on first use, and the end of a Services
 * object takes its services through the shutdown steps.
 */
#include "base/Services.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Base::Services;

// Points to a string outside the services, so the notes can be read after they have ended. Being
// created first, it is destroyed last and still serves the destructors of Noted.
struct Journal {
    std::string* Text = nullptr;
};

template <char Name>
struct Noted {
    ~Noted() { Note("~"); }
    void OnPublished() { EXPECT_EQ(&Services::Get<Noted>(), this); }
    void ReleaseThreads() { Note("release "); }
    void JoinThreads() { Note("join "); }
    void OnShutdown() { Note("shut "); }
    static void Note(const std::string& step) { *Services::Get<Journal>().Text += step + Name + ' '; }
};

TEST(Services, EndsStepByStepFromTheNewestToTheOldest) {
    std::string text;
    {
        const Services world;
        Services::Get<Journal>().Text = &text;
        Services::Get<Noted<'A'>>();
        Services::Get<Noted<'B'>>();
    }
    // Each step runs through both services, B before A, before the next step begins.
    EXPECT_EQ(text, "release B release A join B join A shut B shut A ~B ~A ");
    EXPECT_FALSE(Services::Find<Journal>());
}

TEST(Services, ThreadsThatAskAtOnceGetOneInstance) {
    std::array<Journal*, 8> found{};
    {
        // The threads join when the vector goes, so found is complete before it is read.
        std::vector<std::jthread> threads;
        for (Journal*& journal : found)
            threads.emplace_back([&journal] { journal = &Services::Get<Journal>(); });
    }
    for (Journal* journal : found)
        EXPECT_EQ(journal, Services::Find<Journal>());
}

}  // namespace
