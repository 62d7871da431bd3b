#pragma once

#include "engine/gui/NullGui.h"

#include <string>
#include <vector>

namespace Testing {

/// A GUI that lists what each frame showed and works its widgets on request:
///
///     auto& gui = ScriptedGui::Install();
///     world.Step();
///     gui.Click("Done");
///     world.Step();
///     EXPECT_FALSE(gui.Shows("Done"));
///
/// A request takes effect in the next frame, and fails the test if its widget is not shown then. Where several widgets
/// match, `index` counts them from the top. Titles and texts are compared without their tags.
class ScriptedGui final : public Motor::NullGui {
public:
    enum class Kind { Window, Dialog, Label, Image, ProgressBar, Button, Toggle, Slider, TextField };

    struct Widget {
        ScriptedGui::Kind Kind;
        std::string Text;  ///< A title, a label's or a field's text, or a sprite's name.
        float Value = 0;   ///< Of a toggle, a slider or a progress bar.
        Motor::GuiStyle Style;
    };

    static ScriptedGui& Install();

    /// Those of the last frame, in order.
    const std::vector<Widget>& Widgets() const { return shown; }
    std::vector<std::string> Texts(Kind kind) const;
    /// Whether any widget's text contains `part`.
    bool Shows(std::string_view part) const;

    /// A button, a toggle or an option of a selection grid.
    void Click(std::string title, int index = 0);
    void Enter(std::string text, int index = 0);
    void Slide(float value, int index = 0);

    void Label(std::string_view text, const Motor::GuiStyle& style) override;
    void SelectableText(std::string_view text, const Motor::GuiStyle& style) override;
    void Image(const Motor::Sprite& sprite, const Motor::GuiStyle& style) override;
    void ProgressBar(float fraction, const Motor::GuiStyle& style) override;
    bool Button(std::string_view title, const Motor::GuiStyle& style) override;
    bool Toggle(std::string_view title, bool value, const Motor::GuiStyle& style) override;
    float Slider(float value, float min, float max, const Motor::GuiStyle& style) override;
    std::string TextField(std::string_view text, int maxLength, const Motor::GuiStyle& style) override;
    void CancelClick() override;

private:
    struct Request {
        ScriptedGui::Kind Kind;
        std::string Text;  ///< The title to click, or what to type.
        float Value = 0;
        int ToSkip = 0;
    };

    Motor::Rect DrawWindow(const WindowOptions& options, const Content& content) override;
    void DrawDialog(const DialogOptions& options, const Content& content) override;
    void EndGui() override;

    /// The request that is meant for the widget just added, if there is one.
    std::optional<Request> TakeRequest(Kind kind);

    std::vector<Widget> drawing;
    std::vector<Widget> shown;
    std::vector<Request> requests;
};

}  // namespace Testing
