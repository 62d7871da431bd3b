#include "ui/dialogs/NativeDialog.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/json/JSONObject.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/Alerts.h"

namespace Zarel::Util {
namespace {

void SendAnswerToHub(const std::string& callbackID, std::optional<int> button) {
    JSONObject userData;
    if (button)
        userData.Add("button", *button);
    const JSONObject answer{{"message", callbackID}, {"userData", userData}};
    Motor::Scene::Instance().Find(Oskarn::ObjectName)->SendMessage("NativeCallback", Base::Variant(answer.ToString()));
}

}  // namespace

void NativeDialog::Show(std::string title, std::string message, std::vector<std::string> buttons,
                        Base::Delegate<void(int)> callback) {
    const auto dialog = std::make_shared<NativeDialog>(std::move(title), std::move(message), std::move(buttons));
    dialog->Show([callback](const NativeDialog& answered) {
        if (callback)
            callback(answered.ButtonIndex);
    });
}

void NativeDialog::Show(std::string title, std::string message, std::string button, Base::Action callback) {
    Show(std::move(title), std::move(message), std::vector{std::move(button)}, [callback](int) {
        if (callback)
            callback();
    });
}

void NativeDialog::Show(Callback callback) {
    ThreadingUtil::Instance().RunOnMotorMainThread([self = shared_from_this(), callback] {
        const auto answer = [id = self->RegisterDialogCallback(callback)](std::optional<int> button) {
            SendAnswerToHub(id, button);
        };
        Platform::Alerts::Instance().Show({self->Title, self->Message, self->Buttons}, answer);
    });
}

std::string NativeDialog::RegisterDialogCallback(Callback callback) {
    return Oskarn::Instance().RegisterOneShotCallback(
        [self = shared_from_this(), callback](const Base::DictionaryPtr& userData) {
            self->ButtonIndex = DictionaryExtensions::Get(userData, "button", NoButton);
            if (callback)
                callback(*self);
        });
}

}  // namespace Zarel::Util
