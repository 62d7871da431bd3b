#pragma once

namespace Zarel::Ui {

class ScrollController;

/// Content that a scroller moves.
class IScrollable {
public:
    /// The position is in pages. It grows as the content moves left and up.
    virtual void SetScrollLocation(ScrollController& scrollController, float x, float y) = 0;

protected:
    ~IScrollable() = default;
};

}  // namespace Zarel::Ui
