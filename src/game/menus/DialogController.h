#pragma once

#include "base/Delegate.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Motor {
class Template;
}

namespace Zarel::Ui {
class TextBox;
}

/// The game's message box. While it is up, the screen it was opened over hears no back key and its actions wait.
class DialogController final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<DialogController>& type);

    using YesNoDelegate = Base::Delegate<void(bool accepted)>;

    /// What every dialog is made from; none at first.
    static std::shared_ptr<Motor::Template>& Prefab();

    static void Show(std::string text, Motor::SceneObject& parent);

    /// Answers once, when the box has shrunk away. The back key is a no.
    static void ShowYesNo(std::string text, Motor::SceneObject& parent, YesNoDelegate del);

    Motor::Ref<Zarel::Ui::TextBox> Text;
    std::vector<Motor::Ref<Motor::SceneObject>> OKButtons;
    std::vector<Motor::Ref<Motor::SceneObject>> OKCancelButtons;

    void OK() { Close(true); }
    void Cancel() { Close(false); }

private:
    static DialogController& Open(std::string text, Motor::SceneObject& parent, bool yesNo);

    void Update() override;
    void Close(bool accepted);

    Motor::Ref<Motor::SceneObject> parent;
    YesNoDelegate del;
    bool closing = false;
};
