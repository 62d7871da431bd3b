/*
 * Computes rectangles for nested groups from a stack of open ones and the measures that closed
 * groups left in the frame before. `Begin` pushes a group, `Place` and `Skip` advance the
 * innermost one, and `End` pops it and places it in its parent like a widget. Each `Begin`
 * therefore needs its `End` before `EndRoot`, and `NextFrame` has to run between frames to turn
 * the new measures into the remembered ones.
 */
#include "engine/gui/GuiLayout.h"

#include "base/Errors.h"

#include <algorithm>
#include <utility>

namespace Motor {

namespace {

/// Where fixed widths overfill a row, each flexible widget still gets this many gaps' worth.
constexpr float LeastFlexibleGaps = 6;

// A group is known by its parent and its place among the siblings, so one inserted before it makes
// it take over another's measure for a frame.
std::uint64_t ChildId(std::uint64_t parent, std::uint64_t index) {
    return (parent ^ (parent >> 29)) * 0x9E3779B97F4A7C15u + index + 1;
}

}  // namespace

void GuiLayout::NextFrame() {
    before = std::exchange(now, {});
}

void GuiLayout::BeginRoot(std::uint64_t id, Vector2 origin, float width, float gap) {
    usualGap = gap;
    open.push_back({.Id = id, .Origin = origin, .Width = std::max(0.0f, width)});
}

float GuiLayout::EndRoot() {
    return Close().Now.Height;
}

Rect GuiLayout::Begin(const GroupOptions& options) {
    const std::uint64_t id = ChildId(Current().Id, Current().Count);
    const Measure last = Recall(id);
    // The parent must still be on top here: `Peek` places the group within it, and its count
    // changes only in `End`.
    const Rect area = Peek(options.Style, std::max(options.Style.Height, last.Height + 2 * options.Padding.y));
    open.push_back({.Id = id,
                    .Options = options,
                    .Origin = area.Min() + options.Padding,
                    .Width = std::max(0.0f, area.Width - 2 * options.Padding.x),
                    .Before = last});
    return area;
}

void GuiLayout::Scroll(float offset, float barWidth) {
    open.back().Origin.y -= offset;
    open.back().Width = std::max(0.0f, open.back().Width - barWidth);
}

void GuiLayout::End(std::optional<float> height) {
    const Group group = Close();
    const GroupOptions& options = group.Options;
    Place(options.Style, height.value_or(std::max(options.Style.Height, group.Now.Height + 2 * options.Padding.y)));
}

float GuiLayout::WidthFor(const GuiStyle& style) const {
    const Group& group = Current();
    if (group.Options.Flow == Direction::Down)
        return style.Width > 0 ? std::min(style.Width, group.Width) : group.Width;

    const Measure& row = group.Before;
    const float room = std::max(0.0f, group.Width - row.Gaps);
    const auto flexible = static_cast<float>(row.FlexibleCount);
    // Fixed widths give way only to keep the flexible minimum. With room 280, a gap of 10 and two
    // flexible widgets, 160 is left for fixed ones: a total of 100 stays, while 400 shrinks to
    // 160, so that a width of 200 becomes 80 and the flexible ones get 60 each.
    const float fixed = Clamp(room - flexible * LeastFlexibleGaps * usualGap, 0.0f, row.FixedWidth);
    if (style.Width > 0)
        return row.FixedWidth > 0 ? style.Width * fixed / row.FixedWidth : style.Width;
    return (room - fixed) / std::max(1.0f, flexible);
}

Rect GuiLayout::Place(const GuiStyle& style, float height) {
    const Rect area = Peek(style, height);
    const float gap = GapBefore(style);
    Group& group = open.back();
    if (group.Options.Flow == Direction::Down) {
        group.Cursor += gap + height;
        group.Now.Height = group.Cursor;
    } else {
        group.Cursor += gap + area.Width;
        group.Now.Gaps += gap;
        // Records the width asked for, not the one granted, or the shrinking would feed on itself
        // from frame to frame.
        group.Now.FixedWidth += std::max(0.0f, style.Width);
        group.Now.FlexibleCount += style.Width > 0 ? 0 : 1;
        group.Now.Height = std::max(group.Now.Height, height);
    }
    group.LastMargin = style.Margin;
    ++group.Count;
    return area;
}

void GuiLayout::Skip(float size) {
    // `Current` raises when nothing is open, so it has to come before `back`. The count stays as
    // it is, so a skip adds to the usual gap rather than replacing it.
    const bool down = Current().Options.Flow == Direction::Down;
    Group& group = open.back();
    group.Cursor += size;
    (down ? group.Now.Height : group.Now.Gaps) += size;
}

const GuiLayout::Group& GuiLayout::Current() const {
    if (open.empty())
        throw Base::InvalidOperationError("A GUI widget belongs inside Gui::Window or Gui::Dialog");
    return open.back();
}

float GuiLayout::GapBefore(const GuiStyle& style) const {
    // Margins merge instead of adding up: a gap of 8 between margins 12 and 5 gives 12.
    return Current().Count == 0 ? 0 : std::max({usualGap, style.Margin, Current().LastMargin});
}

Rect GuiLayout::Peek(const GuiStyle& style, float height) const {
    const Group& group = Current();
    const float along = group.Cursor + GapBefore(style);
    const Vector2 offset = group.Options.Flow == Direction::Down
                               ? Vector2(0, along)
                               : Vector2(along, std::max(0.0f, (group.Before.Height - height) / 2));
    return {group.Origin.x + offset.x, group.Origin.y + offset.y, WidthFor(style), height};
}

GuiLayout::Measure GuiLayout::Recall(std::uint64_t id) const {
    const auto found = before.find(id);
    return found == before.end() ? Measure{} : found->second;
}

GuiLayout::Group GuiLayout::Close() {
    const Group group = Current();
    open.pop_back();
    now[group.Id] = group.Now;
    return group;
}

}  // namespace Motor
