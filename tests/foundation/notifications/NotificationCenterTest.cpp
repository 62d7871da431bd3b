/*
 * Checks who hears a posted notification, in what order, and what becomes of a registration when
 * its observer or sender dies. Listeners append a mark to one string, and posting returns and
 * clears that string, so the result is the order of delivery for that post. Objects derived from
 * Base::Trackable take the roles of observer and sender because the center must be able to notice
 * their end.
 */
#include "foundation/notifications/NotificationCenter.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Party : Base::Trackable {
    int Heard = 0;

    void Hear() { ++Heard; }
    std::string ToString() const { return "party"; }
};

class Notifications : public testing::Test {
protected:
    // Registers the fixture's observer each time, so rows differ only in their filters and marks.
    // Leaving out the sender means that any sender will do.
    void Listen(char mark, NotificationCenter::NameFilter name, ObjectIdentity from = {}) {
        center.AddObserver(
            &observer, [this, mark](const Notification&) { heard += mark; }, name, std::move(from));
    }

    std::string Post(std::string_view name, ObjectIdentity from = {}) {
        center.PostNotification(name, std::move(from));
        return std::exchange(heard, {});
    }

    Testing::World world;
    NotificationCenter center;
    Party observer;
    Party sender;
    std::string heard;
};

TEST_F(Notifications, GoFromTheWidestFilterToTheNarrowest) {
    Listen('b', "A", &sender);
    Listen('s', {}, &sender);
    Listen('n', "A");
    Listen('*', {});
    Listen('m', "A");

    // Rows without a filter come first, then those by name, by sender and by both. Within a group
    // the order of registration holds, so n precedes m.
    EXPECT_EQ(Post("A", &sender), "*nmsb");
    EXPECT_EQ(Post("A"), "*nm");
    EXPECT_EQ(Post("A", &observer), "*nm");
    // Names are compared with case, so "a" reaches only the rows that name no notification.
    EXPECT_EQ(Post("a", &sender), "*s");
}

TEST_F(Notifications, RemovalTakesOnlyTheRowsMadeForItsFilters) {
    // A filter left empty in a removal matches anything: removing "A" takes n and b, whatever
    // their sender, but not the row without a name. With both left empty everything goes.
    const struct {
        NotificationCenter::NameFilter Name;
        Party* Sender;
        std::string Left;
    } cases[] = {{"A", nullptr, "*s"},   {{}, &sender, "*n"},     {"A", &sender, "*ns"},
                 {"B", nullptr, "*nsb"}, {{}, &observer, "*nsb"}, {{}, nullptr, ""}};
    // Shares the filters of row b but is another observer, so no removal may touch it. It hears
    // one post per case.
    Party bystander;
    center.AddObserver(&bystander, &Party::Hear, "A", &sender);

    for (const auto& [name, from, left] : cases) {
        Listen('*', {});
        Listen('n', "A");
        Listen('s', {}, &sender);
        Listen('b', "A", &sender);
        center.RemoveObserver(&observer, name, from);
        EXPECT_EQ(Post("A", &sender), left);
        center.RemoveObserver(&observer);
    }
    EXPECT_EQ(bystander.Heard, std::ssize(cases));
}

TEST_F(Notifications, ChangesDuringAPostCountFromTheNextButTheDeadAreSkippedAtOnce) {
    auto victim = std::make_unique<Party>();
    // Runs first, as it is registered first, and removes its own row while running. The post still
    // reaches '-', which was there when it began, but not the new '+'. The destroyed victim must
    // be skipped at once, as calling it would touch freed memory.
    const auto rearrange = [&](const Notification&) {
        center.RemoveObserver(&observer);
        Listen('+', "A");
        victim.reset();
    };
    center.AddObserver(&observer, rearrange, "A");
    Listen('-', "A");
    center.AddObserver(victim.get(), &Party::Hear, "A");

    EXPECT_EQ(Post("A"), "-");
    EXPECT_EQ(Post("A"), "+");
}

TEST_F(Notifications, AnErrorIsLoggedAndEndsThePostOnlyIfTheRowAsksForThat) {
    const auto raise = [](const Notification&) { throw Base::IOError("broken"); };
    center.AddObserver(&observer, raise, "A");
    center.AddObserver(&observer, raise, "B", {}, NotificationCenter::OnError::Rethrow);
    Listen('s', {}, &sender);

    EXPECT_EQ(Post("A", &sender), "s");
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("Exception raised during posting of notification A", HasSubstr("broken")));

    // Rows by name run before rows by sender, so the rethrown error leaves 's' unheard. It is
    // still logged.
    EXPECT_THROW(Post("B", &sender), Base::IOError);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(world.TakeErrors().size(), 2u);
}

TEST_F(Notifications, ANewObjectAtAnOldAddressInheritsNothing) {
    std::optional<Party> place(std::in_place);
    // Keeps the identity of the first object, not just its address.
    const ObjectIdentity former = &*place;
    Listen('1', "A", former);
    center.AddObserver(&*place, &Party::Hear, "A");

    // Destroys the object and builds another in the same storage, so the address stays equal while
    // the identity changes. Rows made for the former one, before or after this, must not match.
    place.emplace();
    Listen('2', "A", &*place);
    Listen('3', "A", former);

    EXPECT_EQ(Post("A", &*place), "2");
    EXPECT_EQ(place->Heard, 0);
}

TEST_F(Notifications, RowsOfTheDeadDoNotPileUpAndMayCallBackAsTheyGo) {
    int freed = 0;
    const auto farewell = [&] {
        ++freed;
        center.RemoveObserver(&sender);
    };
    for (int i = 0; i < 1000; ++i) {
        Party passing;
        // The handler ends up with the last copy of this guard, so the farewell runs when the
        // center drops the row. That calls back into the center in the middle of its own cleanup.
        const auto held = std::make_shared<Base::ScopeExit<Base::Action>>(farewell);
        center.AddObserver(
            &passing, [held](const Notification&) {}, "A");
    }
    // Dead rows are dropped while new ones are added, so fewer than a hundred may be waiting at
    // this point.
    EXPECT_GT(freed, 900);

    // Sweeps out the rest while there is still a center to call.
    for (int i = 0; i < 200; ++i)
        Listen('-', "B");
    EXPECT_EQ(freed, 1000);
}

TEST_F(Notifications, AnObserverMustBeOneWhoseEndCanBeNoticed) {
    struct Plain {};
    Plain plain;
    const auto note = [this](const Notification& posted) { heard += posted.Name; };
    // A raw pointer to an untracked type is refused, since nothing would tell the center when the
    // object is gone.
    EXPECT_THROW(center.AddObserver(&plain, note, "A"), Base::ArgumentError);
    EXPECT_THROW(center.AddObserver(&observer, NotificationHandler(), "A"), Base::ArgumentError);

    auto shared = std::make_shared<Plain>();
    center.AddObserver(shared, note, "A");
    center.AddObserver(ObjectIdentity::OfClass<Plain>(), note, "A");
    EXPECT_EQ(Post("A"), "AA");
    // The center doesn't keep a shared observer alive: once the last owner lets go, its row falls
    // silent. A row for a class has no such end and stays until it is removed.
    shared.reset();
    EXPECT_EQ(Post("A"), "A");
    center.RemoveObserver(ObjectIdentity::OfClass<Plain>());
    EXPECT_EQ(Post("A"), "");
}

TEST_F(Notifications, CarryTheirSenderAndDetails) {
    // Derives from Party to show that the sender can be asked for as its base type, while an
    // unrelated type gives null.
    struct Host : Party {
    } host;
    std::optional<Notification> seen;
    center.AddObserver(
        &observer, [&](const Notification& posted) { seen = posted; }, "Spent");
    center.PostNotificationOnMainThread("Spent", &host, Base::Dictionary{{"amount", 5}});

    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Sender.As<Party>(), &host);
    EXPECT_EQ(seen->Sender.As<Notification>(), nullptr);
    EXPECT_EQ(*seen->UserInfo, (Base::Dictionary{{"amount", 5}}));
    EXPECT_EQ(Notification("A", &sender).ToString(), "[Notification: Name=A, Sender=party, UserInfo=]");
}

}  // namespace
}  // namespace Zarel::Util
