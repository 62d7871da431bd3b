#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Util {
class Notification;
}

/// The words that tell the player to play, beside the hint button and shown with it. The button stays until the
/// player's card has landed, but the words go the moment the card is played: the turn is over, and if the player leads
/// the next trick they would seem to come back before its time.
class TurnPrompt final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<TurnPrompt>& type);

    Motor::Ref<Motor::SceneObject> Prompt;  ///< Below this object, which the play controller shows and hides.

private:
    void Start() override;
    void OnEnable() override;

    void PlayerPlays(const Zarel::Util::Notification& notification);
};
