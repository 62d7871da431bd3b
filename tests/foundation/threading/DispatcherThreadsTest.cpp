#include "base/Errors.h"
#include "base/threads/ThreadPool.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/SaveUtil.h"
#include "foundation/threading/ThreadingUtil.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <atomic>

namespace Zarel::Util {
namespace {

using Completion = ThreadingUtil::Completion;

struct Listener : Base::Trackable {
    explicit Listener(std::atomic<int>& count) : Heard(count) {}

    void Hear() { ++Heard; }

    std::atomic<int>& Heard;
};

class DispatcherThreads : public testing::Test {
protected:
    /// Runs the work to its end on another thread, while no frame passes.
    static void OnWorker(const std::function<void()>& work) { std::jthread(work).join(); }

    Testing::World world;
    ThreadingUtil& dispatcher = ThreadingUtil::Instance();
    NotificationCenter& center = NotificationCenter::DefaultCenter();
};

TEST_F(DispatcherThreads, AWorkersPostsAndCancellationsWaitForThePump) {
    const auto observer = std::make_shared<std::string>();
    const auto note = [&](const Notification& posted) {
        EXPECT_TRUE(dispatcher.IsMainThread());
        *observer += posted.Name + *posted.Sender.As<std::string>();
    };
    center.AddObserver(observer, note, {});
    const auto receipt = dispatcher.RunLater([] { ADD_FAILURE(); }, 1);

    OnWorker([&] {
        for (const char* name : {"a", "b", "c"})
            center.PostNotificationOnMainThread(name, std::make_shared<std::string>("!"));
        dispatcher.CancelRunLater(receipt);
        EXPECT_THROW(dispatcher.RunLater([] {}), Base::InvalidOperationError);
        EXPECT_EQ(SaveUtil::PersistentDataPath(), world.DataDirectory());
    });
    EXPECT_EQ(*observer, "");
    EXPECT_FALSE(receipt.Done());

    world.Step();
    EXPECT_EQ(*observer, "a!b!c!");
    EXPECT_TRUE(receipt.Done());
}

TEST_F(DispatcherThreads, ABlockedWorkerGoesOnOnceItsActionHasRunOrRaised) {
    std::atomic<bool> done = false;
    dispatcher.RunOnBackgroundThread([&] {
        bool ranOnMain = false;
        dispatcher.RunOnMotorMainThread([&] { ranOnMain = dispatcher.IsMainThread(); }, Completion::Wait);
        EXPECT_TRUE(ranOnMain);
        dispatcher.RunOnMotorMainThread([] { throw Base::IOError("on main"); }, Completion::Wait);
        done = true;
        throw Base::IOError("on worker");
    });

    ASSERT_TRUE(world.Await([&] { return done.load(); }));
    Base::ThreadPool::Instance().WaitUntilIdle();
    EXPECT_THAT(world.TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("on main"), testing::HasSubstr("on worker")));
}

TEST_F(DispatcherThreads, WorkersPostQueueAndBlockWhileObserversDieAndTheAppQuits) {
    constexpr int Workers = 4;
    std::atomic<int> heard = 0;
    std::atomic<int> started = 0;
    std::atomic<int> released = 0;
    Oskarn& hub = Oskarn::Instance();

    // Each works until it is sent away unserved, which only the end of the program does.
    const auto work = [&] {
        ++started;
        for (bool served = true; std::exchange(served, false);) {
            const auto own = std::make_shared<Listener>(heard);
            const Base::Action onPause = [&heard] { ++heard; };
            center.AddObserver(own, &Listener::Hear, "Tick");
            hub.OnPause += onPause;
            center.PostNotification("Tick", own);
            center.PostNotificationOnMainThread("Tock", own);
            dispatcher.RunOnMotorMainThread([&heard] { ++heard; });
            dispatcher.RunOnMotorMainThread([&served] { served = true; }, Completion::Wait);
            hub.OnPause -= onPause;
        }
        ++released;
    };
    for (int i = 0; i < Workers; ++i)
        dispatcher.RunOnBackgroundThread(work);

    std::shared_ptr<Listener> shared;
    std::optional<Listener> onMain;
    EXPECT_TRUE(world.Await([&] {
        shared = std::make_shared<Listener>(heard);
        center.AddObserver(shared, &Listener::Hear, {});
        center.AddObserver(&onMain.emplace(heard), &Listener::Hear, "Tock");
        return started == Workers && heard > 3000;
    }));
    EXPECT_EQ(released, 0);

    world.Restart();
    EXPECT_EQ(released, Workers);
}

}  // namespace
}  // namespace Zarel::Util
