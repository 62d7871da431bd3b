/*
 * Checks the sign-in state machine that identity providers share: who is told what and in which
 * frame, what is refused, and what is remembered after a restart. A test provider starts
 * operations without ending them, so each test decides when, how and on which thread they finish.
 * Results and notifications gather as short labels in one list, which makes their order part of
 * what is checked. Settle runs the frames in which delayed reports arrive and then empties the
 * list.
 */
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Settings.h"
#include "saving/identity/IdentityProviderNone.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <thread>
#include <utility>

namespace Zarel::Saving {
namespace {

using State = IdentityProvider::State;
using testing::ElementsAre;

/// Its operations end when the test says so.
struct PatientProvider final : IdentityProvider {
    PatientProvider() : IdentityProvider("patient", "Patient", "key") {}

    using IdentityProvider::Login, IdentityProvider::Logout, IdentityProvider::RestorePreviousSession;
    using IdentityProvider::LoginFinished, IdentityProvider::LogoutFinished,
        IdentityProvider::RestorePreviousSessionFinished;

    // Counts the operation and leaves it running until the test calls the matching Finished
    // method, so a refused request shows as an unchanged count.
    void Login() override { ++Begun; }
    void RestorePreviousSession() override { ++Begun; }
    void Logout() override { ++Begun; }
    std::string Identity() const override { return "id"; }
    std::string HumanReadableIdentity() const override { return "Ada"; }
    std::string Token() const override { return "token"; }

    int Begun = 0;
};

class IdentityProviderTest : public testing::Test, public Base::Trackable {
protected:
    IdentityProviderTest() {
        // The listeners ask this instance whether they run on the main thread, so it is first
        // reached here, on the test's own thread, before a worker starts.
        Util::ThreadingUtil::Instance();
        Hear(IdentityProvider::AuthenticationStateChangedNotification, "state");
        Hear(IdentityProvider::AuthenticationChangedNotification, "authentication");
    }

    void Hear(std::string_view name, const char* label) {
        Util::NotificationCenter::DefaultCenter().AddObserver(
            this, [this, label](const Util::Notification&) { heard.emplace_back(label); }, name);
    }

    // Writes the outcome as a number after the label, with 0 for success, so "login 2" is a login
    // that ended with error 2.
    IdentityProvider::ResultListener Listener(std::string label) {
        return [this, label](IdentityProvider&, IdentityProvider::Outcome error) {
            EXPECT_TRUE(Util::ThreadingUtil::Instance().IsMainThread());
            heard.push_back(label + " " + std::to_string(error ? static_cast<int>(*error) : 0));
        };
    }

    // Returns what was heard and leaves the list empty, so each check covers just the steps since
    // the last one.
    std::vector<std::string> Settle() {
        world.StepFrames(2);
        return std::exchange(heard, {});
    }

    Testing::World world;
    std::vector<std::string> heard;
};

TEST_F(IdentityProviderTest, ReportsEachChangeInTheNextFrame) {
    PatientProvider provider;
    provider.Login(Listener("login"));
    provider.LoginFinished(IdentityProviderError::UserCanceled);
    // On the main thread the result reaches its listener at once, ahead of the notifications,
    // which wait for a frame. There are two state changes, into signing in and out again, but no
    // change of authentication.
    EXPECT_THAT(Settle(), ElementsAre("login 2", "state", "state"));

    provider.Login(Listener("login"));
    std::thread([&] { provider.LoginFinished({}); }).join();
    EXPECT_TRUE(provider.Authenticated());
    // Finished on a worker, the login changes the state at once, but its listener must wait for
    // the main thread and so comes last.
    EXPECT_THAT(Settle(), ElementsAre("state", "state", "authentication", "login 0"));

    provider.Logout(nullptr);
    provider.LogoutFinished(IdentityProviderError::NetworkError);
    // A failed logout keeps the session.
    EXPECT_TRUE(provider.Authenticated());
    Settle();

    provider.LogOutDueToError();
    EXPECT_THAT(Settle(), ElementsAre("state", "authentication"));
    EXPECT_EQ(provider.AuthenticationState(), State::NotAuthenticated);
}

TEST_F(IdentityProviderTest, ARefusalChangesNothing) {
    PatientProvider provider;
    provider.Login(Listener("login"));
    provider.Logout(Listener("logout"));
    provider.RestorePreviousSession(nullptr);
    provider.LogOutDueToError();
    EXPECT_EQ(provider.AuthenticationState(), State::SigningIn);
    EXPECT_EQ(provider.Begun, 1);

    provider.LoginFinished({});
    // Read without running a frame: the logout was refused immediately with 7, the invalid state
    // error, and the login still ended normally.
    EXPECT_THAT(heard, ElementsAre("logout 7", "login 0"));
}

TEST_F(IdentityProviderTest, RemembersASessionUntilItIsKnownToBeOver) {
    // Plays one run of the game: uses a provider, lets its reports arrive, destroys it and
    // restarts the world. A new provider then shows what was remembered.
    const auto launch = [&](const auto& use) {
        {
            PatientProvider provider;
            use(provider);
            Settle();
        }
        world.Restart();
        return PatientProvider().AuthenticationState();
    };
    const auto restore = [](IdentityProviderError error) {
        return [error](PatientProvider& provider) {
            provider.RestorePreviousSession(nullptr);
            provider.RestorePreviousSessionFinished(error);
        };
    };
    EXPECT_EQ(launch([](PatientProvider& provider) { provider.LoginFinished({}); }), State::PreviouslyAuthenticated);
    // The three launches build on each other, so their order matters. A network error says nothing
    // about the session, so it is kept; an authentication error ends it.
    EXPECT_EQ(launch(restore(IdentityProviderError::NetworkError)), State::PreviouslyAuthenticated);
    EXPECT_EQ(launch(restore(IdentityProviderError::AuthenticationError)), State::NotAuthenticated);
}

TEST_F(IdentityProviderTest, OneThatIsGoneIsForgottenWithItsReports) {
    {
        PatientProvider provider;
        provider.Login(Listener("login"));
        std::thread([&] { provider.LoginFinished({}); }).join();
        EXPECT_EQ(IdentityProvider::ActiveIdentityProviders().size(), 1U);
    }
    // The login's reports were still waiting when the provider was destroyed, and must be dropped
    // instead of reaching its listener.
    EXPECT_THAT(Settle(), ElementsAre());
    EXPECT_TRUE(IdentityProvider::ActiveIdentityProviders().empty());
}

TEST_F(IdentityProviderTest, NoneNeverSignsIn) {
    IdentityProviderNone::Instance().Login(Listener("login"));
    // The refusal comes at once, without a frame.
    EXPECT_THAT(heard, ElementsAre("login 6"));
    EXPECT_EQ(IdentityProviderNone::Instance().AuthenticationState(), State::NotAuthenticated);
}

TEST_F(IdentityProviderTest, TranslatesErrors) {
    EXPECT_EQ(IdentityProvider::GetErrorFromErrorCode(0), std::nullopt);
    EXPECT_EQ(IdentityProvider::GetErrorFromErrorCode(7), IdentityProviderError::InvalidStateError);
    // 7 is a known code, while 8 and -1 are not and become the internal error; 0 means that there
    // is no error.
    EXPECT_EQ(IdentityProvider::GetErrorFromErrorCode(8), IdentityProviderError::InternalError);
    EXPECT_EQ(IdentityProvider::GetErrorFromErrorCode(-1), IdentityProviderError::InternalError);
    EXPECT_THAT(world.Messages(Motor::LogLevel::Information),
                testing::Contains("Uknown error code -1; using InternalError"));

    // The address alone, whether the setting gives it bare or as a mailbox with a name.
    for (const char* address : {"help@example.org", "Quib Hearts Support <help@example.org>"}) {
        Platform::Settings::Instance().Set("SupportAddress", address);
        EXPECT_THAT(GetErrorMessage(IdentityProviderError::UsageError),
                    testing::HasSubstr("support at help@example.org and "))
            << address;
    }
}

}  // namespace
}  // namespace Zarel::Saving
