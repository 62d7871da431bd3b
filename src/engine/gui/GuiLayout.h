#pragma once

#include "engine/core/Rect.h"
#include "engine/gui/GuiStyle.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Motor {

/// Places widgets in nested rows and columns, with y downwards. A widget has to be placed before its neighbours are
/// known, so a group goes by what it held in the frame before: a layout that has changed settles within a few frames.
///
/// Anything but `BeginRoot` raises `InvalidOperationError` outside a root.
class GuiLayout {
public:
    enum class Direction { Down, Across };

    struct GroupOptions {
        Direction Flow = Direction::Down;
        GuiStyle Style;
        Vector2 Padding{};
    };

    void NextFrame();

    /// Opens the column that holds a window's content. `gap` is the least room between two widgets.
    void BeginRoot(std::uint64_t id, Vector2 origin, float width, float gap);
    /// Returns the content's height.
    float EndRoot();

    /// Returns where the group will lie if it is as high as it was.
    Rect Begin(const GroupOptions& options);
    /// Moves the content of the group just begun up by `offset`, and narrows it to leave room for a scroll bar.
    void Scroll(float offset, float barWidth);
    /// The group takes the given height, or else its content's.
    void End(std::optional<float> height = {});

    /// The width that the next widget will get.
    float WidthFor(const GuiStyle& style) const;
    Rect Place(const GuiStyle& style, float height);
    void Skip(float size);

private:
    struct Measure {
        float FixedWidth = 0;
        float Gaps = 0;
        int FlexibleCount = 0;
        float Height = 0;
    };

    struct Group {
        std::uint64_t Id = 0;
        GroupOptions Options;
        Vector2 Origin{};
        float Width = 0;
        Measure Before;
        Measure Now;
        float Cursor = 0;
        float LastMargin = 0;
        std::uint64_t Count = 0;
    };

    const Group& Current() const;
    float GapBefore(const GuiStyle& style) const;
    Rect Peek(const GuiStyle& style, float height) const;
    Measure Recall(std::uint64_t id) const;
    Group Close();

    std::vector<Group> open;
    std::unordered_map<std::uint64_t, Measure> before;
    std::unordered_map<std::uint64_t, Measure> now;
    float usualGap = 0;
};

}  // namespace Motor
