#pragma once

#include "engine/gui/Gui.h"
#include "engine/gui/GuiLayout.h"
#include "engine/gui/imgui/Context.h"
#include "engine/gui/imgui/Skin.h"
#include "engine/gui/imgui/TextBlock.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace Motor {

class Display;

namespace Im {

/// The GUI on Dear ImGui, which stacks the windows, tracks the pointer and edits text; layout and look are our own.
/// No caller's text is ever an ImGui label or format. While no window is shown there is no context, and no cost.
class ImGuiBackend final : public Gui {
public:
    /// The display must outlive this.
    explicit ImGuiBackend(Display& display);

    Vector2 ScrollView(Vector2 offset, const Content& content) override;
    void Row(const Content& content) override;
    void Column(const Content& content, const GuiStyle& style) override;
    void Panel(const Content& content, const GuiStyle& style) override;
    void Space(float size) override;

    void Label(std::string_view text, const GuiStyle& style) override;
    void SelectableText(std::string_view text, const GuiStyle& style) override;
    void Image(const Sprite& sprite, const GuiStyle& style) override;
    void ProgressBar(float fraction, const GuiStyle& style) override;
    bool Button(std::string_view title, const GuiStyle& style) override;
    bool Toggle(std::string_view title, bool value, const GuiStyle& style) override;
    float Slider(float value, float min, float max, const GuiStyle& style) override;
    std::string TextField(std::string_view text, int maxLength, const GuiStyle& style) override;

    void FocusNextField() override { focusNextField = true; }
    void CancelClick() override { clickCancelled = true; }
    float TextWidth(std::string_view text, const GuiStyle& style) override;

private:
    /// What a window keeps for as long as it is drawn in every frame. Lengths are in real pixels.
    struct WindowState {
        int Age = 0;  ///< In frames.
        bool Drawn = false;
        bool Fits = false;
        float NeededHeight = 0;
        float LowestBottom = 0;  ///< How far down the content may reach.
        float ScrollBottom = 0;
        float BelowScroll = 0;  ///< The height of what follows the scroll view.
    };

    struct WindowFrame {
        std::string Name;
        std::string_view Title;
        float TitleSize = 0;
        Rect Area;
        float MaxHeight = 0;
        bool Modal = false;
        std::optional<Rect> DragArea;
    };

    /// What a label's height depends on, within one build of the font atlas.
    struct LabelLook {
        std::string Text;
        float Width = 0;
        float FontSize = 0;
        bool Rich = true;

        bool operator==(const LabelLook&) const = default;
    };

    struct LabelLookHash {
        std::size_t operator()(const LabelLook& look) const;
    };

    struct LabelHeight {
        std::optional<float> Height;
        bool Used = false;  ///< In this frame.
    };

    struct Interaction {
        Im::Touched Touched = Im::Touched::No;
        bool Clicked = false;
    };

    void EndGui() override;
    Rect DrawWindow(const WindowOptions& options, const Content& content) override;
    void DrawDialog(const DialogOptions& options, const Content& content) override;

    void EnsureFrame();
    /// Returns how far the window was dragged.
    Vector2 ShowWindow(const WindowFrame& frame, WindowState& state, const Content& content);
    float DrawTitle(const WindowFrame& frame);
    void ShowContent(const WindowFrame& frame, float top, const Content& content);
    float DragScrollBar(const Rect& view, float contentHeight, float offset);

    /// The style in real pixels, with the skin's font size where it has none.
    GuiStyle InPixels(GuiStyle style) const;
    TextBlock Typeset(std::string_view text, const GuiStyle& style, float width, Face face = Face::Regular,
                      bool keepWords = false);
    Interaction Interact(const Rect& area);
    std::string NextId();

    Display& display;
    Skin skin;
    Fonts fonts;
    std::optional<Context> context;
    GuiLayout layout;
    std::map<std::string, WindowState> windows;
    /// The labels of the last frame and this one. A label out of sight takes the height it had without being set
    /// again, so that a long list costs only what shows of it.
    std::unordered_map<LabelLook, LabelHeight, LabelLookHash> labelHeights;
    std::size_t labelFontBuilds = 0;
    float labelPixelScale = 0;
    WindowState* window = nullptr;  ///< The one being drawn.
    int widgetCount = 0;
    float pixelScale = 1;  ///< Real pixels to a screen pixel.
    bool inFrame = false;
    bool clickCancelled = false;
    bool focusNextField = false;
};

}  // namespace Im
}  // namespace Motor
