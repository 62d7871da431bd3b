/*
 * Makes a message box from the shared template, holds the screen beneath it still, and reports the
 * answer once the box has shrunk. `Open` does the work for both kinds of box; the messages `OK`
 * and `Cancel` and the back key all end in `Close`. The template in `Prefab` must be set before
 * the first box is opened.
 */
#include "game/menus/DialogController.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "game/menus/Popups.h"
#include "ui/text/TextBox.h"

namespace {

struct DialogTemplate {
    std::shared_ptr<Motor::Template> Prefab;
};

}  // namespace

void DialogController::Describe(Base::TypeBuilder<DialogController>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("OK", &DialogController::OK).Message("Cancel", &DialogController::Cancel);
    type.For(Audience::Templates | Audience::Console)
        .Field("Text", &DialogController::Text)
        .Field("OKButtons", &DialogController::OKButtons)
        .Field("OKCancelButtons", &DialogController::OKCancelButtons);
}

std::shared_ptr<Motor::Template>& DialogController::Prefab() {
    return Base::Services::Get<DialogTemplate>().Prefab;
}

void DialogController::Show(std::string text, Motor::SceneObject& parent) {
    Open(std::move(text), parent, false);
}

void DialogController::ShowYesNo(std::string text, Motor::SceneObject& parent, YesNoDelegate del) {
    // The delegate is set after `Open` returns, which is early enough because only `Close` uses
    // it. A box from `Show` leaves it empty and answers nobody.
    Open(std::move(text), parent, true).del = std::move(del);
}

DialogController& DialogController::Open(std::string text, Motor::SceneObject& parent, bool yesNo) {
    DialogController& dialog = *Motor::Instantiate(Prefab(), parent).GetComponent<DialogController>();
    dialog.parent = parent;
    dialog.Text->SetText(std::move(text));
    for (const auto& button : dialog.OKButtons)
        button->SetActive(!yesNo);
    for (const auto& button : dialog.OKCancelButtons)
        button->SetActive(yesNo);

    Popups::SetMenuEnabled(parent, false);
    Zarel::Ui::GetActionRunner(parent).SetEnabled(false);

    dialog.GetTransform().SetLocalScale({Popups::SmallScale, Popups::SmallScale, 0});
    // Given to the dialog itself: the parent's runner was stopped just above and would not play
    // it.
    Zarel::Ui::AddAction(dialog, Popups::PopUp(dialog.Object()));
    return dialog;
}

void DialogController::Update() {
    if (Motor::Input::KeyReleased(Motor::Key::Escape))
        Cancel();
}

void DialogController::Close(bool accepted) {
    // The first call wins: a tap on OK followed by the back key during the shrinking still answers
    // yes, and the box is destroyed once.
    if (std::exchange(closing, true))
        return;

    Popups::SetMenuEnabled(*parent, true);
    Zarel::Ui::AddAction(
        *this, Popups::Shrink(Object()) + [this, accepted] {
            // Before the answer, which may raise, or open the next dialog and so pause the screen anew.
            Zarel::Ui::GetActionRunner(*parent).SetEnabled(true);
            Object().Destroy();
            if (del)
                del(accepted);
        });
}
