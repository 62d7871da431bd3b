/*
 * Runs the GUI's frames and draws its windows, dialogs and containers. The first window of a frame
 * makes EnsureFrame start an ImGui frame, and EndGui ends it and hands the triangles to the
 * display. Within a window, ShowWindow paints frame and title, runs the caller's content through
 * the layout and then looks for a drag. Heights are known only after the content has run, so they
 * are kept in WindowState and used in the next frame. Callers' lengths are scaled by pixelScale or
 * skin.Unit, and all drawing is in real pixels.
 */
#include "engine/gui/imgui/ImGuiBackend.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Display.h"
#include "engine/gui/imgui/Paint.h"
#include "engine/input/InputQueue.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

// Frames, windows and containers. The widgets are in Widgets.cpp.
namespace Motor::Im {

namespace {

// In units of the skin.
constexpr float Gap = 5;
constexpr float TitleSize = 16;
constexpr float TitleMargin = 7;
constexpr float DialogMargin = 10;
constexpr float ScrollBarRoom = 9;
constexpr float ScrollBarWidth = 4;
constexpr float ShortestThumb = 16;
constexpr float WheelNotch = 28;
constexpr Vector2 PanelPadding{8, 5};

/// A new window stays unseen while its layout and fonts settle, and then fades in.
constexpr int SettlingFrames = 3;
constexpr int FadingFrames = 3;

constexpr ImGuiWindowFlags BareWindow = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse |
                                        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav;

// Ages 1 to 3 give 0.001, age 4 a third, age 5 two thirds and age 6 full opacity.
float OpacityAt(int age) {
    // ImGui would skip a window that is wholly transparent.
    return Clamp(static_cast<float>(age - SettlingFrames) / FadingFrames, 0.001f, 1.0f);
}

Rect Scaled(const Rect& area, float factor) {
    return {area.X * factor, area.Y * factor, area.Width * factor, area.Height * factor};
}

Rect WholeDisplay() {
    return {0, 0, ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y};
}

}  // namespace

ImGuiBackend::ImGuiBackend(Display& display) : display(display), fonts(display.Backend()) {}

// Does its work once a frame, however many windows call it.
void ImGuiBackend::EnsureFrame() {
    if (inFrame)
        return;
    const InputFrame& input = InputQueue::Instance().Frame();
    const PixelRect area = display.ScreenArea();
    // The width is at least 1 because lengths are later divided by this scale. An area of 1600
    // pixels on a screen 800 wide gives 2.
    pixelScale = static_cast<float>(std::max(1, area.Width)) / Screen::Size().x;
    skin.Unit = Scale() * pixelScale;
    // Has to come before BeginFrame: the atlas must not change once ImGui's frame has begun, and a
    // new context needs one already built.
    fonts.Update();
    // Remembered heights were measured with the old glyphs and scale, so either change makes them
    // worthless.
    if (fonts.Builds() != labelFontBuilds || pixelScale != labelPixelScale) {
        labelHeights.clear();
        labelFontBuilds = fonts.Builds();
        labelPixelScale = pixelScale;
    }
    layout.NextFrame();
    if (!context)
        context.emplace(fonts.Atlas());
    context->BeginFrame(input, area);
    inFrame = true;
    // A touch that was cancelled lets go without being released.
    clickCancelled |= !input.Primary.Held && !input.Primary.Released;
}

// After a frame without windows the context goes, and with it ImGui's own state. A window not
// drawn this frame loses its state too, so it settles and fades in again when it returns.
void ImGuiBackend::EndGui() {
    if (std::exchange(inFrame, false))
        context->EndFrame(display.List());
    else
        context.reset();
    std::erase_if(windows, [](const auto& entry) { return !entry.second.Drawn; });
    for (auto& [name, state] : windows)
        state.Drawn = false;
    std::erase_if(labelHeights, [](const auto& entry) { return !entry.second.Used; });
    for (auto& [look, height] : labelHeights)
        height.Used = false;
    // A cancelled click stays cancelled for as long as the pointer is held. It is cleared only
    // here, after the widgets of the frame of the release have seen it.
    clickCancelled &= Input::PrimaryPointer().Held;
}

// Returns the window's area in the caller's pixels, moved by this frame's drag. The window itself
// is drawn at the place passed in, so the caller has to pass the result back for the drag to take
// effect.
Rect ImGuiBackend::DrawWindow(const WindowOptions& options, const Content& content) {
    EnsureFrame();
    WindowFrame frame{.Name = fmt::format("window {}", options.Id),
                      .Title = options.Title,
                      .TitleSize =
                          options.Style.FontSize > 0 ? options.Style.FontSize * pixelScale : TitleSize * skin.Unit,
                      .Area = Scaled(options.Area, pixelScale)};
    WindowState& state = windows[frame.Name];
    // Stays set once the height was left open, so a caller can pass the returned area back, with
    // its height now filled in, and the window still follows its content.
    state.Fits |= options.Area.Height <= 0;
    frame.MaxHeight = state.Fits ? WholeDisplay().Height : frame.Area.Height;
    // The height measured in the last frame; a new window starts from 0.
    if (state.Fits)
        frame.Area.Height = std::min(state.NeededHeight, frame.MaxHeight);
    frame.DragArea =
        options.DragArea ? Scaled(*options.DragArea, pixelScale) : Rect{0, 0, frame.Area.Width, frame.Area.Height};

    const Vector2 place = options.Area.Min() + ShowWindow(frame, state, content) / pixelScale;
    return {place.x, place.y, options.Area.Width, state.Fits ? frame.Area.Height / pixelScale : options.Area.Height};
}

void ImGuiBackend::DrawDialog(const DialogOptions& options, const Content& content) {
    EnsureFrame();
    WindowFrame frame{.Name = fmt::format("dialog {}", options.Owner),
                      .Title = options.Title,
                      .TitleSize = TitleSize * skin.Unit,
                      .Modal = true};
    WindowState& state = windows[frame.Name];
    // Set anew each time, unlike in DrawWindow, as no area goes back to the caller.
    state.Fits = options.Height <= 0;
    const Rect room = Inset(WholeDisplay(), DialogMargin * skin.Unit);
    frame.MaxHeight = state.Fits ? room.Height : std::min(options.Height * skin.Unit, room.Height);
    const Vector2 size(std::min(options.Width * skin.Unit, room.Width),
                       state.Fits ? std::min(state.NeededHeight, frame.MaxHeight) : frame.MaxHeight);
    frame.Area = Rect::FromCorners(room.Center() - size / 2.0f, room.Center() + size / 2.0f);
    ShowWindow(frame, state, content);
}

Vector2 ImGuiBackend::ShowWindow(const WindowFrame& frame, WindowState& state, const Content& content) {
    // Drawn stays set until EndGui, so a second window of the same name in one frame is caught
    // here.
    if (window || std::exchange(state.Drawn, true))
        throw Base::InvalidOperationError("A GUI window lies inside another, or two have one id");
    window = &state;
    widgetCount = 0;
    state.Age = std::min(state.Age + 1, SettlingFrames + FadingFrames);

    // A dialog's ImGui window covers the whole display, so the pointer beside the dialog does not
    // reach the windows beneath.
    const Rect extent = frame.Modal ? WholeDisplay() : frame.Area;
    ImGui::SetNextWindowPos(ToImGui(extent.Min()));
    ImGui::SetNextWindowSize({std::max(1.0f, extent.Width), std::max(1.0f, extent.Height)});
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, OpacityAt(state.Age));
    ImGui::Begin(frame.Name.c_str(), nullptr, BareWindow);
    // Runs even if the content throws, which keeps ImGui's Begin and End paired and lets the next
    // window open.
    const Base::ScopeExit close([this] {
        ImGui::End();
        ImGui::PopStyleVar();
        window = nullptr;
    });

    // The shadow reaches beyond the window, whose own clip would cut it off.
    ImGui::GetWindowDrawList()->PushClipRectFullScreen();
    if (frame.Modal)
        skin.Shade(extent);
    skin.Window(frame.Area);
    ImGui::GetWindowDrawList()->PopClipRect();
    ShowContent(frame, DrawTitle(frame), content);

    if (!frame.DragArea)
        return {};
    // As the last widget it gets only the presses that no other took.
    widgetCount = -1;
    const Vector2 corner = frame.Area.Min() + frame.DragArea->Min();
    const bool held = Interact(Rect::FromCorners(corner, corner + frame.DragArea->Size())).Touched == Touched::Pressed;
    const ImVec2 moved = ImGui::GetIO().MouseDelta;
    // In the frame of the press the pointer's movement still includes its way there, for a touch a
    // jump from the last one, so it does not count as dragging.
    return held && !ImGui::IsItemActivated() ? Vector2(moved.x, moved.y) : Vector2();
}

/// Returns where the content begins.
float ImGuiBackend::DrawTitle(const WindowFrame& frame) {
    const Rect inside = Inset(frame.Area, WindowPadding() * pixelScale);
    if (frame.Title.empty())
        return inside.Y;
    const float margin = TitleMargin * skin.Unit;
    const TextBlock title =
        Typeset(frame.Title, {.FontSize = frame.TitleSize, .RichText = false}, inside.Width, Face::Title);
    const Rect area{inside.X, frame.Area.Y + margin + skin.Unit, inside.Width, title.Height()};
    title.Draw(area, GuiAlign::Center, skin.TitleColor());
    skin.Divider({area.Center().x, area.Max().y + margin / 2}, inside.Width);
    return area.Max().y + margin * 1.6f;
}

void ImGuiBackend::ShowContent(const WindowFrame& frame, float top, const Content& content) {
    const float padding = WindowPadding() * pixelScale;
    window->LowestBottom = frame.Area.Y + frame.MaxHeight - padding;
    layout.BeginRoot(std::hash<std::string>()(frame.Name), {frame.Area.X + padding, top},
                     frame.Area.Width - 2 * padding, Gap * skin.Unit);
    // Runs after the content. With the frame at 100, the content's bottom at 440 and a padding of
    // 10, NeededHeight is 350; a scroll view that ended at 400 leaves a BelowScroll of 40.
    const Base::ScopeExit measure([&] {
        const float bottom = top + layout.EndRoot();
        window->BelowScroll = std::round(bottom - window->ScrollBottom);
        window->NeededHeight = std::round(bottom + padding - frame.Area.Y);
    });
    content();
}

// Takes and returns the offset in screen pixels. It relies on ShowContent for LowestBottom, and on
// the last frame's BelowScroll.
Vector2 ImGuiBackend::ScrollView(Vector2 offset, const Content& content) {
    Rect view = layout.Begin({});
    const float contentHeight = view.Height;
    // Leaves space for what follows the view: with LowestBottom 490, BelowScroll 40 and the view
    // at 140, it may be 310 high. A fitting window takes less if the content is shorter.
    const float room = std::max(0.0f, window->LowestBottom - std::max(0.0f, window->BelowScroll) - view.Y);
    view.Height = window->Fits ? std::min(contentHeight, room) : room;
    window->ScrollBottom = view.Max().y;

    float scrolled = offset.y * pixelScale;
    const float range = std::max(0.0f, std::round(contentHeight - view.Height));
    if (ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows))
        scrolled -= InputQueue::Instance().Frame().Scroll * WheelNotch * skin.Unit;
    // The offset is the caller's and may be anything: one too large lands at the end, and NaN,
    // which no comparison would catch, at the start.
    scrolled = std::isnan(scrolled) ? 0 : Clamp(scrolled, 0.0f, range);
    // The other branch counts a widget in place of the bar's, so the count does not depend on
    // whether a bar shows.
    if (range > 0)
        scrolled = DragScrollBar(view, contentHeight, scrolled);
    else
        ++widgetCount;

    // Content is placed on whole pixels, but the offset returned keeps its fraction, so that small
    // steps add up.
    layout.Scroll(std::round(scrolled), range > 0 ? ScrollBarRoom * skin.Unit : 0);
    ImGui::PushClipRect({view.X - 1, view.Y - 1}, {view.Max().x + 1, view.Max().y + 1}, true);
    // The layout is told the visible height, not the content's, so that what follows comes right
    // below the view.
    const Base::ScopeExit close([&] {
        ImGui::PopClipRect();
        layout.End(view.Height);
    });
    content();
    return {0, scrolled / pixelScale};
}

// Needs content higher than the view, as it divides by the range. A view of 200 on content of 800
// gets a thumb of 50, a travel of 150 and a range of 600; the pointer 100 down the track centres
// the thumb there, for an offset of 300.
float ImGuiBackend::DragScrollBar(const Rect& view, float contentHeight, float offset) {
    const float width = ScrollBarWidth * skin.Unit;
    const Rect track{view.Max().x - width, view.Y, width, view.Height};
    const float length =
        std::min(view.Height, std::max(ShortestThumb * skin.Unit, view.Height * view.Height / contentHeight));
    const float travel = std::max(1.0f, view.Height - length);
    const float range = contentHeight - view.Height;

    // Pressing works one bar's width to either side too, as the bar is thin.
    const Touched touched = Interact({track.X - width, track.Y, 3 * width, track.Height}).Touched;
    if (touched == Touched::Pressed)
        offset = Clamp01((ImGui::GetMousePos().y - track.Y - length / 2) / travel) * range;
    skin.ScrollBar(track, {track.X, track.Y + travel * offset / range, width, length}, touched);
    return offset;
}

void ImGuiBackend::Row(const Content& content) {
    layout.Begin({.Flow = GuiLayout::Direction::Across});
    const Base::ScopeExit close([this] { layout.End(); });
    content();
}

void ImGuiBackend::Column(const Content& content, const GuiStyle& style) {
    layout.Begin({.Style = InPixels(style)});
    const Base::ScopeExit close([this] { layout.End(); });
    content();
}

void ImGuiBackend::Panel(const Content& content, const GuiStyle& style) {
    // Painted before the content runs, so that it lies beneath the widgets.
    skin.Panel(layout.Begin({.Style = InPixels(style), .Padding = PanelPadding * skin.Unit}), style.Tone);
    const Base::ScopeExit close([this] { layout.End(); });
    content();
}

// Takes screen pixels, not units of the skin.
void ImGuiBackend::Space(float size) {
    layout.Skip(size * pixelScale);
}

}  // namespace Motor::Im
