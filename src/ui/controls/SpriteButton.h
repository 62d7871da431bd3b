#pragma once

#include "ui/controls/Button.h"

namespace Motor {
class Sprite;
}

namespace Zarel::Ui {

/// Shows each change of its state in the sprite renderer beside it. A state without a sprite keeps the last one.
class SpriteButton : public Button {
public:
    static void Describe(Base::TypeBuilder<SpriteButton>& type);

    std::shared_ptr<Motor::Sprite> UpSprite;
    std::shared_ptr<Motor::Sprite> DownSprite;
    std::shared_ptr<Motor::Sprite> SelectedSprite;
    std::shared_ptr<Motor::Sprite> DisabledSprite;
    std::shared_ptr<Motor::Sprite> DownSelectedSprite;
    std::shared_ptr<Motor::Sprite> DisabledSelectedSprite;

private:
    void OnControlStateChanged();
    std::shared_ptr<Motor::Sprite> SpriteForState() const;
};

}  // namespace Zarel::Ui
