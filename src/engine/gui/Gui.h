#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Motor {

class Sprite;

/// The immediate-mode GUI. A component describes its windows afresh in every `OnGui`, which runs once a frame:
///
///     Gui& gui = Gui::Instance();
///     area = gui.Window({.Id = 7, .Title = "Name", .Area = area}, [&] {
///         name = gui.TextField(name);
///         if (gui.Button("Done"))
///             Close();
///     });
///
/// Widgets go inside a window or a dialog, top to bottom. Containers close themselves also when their content raises.
/// Places and sizes are in screen pixels from the top left. Any text is safe to show.
class Gui : public FrameSystem {
public:
    using Content = std::function<void()>;

    struct WindowOptions {
        int Id = 0;  ///< Tells the window from the others, whatever its title.
        std::string_view Title;
        Rect Area{};  ///< With a height of 0 the window fits its content, and goes on doing so.
        GuiStyle Style;
        std::optional<Rect> DragArea;  ///< Where it can be grabbed, in its own coordinates; by default anywhere.
    };

    struct DialogOptions {
        const void* Owner = nullptr;  ///< Tells the dialog from the others.
        std::string_view Title;
        float Width = 260;  ///< In the skin's units, as is the height.
        float Height = 0;   ///< 0 fits the content.
    };

    /// The window's GUI; without a window, one that shows nothing and is never clicked.
    static Gui& Instance();
    static std::unique_ptr<Gui> CreateDefault();

    /// Screen pixels to one unit of the skin, which is designed for 480 by 320.
    static float Scale();

    Gui();

    /// Returns the window's area, moved if it was dragged.
    Rect Window(const WindowOptions& options, const Content& content);
    /// A centred window over a dimmed screen that keeps all input from the game. Returns whether the back key asked
    /// it to close.
    bool Dialog(const DialogOptions& options, const Content& content);

    /// Takes the height that the rest of the window leaves. Returns the offset, kept within the content.
    virtual Vector2 ScrollView(Vector2 offset, const Content& content) = 0;
    virtual void Row(const Content& content) = 0;
    virtual void Column(const Content& content, const GuiStyle& style = {}) = 0;
    /// A column on a plate of its own, as for an entry of a list.
    virtual void Panel(const Content& content, const GuiStyle& style = {}) = 0;
    virtual void Space(float size) = 0;
    /// In a row, an empty widget that takes its share of the width.
    void FlexibleSpace();

    /// Wraps at words, and understands <b>, <i>, <size=N> and <color=name or #rrggbb>.
    virtual void Label(std::string_view text, const GuiStyle& style = {}) = 0;
    /// Plain text that can be selected and copied.
    virtual void SelectableText(std::string_view text, const GuiStyle& style = {}) = 0;
    /// Fills the style's width and height.
    virtual void Image(const Sprite& sprite, const GuiStyle& style) = 0;
    virtual void ProgressBar(float fraction, const GuiStyle& style = {}) = 0;

    /// These return whether it was clicked, or the value as the player left it.
    virtual bool Button(std::string_view title, const GuiStyle& style = {}) = 0;
    virtual bool Toggle(std::string_view title, bool value, const GuiStyle& style = {}) = 0;
    virtual float Slider(float value, float min, float max, const GuiStyle& style = {}) = 0;
    /// `maxLength` counts characters; a negative one is no limit.
    virtual std::string TextField(std::string_view text, int maxLength = -1, const GuiStyle& style = {}) = 0;
    /// Fewer than one column puts all options in one row.
    int SelectionGrid(int selected, std::span<const std::string> options, int columns, const GuiStyle& style = {});

    /// Gives the keyboard to the next text field.
    virtual void FocusNextField() = 0;
    /// Keeps the press under way, or its release in this frame, from clicking anything: it was a drag.
    virtual void CancelClick() = 0;

    /// The width of a label on one line.
    virtual float TextWidth(std::string_view text, const GuiStyle& style = {}) = 0;
    /// The room between a window's edge and its content, on each side.
    static float WindowPadding();

protected:
    virtual Rect DrawWindow(const WindowOptions& options, const Content& content) = 0;
    virtual void DrawDialog(const DialogOptions& options, const Content& content) = 0;

private:
    void BeginFrame() final;

    std::optional<const void*> topDialog;  ///< The owner of the last one in the frame before.
    std::optional<const void*> lastDialog;
};

}  // namespace Motor
