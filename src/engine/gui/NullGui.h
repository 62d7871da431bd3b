/*
 * Stands in for a real GUI by running content callbacks straight through, without any layout. Code
 * in `OnGui` thus takes its usual path, while inputs come back as they were passed. The wrappers
 * in `Gui` still apply, so windows and dialogs go on reporting to the input queue.
 */
#pragma once

#include "engine/gui/Gui.h"

namespace Motor {

/// Runs the content of every container, shows nothing and is never clicked.
class NullGui : public Gui {
public:
    Vector2 ScrollView(Vector2 offset, const Content& content) override {
        content();
        return offset;
    }
    void Row(const Content& content) override { content(); }
    void Column(const Content& content, const GuiStyle&) override { content(); }
    void Panel(const Content& content, const GuiStyle&) override { content(); }
    void Space(float) override {}

    void Label(std::string_view, const GuiStyle&) override {}
    void SelectableText(std::string_view, const GuiStyle&) override {}
    void Image(const Sprite&, const GuiStyle&) override {}
    void ProgressBar(float, const GuiStyle&) override {}

    // Whatever hangs on a click never runs.
    bool Button(std::string_view, const GuiStyle&) override { return false; }
    bool Toggle(std::string_view, bool value, const GuiStyle&) override { return value; }
    float Slider(float value, float, float, const GuiStyle&) override { return value; }
    std::string TextField(std::string_view text, int, const GuiStyle&) override { return std::string(text); }

    void FocusNextField() override {}
    void CancelClick() override {}

    /// Half an em to a byte.
    float TextWidth(std::string_view text, const GuiStyle& style) override {
        // Counts bytes, not characters: 10 bytes at font size 12 measure 60.
        return static_cast<float>(text.size()) * style.FontSize / 2;
    }

protected:
    Rect DrawWindow(const WindowOptions& options, const Content& content) override {
        content();
        // The area comes back untouched, so a height of 0 stays 0 instead of growing to the
        // content.
        return options.Area;
    }
    void DrawDialog(const DialogOptions&, const Content& content) override { content(); }
};

}  // namespace Motor
