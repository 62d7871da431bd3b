#pragma once

#include "ui/controls/Control.h"

namespace Motor {
class AudioClip;
}

namespace Zarel::Ui {

/// Down while the finger is on it, and clicks when the finger lifts there. It draws nothing itself.
class Button : public Control {
public:
    /// A click toggles a switch. It selects a radio button and clears the others whose objects have the same tag.
    enum class ButtonBehavior { Push, Switch, Radio };

    static void Describe(Base::TypeBuilder<Button>& type);

    /// Posted by every click, before "OnClick".
    static constexpr std::string_view ButtonPressNotification = "ButtonPressed";

    /// What all buttons play when a finger clicks them; none at first.
    static std::shared_ptr<Motor::AudioClip>& ClickSound();

    ButtonBehavior Behavior = ButtonBehavior::Push;

    void Click() override;

protected:
    bool TouchBegan(const BrisvaleTouch& touch) override;
    bool TouchMoved(const BrisvaleTouch& touch) override;
    bool TouchCanceled(const BrisvaleTouch& touch) override;
    bool TouchEnded(const BrisvaleTouch& touch) override;

private:
    void SelectInGroup();
};

void Describe(Base::TypeBuilder<Button::ButtonBehavior>& type);

}  // namespace Zarel::Ui
