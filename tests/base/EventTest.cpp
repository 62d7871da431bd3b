/*
 * Covers delegates and events whose targets vanish or change during a call. Listener derives from
 * Trackable, which lets a delegate bound to it notice that it is gone.
 */
#include "base/Event.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

namespace {

struct Listener : Base::Trackable {
    void Hear(int value) { Sum += value; }
    void Forget(int) { Sum = 0; }
    int Total() const { return Sum; }

    int Sum = 0;
};

TEST(Delegate, EqualsTheSameMethodOfTheSameObjectOrItsOwnCopy) {
    using Handler = Base::Delegate<void(int)>;
    Listener one;
    Listener two;
    EXPECT_EQ(Handler(&one, &Listener::Hear), Handler(&one, &Listener::Hear));
    EXPECT_NE(Handler(&one, &Listener::Hear), Handler(&two, &Listener::Hear));
    EXPECT_NE(Handler(&one, &Listener::Hear), Handler(&one, &Listener::Forget));

    const auto lambda = [](int) {};
    const Handler handler = lambda;
    EXPECT_EQ(handler, Handler(handler));
    // Lambdas cannot be compared, so wrapping the same one again gives an unequal delegate, while
    // a copy stays equal.
    EXPECT_NE(handler, Handler(lambda));
}

TEST(Delegate, IsNotCalledOnceItsTargetIsGone) {
    auto listener = std::make_unique<Listener>();
    const Base::Action guarded{listener.get(), [] { FAIL(); }};
    const Base::Delegate<int()> total{listener.get(), &Listener::Total};
    listener.reset();

    EXPECT_FALSE(guarded);
    guarded();
    // A call without a result is skipped quietly, but this one owes its caller an int and has to
    // throw.
    EXPECT_THROW(total(), Base::NullError);
    EXPECT_THROW(Base::Action()(), Base::NullError);
}

TEST(Delegate, KeepsItsCalleeAliveWhileItOverwritesItself) {
    std::string seen;
    Base::Action action;
    // The text lives inside the callee, so it must outlast the assignment that clears the
    // delegate.
    action = [&, text = std::string(100, 'x')] {
        action = nullptr;
        seen = text;
    };
    action();
    EXPECT_EQ(seen.size(), 100u);
}

TEST(Event, HandlersMayChangeOrDestroyTheEventAndEachOther) {
    auto event = std::make_unique<Base::Event<int>>();
    auto doomed = std::make_unique<Listener>();
    Listener removed;
    Listener late;
    *event += [&](int) {
        *event -= {&removed, &Listener::Hear};
        *event += {&late, &Listener::Hear};
        // The three are this handler, the doomed listener's and the late one.
        EXPECT_EQ(event->Handlers().size(), 3u);
        doomed.reset();
        event.reset();
    };
    *event += {doomed.get(), &Listener::Hear};
    *event += {&removed, &Listener::Hear};

    (*event)(5);
    // The running call keeps to the handlers it began with: the removed one still hears 5, and the
    // late one hears nothing.
    EXPECT_EQ(removed.Sum, 5);
    EXPECT_EQ(late.Sum, 0);
}

}  // namespace
