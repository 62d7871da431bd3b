#pragma once

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Zarel::Util {

/// A message box in a movable GUI window, which needs no scene and no art. While any is open, the game gets no input
/// (`Ui::ModalInput`). Its texts are shown as they stand, tags and all.
class GUIDialog final : public Motor::Component {
public:
    enum class Result { Yes, No, Cancel, Escape, Dismissed, Destroyed };

    /// Called once: at the end of the frame in which the dialog is closed, or when it is destroyed.
    using DialogDismissedCallback = Base::Delegate<void(Result)>;

    static void Describe(Base::TypeBuilder<GUIDialog>& type);

    /// These add a dialog to `parent`.
    static GUIDialog& ShowDialog(Motor::SceneObject& parent, std::string message, std::string title, std::string ok,
                                 std::optional<std::string> cancel, DialogDismissedCallback callback);
    static GUIDialog& ShowAlert(Motor::SceneObject& parent, std::string message, std::string title, std::string dismiss,
                                DialogDismissedCallback callback);
    /// The callback finds the entry in `InputText`. A negative length is no limit.
    static GUIDialog& ShowTextPrompt(Motor::SceneObject& parent, std::string message, std::string defaultText,
                                     int maxTextLength, std::string title, std::string ok,
                                     std::optional<std::string> cancel, DialogDismissedCallback callback);

    std::string Title;
    std::string Message;
    std::string OK;                     ///< The button that reports `Yes`.
    std::optional<std::string> Cancel;  ///< The button that reports `No`.
    std::string InputText;

    /// Only the first call counts.
    void Dismiss(Result how);

    int WindowID() const { return windowID; }

private:
    void OnEnable() override;
    void Update() override;
    void OnGui() override;
    void OnDisable() override;
    void OnDestroy() override;

    static Base::Task CloseAtEndOfFrame(Motor::Ref<GUIDialog> dialog);
    void Report();
    Motor::Rect FirstPlace() const;
    void DrawContent();

    DialogDismissedCallback callback;
    std::optional<Motor::Rect> windowRect;
    std::optional<Result> result;
    bool enteringText = false;
    int maxTextLength = -1;
    int windowID = 0;
};

}  // namespace Zarel::Util
