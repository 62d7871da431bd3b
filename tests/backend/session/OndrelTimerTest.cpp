/*
 * Checks when OndrelTimer starts, repeats and abandons exchanges, using a client that sends
 * nothing. The timer steps the client's Send task; the client notes each start and each end, and
 * the tests compare those two counts while they move the world's clock. An exchange that starts at
 * once, from Start, Stop or Trigger, is treated differently from one that the timer scheduled, so
 * many tests first bring the timer into one of these two states. After an exchange starts, one
 * more step is needed for it to end before the wait is measured.
 */
#include "backend/session/OndrelTimer.h"

#include "backend/session/OndrelClient.h"
#include "backend/session/SessionParameters.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <thread>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;

struct NoParameters final : SessionParameters {
    void WriteParametersToStream(::Zarel::Util::ExtendedDataOutputStream& output) override { output.WriteUTF(""); }
    std::uint64_t CurrentUserID() const override { return 0; }
};

/// Exchanges that take a frame, or as long as the test holds them, or none at all; the timer sees only their ends.
class ScriptedClient final : public OndrelClient {
public:
    using OndrelClient::OndrelClient;

    // The timeout is noted when the body first runs, and Ended grows only when it runs to its end.
    // An abandoned exchange therefore stays in Timeouts and is missing from Ended, which is how
    // the tests tell the two apart.
    Base::Task Send(float timeout) override {
        Timeouts.push_back(timeout);
        if (!Instant)
            do
                co_yield Base::NextFrame{};
            while (Hold);
        ++Ended;
    }

    std::vector<float> Timeouts;  ///< Of each exchange that started.
    int Ended = 0;
    bool Instant = false;
    // Looked at only after the first frame, so it can still be set once an exchange has started.
    // It has no effect while Instant is set.
    bool Hold = false;
};

class OndrelTimerTest : public testing::Test {
protected:
    static void Configure() { Platform::Settings::Instance().Set("backendHost", "backend.example"); }

    std::size_t Started() const { return client->Timeouts.size(); }

    Testing::World world{&OndrelTimerTest::Configure};
    NoParameters parameters;
    std::unique_ptr<ScriptedClient> client = std::make_unique<ScriptedClient>(parameters);
    // Declared after the client it refers to, so that it is destroyed first. The pointer lets a
    // test end the timer early while the client lives on to be asked.
    std::unique_ptr<OndrelTimer> timer = std::make_unique<OndrelTimer>(*client);
};

TEST_F(OndrelTimerTest, SendsAtOnceThenEveryFiveMinutesAfterTheLastOneEnded) {
    timer->Start();
    EXPECT_EQ(Started(), 1u) << "at once, inside the call";
    EXPECT_TRUE(timer->IsRunning());

    // Taking longer moves the next one on by as much.
    client->Hold = true;
    world.Step(100);
    client->Hold = false;
    world.Step();
    ASSERT_EQ(client->Ended, 1);
    // The exchange ended at 100 s, so the next is due 300 s later: 299 s are too few, and the
    // further 2 s reach it.
    world.Step(299);
    EXPECT_EQ(Started(), 1u);
    world.Step(2);
    EXPECT_EQ(Started(), 2u);
    world.Step();
    world.Step(301);
    EXPECT_EQ(Started(), 3u);
    EXPECT_THAT(client->Timeouts, ElementsAre(15, 15, 15));
}

TEST_F(OndrelTimerTest, PausingSendsOneLastShortExchangeAndResumingStartsAgain) {
    timer->Start();
    world.Step();
    world.Step(10);

    timer->Stop();
    EXPECT_THAT(client->Timeouts, ElementsAre(15, 5)) << "the wait is abandoned for a final exchange";
    EXPECT_FALSE(timer->IsRunning());
    timer->Stop();
    // 1200 s would hold four waits of five minutes, so a wait left behind by either stop would
    // show up in the count.
    world.StepFor(1200, 10);
    EXPECT_EQ(Started(), 2u) << "a second stop does nothing, and nothing is scheduled";

    timer->Start();
    EXPECT_EQ(Started(), 3u);
    world.Step();
    world.Step(301);
    EXPECT_EQ(Started(), 4u);
}

TEST_F(OndrelTimerTest, PausingAbandonsAnExchangeStartedAtOnceButLetsAScheduledOneEnd) {
    client->Hold = true;
    timer->Start();
    world.Step();
    timer->Stop();
    EXPECT_THAT(client->Timeouts, ElementsAre(15, 5));
    client->Hold = false;
    world.StepFrames(3);
    // Two exchanges were started, with 15 and 5 s. The first was dropped by Stop and never reaches
    // its end.
    EXPECT_EQ(client->Ended, 1) << "only the final one ends";

    timer->Start();
    world.Step();
    world.Step(301);
    ASSERT_EQ(Started(), 4u);
    // Set after the step that started the scheduled exchange and before the one that would end it,
    // so that Stop finds it still under way.
    client->Hold = true;
    world.Step();
    timer->Stop();
    EXPECT_EQ(Started(), 4u) << "the scheduled exchange under way is the last";
    client->Hold = false;
    world.StepFrames(2);
    world.StepFor(900, 10);
    EXPECT_EQ(Started(), 4u);
    EXPECT_EQ(client->Ended, 3) << "all but the abandoned one";
}

TEST_F(OndrelTimerTest, TriggerSendsAtOnceUnlessAScheduledExchangeIsUnderWay) {
    timer->Start();
    world.Step();
    world.Step(100);
    timer->Trigger();
    EXPECT_EQ(Started(), 2u);
    world.Step();
    // By now 399 s have passed since the first exchange ended. Had the trigger left the old wait
    // in place, a third exchange would have started at 300 s.
    world.Step(299);
    EXPECT_EQ(Started(), 2u) << "the cadence counts from the end of the triggered exchange";
    world.Step(2);
    ASSERT_EQ(Started(), 3u);

    client->Hold = true;
    // The third exchange was started by the schedule and is held open, so this trigger adds
    // nothing.
    timer->Trigger();
    EXPECT_EQ(Started(), 3u);
    client->Hold = false;
    world.Step();

    // Stopped after an exchange that started at once, a trigger sends one more and nothing follows it.
    timer->Stop();
    // Lets the last short exchange end, the fourth in all, which Stop had sent.
    world.Step();
    timer->Trigger();
    EXPECT_EQ(Started(), 5u);
    world.StepFor(900, 10);
    EXPECT_EQ(Started(), 5u);
}

TEST_F(OndrelTimerTest, AnExchangeThatEndsInItsFirstStepLeavesOneChain) {
    client->Instant = true;
    // The exchange is over before Start returns, so the wait after it is set up inside that call
    // as well. The stop that follows must still find and drop it.
    timer->Start();
    timer->Stop();
    EXPECT_EQ(Started(), 2u);
    world.StepFor(1200, 10);
    EXPECT_EQ(Started(), 2u) << "nothing outlives the stop";

    timer->Start();
    // A second Start sends again although the timer is running, and its wait takes the place of
    // the first.
    timer->Start();
    EXPECT_EQ(Started(), 4u);
    world.Step(301);
    EXPECT_EQ(Started(), 5u) << "one chain, not two";
    world.Step(301);
    EXPECT_EQ(Started(), 6u);
}

TEST_F(OndrelTimerTest, StartingWhileAScheduledExchangeIsUnderWayLeavesOneChain) {
    timer->Start();
    world.Step();
    world.Step(301);
    ASSERT_EQ(Started(), 2u);
    client->Hold = true;
    world.Step();

    timer->Stop();
    timer->Start();  // resumed before the scheduled exchange has ended
    EXPECT_EQ(Started(), 3u);
    client->Hold = false;
    world.StepFrames(3);
    // The two are the very first exchange and the one from the second Start.
    EXPECT_EQ(client->Ended, 2) << "the scheduled exchange was abandoned for the new one";
    world.Step(301);
    EXPECT_EQ(Started(), 4u);
    world.Step();
    world.Step(301);
    EXPECT_EQ(Started(), 5u) << "one exchange each time, not two";
}

TEST_F(OndrelTimerTest, TheTestingHooksSetTheCadenceAndKeepTheTimerRunning) {
    timer->Start();
    world.Step();
    timer->TestingSetNormalDelayAsSeconds(10);
    // The new delay also applies to the wait that had already begun with five minutes.
    world.Step(11);
    EXPECT_EQ(Started(), 2u);
    world.Step();
    world.Step(11);
    EXPECT_EQ(Started(), 3u);
    EXPECT_EQ(OndrelTimer::NormalDelaySeconds(), 10);

    timer->PauseForTesting();
    // While the timer is paused for testing, Stop leaves it running.
    timer->Stop();
    EXPECT_TRUE(timer->IsRunning());
    world.Step();
    timer->ResumeForTesting();
    EXPECT_EQ(Started(), 4u) << "sends at once";
    world.Step();
    world.Step(11);
    // If the wait from before ResumeForTesting had survived, this step would have started two
    // exchanges and the count would be 6.
    EXPECT_EQ(Started(), 5u) << "and the wait it replaced is gone";
    world.Step();
    world.Step(11);
    EXPECT_EQ(Started(), 6u);
}

TEST_F(OndrelTimerTest, CallsFromAnotherThreadTakeEffectInTheNextPump) {
    ::Zarel::Util::ThreadingUtil::Instance();  // on the main thread, which it takes as its own
    // Joining first means that Start has returned before the count is read, so 0 shows that the
    // call was put off and not merely slow.
    std::thread([this] { timer->Start(); }).join();
    EXPECT_EQ(Started(), 0u);
    world.Step();
    EXPECT_EQ(Started(), 1u);
}

TEST_F(OndrelTimerTest, WithoutAHostNothingIsEverStarted) {
    Platform::Settings::Instance().Set("backendHost", "");
    ScriptedClient unconnected(parameters);
    OndrelTimer idle(unconnected);
    idle.Start();
    idle.Trigger();
    world.StepFor(900, 10);
    idle.Stop();
    world.Step();
    EXPECT_TRUE(unconnected.Timeouts.empty());
    // No wait is left behind either, so nothing can fire later.
    EXPECT_TRUE(idle.UnitTestRunLaterReceiptIsNull());
}

TEST_F(OndrelTimerTest, ItsEndAbandonsWhatItStarted) {
    client->Hold = true;
    timer->Start();
    world.Step();
    timer.reset();
    client->Hold = false;
    world.StepFor(900, 10);
    EXPECT_EQ(client->Ended, 0);
    EXPECT_EQ(Started(), 1u);
}

}  // namespace
}  // namespace Zarel::Ondrel
