#include "base/io/Endian.h"
#include "base/threads/ThreadPool.h"
#include "base/threads/TimerQueue.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "foundation/time/TimeManager.h"
#include "foundation/time/TimeUtil.h"
#include "foundation/time/sntp/SNTPClient.h"
#include "platform/Settings.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <unistd.h>

#include <future>

namespace Zarel::Util {
namespace {

using namespace Corvane::Components;
using Base::Bytes;
using Base::TimeSpan;

void SetTimestamp(Bytes& packet, std::size_t index, std::uint64_t value) {
    Base::StoreUnsigned(std::span(packet).subspan(index, 8), value, Base::Endian::Big);
}

/// A time server that answers on the test's own thread, when it is told to.
class TimeServer {
public:
    struct Reply {
        std::uint8_t Stratum = 2;
        double SecondsAhead = 0;
        std::function<void(Bytes&)> Damage = {};
    };

    explicit TimeServer(const std::string& host, std::uint16_t port = 0) {
        IPEndPoint own = IPEndPoint::Resolve(host, port);
        const timeval patience{.tv_sec = 30, .tv_usec = 0};
        setsockopt(udp, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(bind(udp, AddressOf(own), own.Length), 0);
        getsockname(udp, AddressOf(own), &own.Length);
        Port = ntohs(reinterpret_cast<const sockaddr_in&>(own.Address).sin_port);
    }
    ~TimeServer() { close(udp); }

    std::uint16_t Port;

    Bytes Receive() {
        Bytes request(48);
        EXPECT_EQ(recvfrom(udp, request.data(), request.size(), MSG_TRUNC, AddressOf(peer), &peer.Length), 48);
        return request;
    }

    void Answer(const Reply& reply) {
        Bytes packet = Receive();
        const std::uint64_t sent = Base::LoadUnsigned(std::span(packet).subspan(40), Base::Endian::Big);
        const std::uint64_t now = sent + static_cast<std::uint64_t>(reply.SecondsAhead * 0x1p32);
        packet[0] = 0x1C;
        packet[1] = reply.Stratum;
        SetTimestamp(packet, 24, sent);
        SetTimestamp(packet, 32, now);
        SetTimestamp(packet, 40, now);
        if (reply.Damage)
            reply.Damage(packet);
        sendto(udp, packet.data(), packet.size(), 0, AddressOf(peer), peer.Length);
    }

    bool WasAsked() const {
        Base::ThreadPool::Instance().WaitUntilIdle();
        return recv(udp, nullptr, 0, MSG_DONTWAIT) >= 0;
    }

private:
    static sockaddr* AddressOf(IPEndPoint& endPoint) { return reinterpret_cast<sockaddr*>(&endPoint.Address); }

    const int udp = socket(AF_INET, SOCK_DGRAM, 0);
    IPEndPoint peer{.Length = sizeof(sockaddr_storage)};
};

class SntpTest : public testing::Test, public Base::Trackable {
protected:
    SntpTest() {
        ThreadingUtil::Instance();
        Platform::Settings::Instance().Set("TimeServers", std::vector<std::string>{"127.0.0.1", "127.0.0.2"});
        Platform::Settings::Instance().Set("TimeServerPort", std::int64_t{server.Port});
        client->QueryServerCompleted += [this](SNTPClient&, QueryServerCompletedEventArgs& result) { last = result; };
    }

    void Deliver() {
        Base::ThreadPool::Instance().WaitUntilIdle();
        world.Step(0);
    }

    /// Answers the poller, and moves on to its next query. Returns how many seconds that took.
    double DelayAfter(const TimeServer::Reply& reply) {
        server.Answer(reply);
        Deliver();
        const TimeSpan delay = Base::TimerQueue::Instance().NextDue().value() - world.Clock().Uptime();
        world.Clock().Advance(delay);
        return delay.TotalSeconds();
    }

    TimeServer server{"127.0.0.1"};
    Testing::World world;
    std::shared_ptr<SNTPClient> client =
        std::make_shared<SNTPClient>(std::vector<std::string>{" 127.0.0.1 "}, server.Port);
    QueryServerCompletedEventArgs last;
};

TEST_F(SntpTest, AsksOneQueryAtATimeAndGivesUpOnSilence) {
    client->SetTimeout(1);
    ASSERT_TRUE(client->QueryServerAsync());
    EXPECT_FALSE(client->QueryServerAsync());

    Bytes expected(48);
    expected[0] = 0x1B;
    SetTimestamp(expected, 40, 0xE93D27C0'00000000);  // Noon on 1 January 2024.
    EXPECT_EQ(server.Receive(), expected);

    Deliver();
    EXPECT_FALSE(client->IsBusy());
    EXPECT_FALSE(last.Data);
    EXPECT_EQ(last.FailureCount, 1);
    EXPECT_FALSE(std::make_shared<SNTPClient>(std::vector<std::string>{""})->QueryServerAsync());
}

TEST_F(SntpTest, BadAnswersAreFailuresThatAddUpUntilAGoodOne) {
    const std::string invalid = "The response from the server was invalid.";
    const std::pair<std::function<void(Bytes&)>, std::string> cases[] = {
        {[](Bytes& packet) { packet[0] = 0x1B; }, invalid},
        {[](Bytes& packet) { packet[1] = 0; }, invalid},
        {[](Bytes& packet) { packet[31] ^= 1; }, invalid},
        {[](Bytes& packet) { SetTimestamp(packet, 32, 0); }, invalid},
        {[](Bytes& packet) { SetTimestamp(packet, 40, 0); }, invalid},
        {[](Bytes& packet) { packet.resize(69); }, "Byte array must have a length between 48 and 68."},
    };
    for (int failures = 0; const auto& [damage, text] : cases) {
        client->QueryServerAsync();
        server.Answer({.Damage = damage});
        Deliver();
        EXPECT_FALSE(last.Succeeded);
        EXPECT_EQ(last.FailureCount, ++failures);
        EXPECT_EQ(last.ErrorData.ErrorText, text);
        EXPECT_EQ(last.Data.has_value(), text == invalid);
    }

    // Asked from another thread, it needs no frame to answer.
    std::async(std::launch::async, [this] { client->QueryServerAsync(); }).get();
    server.Answer({.SecondsAhead = 2.5});
    Base::ThreadPool::Instance().WaitUntilIdle();
    ASSERT_TRUE(last.Succeeded);
    EXPECT_EQ(last.FailureCount, 0);
    EXPECT_EQ(last.Data->LocalClockOffset(), 2.5);
}

TEST_F(SntpTest, SteadyServersAreAskedMoreRarely) {
    TimeManager::Instance().StartNTPTimeUpdates();
    for (const double ahead : {9.0, 3.0, 3.1, 3.0})
        EXPECT_EQ(DelayAfter({2, ahead}), 180);
    EXPECT_EQ(DelayAfter({2, 3.15}), 360);
    EXPECT_EQ(DelayAfter({1, 3.0}), 720);
    EXPECT_EQ(DelayAfter({5, 3.0}), 180);
    EXPECT_EQ(DelayAfter({2, 3.25}), 180);
    EXPECT_EQ(DelayAfter({5, 3.25}), 60);
    EXPECT_EQ(TimeManager::Instance().CurrentTimeMillis("ntp"), TimeManager::CurrentTimeMillis() + 3250);
}

TEST_F(SntpTest, AFailingServerIsAskedEverMoreRarelyAndThenGivenUp) {
    TimeServer second("127.0.0.2", server.Port);
    TimeManager::Instance().StartNTPTimeUpdates();
    for (const double delay : {120, 180, 360, 720, 1440, 2880, 60})
        EXPECT_EQ(DelayAfter({.Damage = &Bytes::clear}), delay);
    EXPECT_FALSE(TimeUtil::HasServerTime());

    second.Answer({});
    Deliver();
    EXPECT_TRUE(TimeUtil::HasServerTime());
}

TEST_F(SntpTest, AStoppedPollerDropsItsAnswerAndCanBeStartedAgain) {
    TimeManager& manager = TimeManager::Instance();
    manager.StartNTPTimeUpdates();
    manager.StopNTPTimeUpdates();
    server.Answer({});
    Deliver();
    EXPECT_FALSE(manager.HasServerTime());

    manager.StartNTPTimeUpdates();
    EXPECT_EQ(DelayAfter({}), 180);
    EXPECT_TRUE(manager.HasServerTime());
}

TEST_F(SntpTest, AccurateTimeIsFetchedOnceAndFixesTheBootTime) {
    int received = 0;
    NotificationCenter::DefaultCenter().AddObserver(
        this, [&](const Notification&) { ++received; }, "QMServerTimeReceivedNotification");
    TimeUtil::NeedAccurateTime();
    TimeUtil::NeedAccurateTime();
    TimeManager::Instance().SetActualTimestamp(Timestamp::NewCurrentWallClockTimestamp(), 0, " wallClock");
    EXPECT_EQ(received, 0);

    server.Answer({.SecondsAhead = 60});
    Deliver();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(Base::DateTime::FromUnixMilliseconds(TimeUtil::BootTime()), Base::DateTime(2024, 1, 1, 11, 1));

    world.Clock().Advance(TimeSpan::FromHours(1));
    EXPECT_FALSE(server.WasAsked());
}

TEST(SntpDataTest, ReadsTheHeader) {
    Bytes packet{0x5C, 1, 6, 0xFE, 0, 1, 0x80, 0, 0, 0, 0x40, 0, 'G', 'P', 'S', 0};
    packet.resize(48);
    SetTimestamp(packet, 24, 10ULL << 32);
    SetTimestamp(packet, 32, 11ULL << 32);
    SetTimestamp(packet, 40, 11ULL << 32);
    SNTP::SNTPData data(packet);
    data.DestinationDateTime = Base::DateTime(1900, 1, 1, 0, 0, 12);

    EXPECT_EQ(data.LeapIndicatorText(), "Last minute has 61 seconds");
    EXPECT_EQ(data.VersionNumberText(), "Version 3 (IPv4 only)");
    EXPECT_EQ(data.ModeText(), "Server");
    EXPECT_EQ(data.PollInterval(), 64);
    EXPECT_EQ(data.Precision(), 0.25);
    EXPECT_EQ(data.RootDelay(), 1.5);
    EXPECT_EQ(data.RootDispersion(), 0.25);
    EXPECT_EQ(data.ReferenceIdentifier(), "Global Positioning Service");
    EXPECT_EQ(data.LocalClockOffset(), 0);
    EXPECT_EQ(data.RoundTripDelay(), 2);

    packet[1] = 3;
    data = SNTP::SNTPData(packet);
    EXPECT_EQ(data.StratumText(), "3, Secondary reference (via NTP or SNTP)");
    EXPECT_EQ(data.ReferenceIdentifier(), "71.80.83.0");
    data.SetVersionNumber(SNTP::VersionNumber::Version4);
    EXPECT_EQ(data.ReferenceIdentifier(), std::nullopt);
}

}  // namespace
}  // namespace Zarel::Util
