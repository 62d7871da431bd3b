#pragma once

#include "ui/controls/Button.h"

namespace Motor {
class Animator;
}

namespace Zarel::Ui {

/// Mirrors its state in an animator's parameters. An empty name leaves that one out.
class AnimationButton : public Button {
public:
    static void Describe(Base::TypeBuilder<AnimationButton>& type);

    Motor::Ref<Motor::Animator> Animator;
    std::string DownParameter;
    std::string SelectedParameter;
    std::string DisabledParameter;
    std::string ClickedTrigger;

private:
    void Start() override;

    void ApplyState();
    void OnClick();
};

}  // namespace Zarel::Ui
