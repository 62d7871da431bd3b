#include "backend/client/AppInstance.h"

#include <gmock/gmock.h>

#include <thread>

namespace Zarel::Ondrel {
namespace {

// The answer handler may set the id while a request is being built from a copy of the instance elsewhere.
TEST(AppInstanceThreads, TheIdIsSetReadAndCopiedFromSeveralThreadsAtOnce) {
    AppInstance instance(1, "1", "Pixel", 2, "2", 10, 20, 10, 20);
    std::jthread setter([&instance] {
        for (std::uint64_t id = 1; id <= 2000; ++id)
            instance.SetAppInstanceID(id);
    });
    std::uint64_t last = 0;
    for (int round = 0; round < 2000; ++round) {
        const AppInstance copy = instance;
        const std::uint64_t seen = copy.GetAppInstanceID();
        EXPECT_GE(seen, last) << "ids only grow in this test, so a torn read would show";
        last = seen;
        EXPECT_TRUE(copy.EqualsExceptForAppInstanceID(instance));
        static_cast<void>(instance.Matches(copy));
    }
    setter.join();
    EXPECT_EQ(instance.GetAppInstanceID(), 2000u);
}

}  // namespace
}  // namespace Zarel::Ondrel
