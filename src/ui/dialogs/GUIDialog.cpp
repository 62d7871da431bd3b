#include "ui/dialogs/GUIDialog.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "engine/core/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "foundation/threading/ThreadingUtil.h"
#include "ui/touch/ModalInput.h"

#include <glm/common.hpp>

#include <algorithm>

namespace Zarel::Util {
namespace {

/// The window ids of the dialogs that exist. One that is switched off keeps its id, to show again in the same window.
class OpenDialogs {
public:
    static OpenDialogs& Instance() { return Base::Services::Get<OpenDialogs>(); }

    int NextID() const { return usedWindowIDs.empty() ? FirstID : std::ranges::max(usedWindowIDs) + 1; }

    void Add(int windowID) { usedWindowIDs.push_back(windowID); }

    void Remove(int windowID) {
        if (const auto used = std::ranges::find(usedWindowIDs, windowID); used != usedWindowIDs.end())
            usedWindowIDs.erase(used);
    }

private:
    static constexpr int FirstID = 1000;

    std::vector<int> usedWindowIDs;
};

float WholePixels(float skinUnits) {
    return std::trunc(skinUnits * Motor::Gui::Scale());
}

Motor::GuiStyle LargeStyle() {
    return {.FontSize = WholePixels(14), .RichText = false};
}

Motor::GuiStyle MessageStyle() {
    return {.FontSize = WholePixels(12), .PaddingTop = WholePixels(12), .RichText = false};
}

}  // namespace

void GUIDialog::Describe(Base::TypeBuilder<GUIDialog>& type) {
    type.Extends<Motor::Component>()
        .For(Base::Audience::Console)
        .Field("Title", &GUIDialog::Title)
        .Field("Message", &GUIDialog::Message)
        .Field("OK", &GUIDialog::OK)
        .Field("Cancel", &GUIDialog::Cancel)
        .Field("InputText", &GUIDialog::InputText);
}

GUIDialog& GUIDialog::ShowDialog(Motor::SceneObject& parent, std::string message, std::string title, std::string ok,
                                 std::optional<std::string> cancel, DialogDismissedCallback callback) {
    auto& dialog = parent.AddComponent<GUIDialog>();
    dialog.Message = std::move(message);
    dialog.Title = std::move(title);
    dialog.OK = std::move(ok);
    dialog.Cancel = std::move(cancel);
    dialog.callback = std::move(callback);
    return dialog;
}

GUIDialog& GUIDialog::ShowAlert(Motor::SceneObject& parent, std::string message, std::string title, std::string dismiss,
                                DialogDismissedCallback callback) {
    return ShowDialog(parent, std::move(message), std::move(title), std::move(dismiss), {}, std::move(callback));
}

GUIDialog& GUIDialog::ShowTextPrompt(Motor::SceneObject& parent, std::string message, std::string defaultText,
                                     int maxTextLength, std::string title, std::string ok,
                                     std::optional<std::string> cancel, DialogDismissedCallback callback) {
    auto& dialog =
        ShowDialog(parent, std::move(message), std::move(title), std::move(ok), std::move(cancel), std::move(callback));
    dialog.enteringText = true;
    dialog.InputText = std::move(defaultText);
    dialog.maxTextLength = maxTextLength;
    return dialog;
}

void GUIDialog::Dismiss(Result how) {
    if (result)
        return;
    result = how;
    // The task is not the dialog's own, which would end if its object were deactivated in this frame.
    ThreadingUtil::Instance().RunLater(CloseAtEndOfFrame(*this));
    if (how == Result::Destroyed)
        Report();
}

Base::Task GUIDialog::CloseAtEndOfFrame(Motor::Ref<GUIDialog> dialog) {
    co_yield Base::EndOfFrame{};
    if (!dialog)
        co_return;
    // Doomed first, so that input comes back even if the callback raises.
    dialog->Destroy();
    dialog->Report();
}

void GUIDialog::Report() {
    if (const auto report = std::exchange(callback, {}))
        report(*result);
}

void GUIDialog::OnEnable() {
    if (windowID == 0) {
        OpenDialogs& open = OpenDialogs::Instance();
        windowID = open.NextID();
        open.Add(windowID);
    }
    Ui::ModalInput::Instance().Hold(this);
}

void GUIDialog::OnDisable() {
    Ui::ModalInput::Instance().Release(this);
}

void GUIDialog::OnDestroy() {
    OpenDialogs::Instance().Remove(windowID);
    result = result.value_or(Result::Destroyed);
    Report();
}

void GUIDialog::Update() {
    if (Motor::Input::KeyReleased(Motor::Key::Escape))
        Dismiss(Result::Escape);
}

void GUIDialog::OnGui() {
    const Motor::Rect area = Motor::Gui::Instance().Window(
        {.Id = windowID, .Title = Title, .Area = windowRect ? *windowRect : FirstPlace(), .Style = LargeStyle()},
        [this] { DrawContent(); });
    const Motor::Vector2 corner = glm::min(glm::max(area.Min(), 0.0f), Motor::Screen::Size() - area.Size());
    windowRect = {corner.x, corner.y, area.Width, area.Height};
}

Motor::Rect GUIDialog::FirstPlace() const {
    const auto widthOf = [](const std::string& text, const Motor::GuiStyle& style) {
        return std::ceil(Motor::Gui::Instance().TextWidth(text, style));
    };
    // Each button gets an equal share of the row, and room around its title.
    const float padding = 2 * Motor::Gui::WindowPadding();
    const float button = std::max(widthOf(OK, LargeStyle()), widthOf(Cancel.value_or(""), LargeStyle())) + padding;
    const float content =
        std::max({widthOf(Message, MessageStyle()), widthOf(Title, LargeStyle()), Cancel ? 2 * button : button});

    const Motor::Vector2 middle = glm::floor(Motor::Screen::Size() / 2.0f);
    const float width = std::min(content + padding, middle.x);
    return {(Motor::Screen::Size().x - width) / 2, middle.y, width, 0};
}

void GUIDialog::DrawContent() {
    Motor::Gui& gui = Motor::Gui::Instance();
    gui.Label(Message, MessageStyle());
    if (enteringText)
        InputText = gui.TextField(InputText, maxTextLength, {.FontSize = MessageStyle().FontSize});
    gui.Row([&] {
        if (gui.Button(OK, LargeStyle()))
            Dismiss(Result::Yes);
        if (Cancel && gui.Button(*Cancel, LargeStyle()))
            Dismiss(Result::No);
    });
}

}  // namespace Zarel::Util
