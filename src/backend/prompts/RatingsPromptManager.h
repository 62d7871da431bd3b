#pragma once

#include "base/Ref.h"
#include "base/Variant.h"

#include <cstdint>

namespace Zarel::Ondrel {

/// Decides when to ask the player to rate the app, and shows the platform's dialog. The app configuration switches
/// the unforced prompt on; it comes only after enough time in the app, and ends for this version or for good as the
/// player answers. Main thread.
class RatingsPromptManager : public Base::Trackable {
public:
    static constexpr char lastPromptedTimeKey[] = "RatingsPromptManager:lastPromptedTime";
    static constexpr char lastRatedVersionKey[] = "RatingsPromptManager:lastRatedVersion";
    static constexpr char choseLaterKey[] = "RatingsPromptManager:choseLater";
    static constexpr char dontShowAgainKey[] = "RatingsPromptManager:dontShowAgain";
    /// Milliseconds in the foreground, over all launches, that must be exceeded before the first prompt.
    static constexpr std::int64_t requiredFirstTimeMillis = 1'200'000;
    /// Milliseconds in the foreground that must pass between two prompts.
    static constexpr std::int64_t millisBetweenShowing = 900'000;
    /// Milliseconds since this launch before any unforced prompt.
    static constexpr std::int64_t requiredSessionMillisAfterLaunch = 120'000;

    /// None until the backend client has made it.
    static RatingsPromptManager* Instance();
    static void Initialize();
    /// Through the instance, if there is one.
    static void Show(bool force);

    RatingsPromptManager();

    /// Forced, the prompt comes whatever the configuration and the time.
    void ShowRatingsPromptMessage(bool force);
    bool ShouldShowRatingsPrompt() const;
    bool SufficientSessionTimeElapsed() const;
    static bool CanShowPopupForThisVersion();
    /// Whether to ask first how the player likes the app.
    static bool ShouldShowFirstPrompt();
    static bool AlreadyLikedThisVersion();

    void DoShowRatingsPrompt();
    /// The platform's answer: "thoughts" and "rate".
    void NativeCodeComplete(const Base::DictionaryPtr& message);

    void DisallowPopupInThisVersion();
    void DisallowPopupForever();
    static void ChoseLater();

private:
    std::int64_t lastSessionMillis = 0;
    bool popupCanBeShown = false;
};

}  // namespace Zarel::Ondrel
