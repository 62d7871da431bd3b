#pragma once

#include "engine/scene/Component.h"

#include <memory>

class AvatarController;
class GameController;
class Player;

namespace Motor {
class Template;
}

/// Marks where an opponent sits, and builds the avatar there.
class AvatarCreator final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<AvatarCreator>& type);

    Motor::Ref<::GameController> GameController;
    std::shared_ptr<Motor::Template> AvatarTemplate;
    float HeartsAngleMin = 0;  ///< The directions of the avatar's hearts, in degrees.
    float HeartsAngleMax = 0;

    AvatarController& Create(Player& player) const;

private:
    bool flipped = false;  ///< For a seat on the right.
};
