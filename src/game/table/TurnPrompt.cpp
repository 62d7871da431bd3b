/*
 * Switches the prompt on whenever its own object is enabled, and off as soon as the game announces
 * the human's card, without waiting for the runner.
 */
#include "game/table/TurnPrompt.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "foundation/notifications/NotificationCenter.h"
#include "game/players/Player.h"
#include "game/rules/HeartsGame.h"

void TurnPrompt::Describe(Base::TypeBuilder<TurnPrompt>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Field("Prompt", &TurnPrompt::Prompt);
}

void TurnPrompt::Start() {
    Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(this, &TurnPrompt::PlayerPlays,
                                                                 HeartsGame::PlayerPlaysNotification);
}

// PlayerPlays has switched off the prompt itself, so enabling the object above it would not be
// enough to bring it back.
void TurnPrompt::OnEnable() {
    if (Prompt)
        Prompt->SetActive(true);
}

void TurnPrompt::PlayerPlays(const Zarel::Util::Notification& notification) {
    if (Prompt && HeartsGame::PlayerOf(notification).IsHuman())
        Prompt->SetActive(false);
}
