/*
 * Holds what the GUIs have in common, around the drawing that derived classes supply. `Window` and
 * `Dialog` wrap the virtual drawing calls and tell the input queue what the GUI covers, and
 * `SelectionGrid` is put together from rows and buttons. Which dialog was last is known only once
 * a frame is over, so `BeginFrame` hands that owner on to the next one.
 */
#include "engine/gui/Gui.h"

#include "base/Services.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/gui/NullGui.h"
#include "engine/input/InputQueue.h"

#include <algorithm>
#include <utility>

namespace Motor {

namespace {

constexpr Vector2 DesignSize{480, 320};
constexpr float Padding = 12;

}  // namespace

Gui& Gui::Instance() {
    return Base::Services::Get<Gui>();
}

std::unique_ptr<Gui> Gui::CreateDefault() {
    return std::make_unique<NullGui>();
}

float Gui::Scale() {
    // The smaller ratio lets the whole design fit: 960 by 960 gives 2 and 3, hence 2.
    const Vector2 ratio = Screen::Size() / DesignSize;
    return std::min(ratio.x, ratio.y);
}

float Gui::WindowPadding() {
    return Padding * Scale();
}

Gui::Gui() {
    Engine::Instance().Add(*this);
}

void Gui::BeginFrame() {
    topDialog = std::exchange(lastDialog, std::nullopt);
}

Rect Gui::Window(const WindowOptions& options, const Content& content) {
    const auto cover = [](const Rect& area) {
        // Turns y over, as the queue gets its areas counted from the bottom.
        InputQueue::Instance().CoverArea({area.X, Screen::Size().y - area.Max().y, area.Width, area.Height});
    };
    try {
        const Rect area = DrawWindow(options, content);
        cover(area);
        return area;
    } catch (...) {
        // If the content raises, the final area is unknown, so the requested one is covered.
        cover(options.Area);
        throw;
    }
}

bool Gui::Dialog(const DialogOptions& options, const Content& content) {
    InputQueue& input = InputQueue::Instance();
    input.Capture();
    // Set before drawing, so that a dialog opened within the content overwrites it and counts as
    // the last.
    lastDialog = options.Owner;
    DrawDialog(options, content);
    return topDialog == options.Owner && input.Frame().Released.test(static_cast<std::size_t>(Key::Escape));
}

void Gui::FlexibleSpace() {
    Column([] {});
}

int Gui::SelectionGrid(int selected, std::span<const std::string> options, int columns, const GuiStyle& style) {
    const int count = static_cast<int>(options.size());
    const int perRow = columns > 0 ? std::min(columns, count) : count;
    int chosen = selected;
    const auto cell = [&](int index) {
        // Fillers keep a short last row in line: 5 options in 2 columns end with one button and
        // one space.
        if (index >= count)
            return FlexibleSpace();
        GuiStyle look = style;
        look.Tone = index == selected ? GuiTone::Accent : GuiTone::Normal;
        if (Button(options[static_cast<std::size_t>(index)], look))
            chosen = index;
    };
    for (int first = 0; first < count; first += perRow) {
        Row([&] {
            for (int index = first; index < first + perRow; ++index)
                cell(index);
        });
    }
    return chosen;
}

}  // namespace Motor
