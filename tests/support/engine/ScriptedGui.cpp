/*
 * Records the widgets of a frame as they are drawn and answers them in the user's place. Click,
 * Enter and Slide queue requests; a widget that can be worked first appends itself to `drawing`,
 * then asks TakeRequest whether one is meant for it. EndGui turns the finished frame into `shown`,
 * which Texts and Shows search, and fails the test for each request left over.
 */
#include "support/engine/ScriptedGui.h"

#include "base/Services.h"
#include "base/text/Text.h"
#include "base/text/Utf.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace Testing {
namespace {

using Motor::GuiStyle;

// Joins the runs of rich text without their tags, so a title is matched by what a player reads.
// Where the style has no rich text, tags are ordinary characters and stay.
std::string AsRead(std::string_view text, const GuiStyle& style) {
    if (!style.RichText)
        return std::string(text);
    return Base::Join(Motor::ParseRichText(text), "", std::mem_fn(&Motor::TextRun::Text));
}

}  // namespace

ScriptedGui& ScriptedGui::Install() {
    return Base::Services::Emplace<Motor::Gui, ScriptedGui>();
}

std::vector<std::string> ScriptedGui::Texts(Kind kind) const {
    std::vector<std::string> texts;
    for (const Widget& widget : shown)
        if (widget.Kind == kind)
            texts.push_back(widget.Text);
    return texts;
}

bool ScriptedGui::Shows(std::string_view part) const {
    return std::ranges::any_of(shown, [part](const Widget& widget) { return Base::Contains(widget.Text, part); });
}

// The index becomes the number of matching widgets to pass over, so 0 means the first.
void ScriptedGui::Click(std::string title, int index) {
    requests.push_back({.Kind = Kind::Button, .Text = std::move(title), .ToSkip = index});
}

void ScriptedGui::Enter(std::string text, int index) {
    requests.push_back({.Kind = Kind::TextField, .Text = std::move(text), .ToSkip = index});
}

void ScriptedGui::Slide(float value, int index) {
    requests.push_back({.Kind = Kind::Slider, .Value = value, .ToSkip = index});
}

void ScriptedGui::Label(std::string_view text, const GuiStyle& style) {
    drawing.push_back({Kind::Label, AsRead(text, style), 0, style});
}

void ScriptedGui::SelectableText(std::string_view text, const GuiStyle& style) {
    drawing.push_back({Kind::Label, std::string(text), 0, style});
}

void ScriptedGui::Image(const Motor::Sprite& sprite, const GuiStyle& style) {
    drawing.push_back({Kind::Image, sprite.Name, 0, style});
}

void ScriptedGui::ProgressBar(float fraction, const GuiStyle& style) {
    drawing.push_back({Kind::ProgressBar, "", fraction, style});
}

bool ScriptedGui::Button(std::string_view title, const GuiStyle& style) {
    drawing.push_back({Kind::Button, AsRead(title, style), 0, style});
    // TakeRequest compares titles with the last widget in `drawing`, so the button has to be
    // appended before this call.
    return TakeRequest(Kind::Button).has_value();
}

bool ScriptedGui::Toggle(std::string_view title, bool value, const GuiStyle& style) {
    drawing.push_back({Kind::Toggle, AsRead(title, style), value ? 1.0f : 0.0f, style});
    // A toggle takes the same requests as a button. A click flips the value, so true becomes
    // false; without one the value comes back unchanged. The list shows the value from before the
    // click.
    return value != TakeRequest(Kind::Button).has_value();
}

float ScriptedGui::Slider(float value, float min, float max, const GuiStyle& style) {
    drawing.push_back({Kind::Slider, "", value, style});
    const auto request = TakeRequest(Kind::Slider);
    // The limits are put in order first, because std::clamp needs the lower one first and a slider
    // may run backwards: from 10 to 0, a request for 12 gives 10.
    return request ? std::clamp(request->Value, std::min(min, max), std::max(min, max)) : value;
}

std::string ScriptedGui::TextField(std::string_view text, int maxLength, const GuiStyle& style) {
    drawing.push_back({Kind::TextField, std::string(text), 0, style});
    const auto request = TakeRequest(Kind::TextField);
    // A request replaces the whole text rather than adding to it, and is cut to the length that
    // the field allows.
    return std::string(request ? Base::FirstCharacters(request->Text, static_cast<std::size_t>(maxLength)) : text);
}

void ScriptedGui::CancelClick() {
    // Requests dropped here no longer count as left over in EndGui. Those for sliders and text
    // fields stay.
    std::erase_if(requests, [](const Request& request) { return request.Kind == Kind::Button; });
}

Motor::Rect ScriptedGui::DrawWindow(const WindowOptions& options, const Content& content) {
    // Noted before the content is drawn, so that a window's title stands ahead of its widgets in
    // the list.
    drawing.push_back({Kind::Window, std::string(options.Title), 0, options.Style});
    return NullGui::DrawWindow(options, content);
}

void ScriptedGui::DrawDialog(const DialogOptions& options, const Content& content) {
    drawing.push_back({Kind::Dialog, std::string(options.Title)});
    content();
}

void ScriptedGui::EndGui() {
    shown = std::exchange(drawing, {});
    // The queue is emptied along with the report, so a request that found no widget fails once and
    // does not reach into the next frame.
    for (const Request& request : std::exchange(requests, {}))
        ADD_FAILURE() << "No widget took \"" << request.Text
                      << "\". The GUI shows: " << Base::Join(shown, " | ", std::mem_fn(&Widget::Text));
}

std::optional<ScriptedGui::Request> ScriptedGui::TakeRequest(Kind kind) {
    std::optional<Request> taken;
    // Every matching request counts down, and one that stood at 0 is taken. With index 1 and three
    // buttons of that title, the first lowers it to 0, the second takes it and leaves -1, and the
    // third finds it erased. Two requests due at the same widget are used up together, and the
    // later one counts.
    for (Request& request : requests)
        if (request.Kind == kind && (kind != Kind::Button || request.Text == drawing.back().Text))
            if (request.ToSkip-- == 0)
                taken = request;
    std::erase_if(requests, [](const Request& request) { return request.ToSkip < 0; });
    return taken;
}

}  // namespace Testing
