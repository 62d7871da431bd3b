#pragma once

#include "base/Event.h"
#include "ui/controls/Control.h"
#include "ui/scrolling/DragHistory.h"
#include "ui/scrolling/IScrollable.h"
#include "ui/scrolling/ScrollAxis.h"

#include <vector>

struct CurrentPageChangeEventArgs {
    int PreviousPageX;
    int PreviousPageY;
    int NewPageX;
    int NewPageY;
};

namespace Zarel::Ui {

class ScrollableGameObject;

/// Turns drags into scrolling that coasts, springs back or settles on pages. It moves nothing itself, but tells its
/// scrollables, and sends "DragStart" to its object when a finger takes hold.
///
/// Positions are in pages, from 0 to the count less one; later pages lie to the right and below. Without paging a page
/// is one unit.
class ScrollController : public Control {
public:
    using EdgeBehavior = ScrollControllerEdgeBehavior;

    static void Describe(Base::TypeBuilder<ScrollController>& type);

    std::vector<Motor::Ref<ScrollableGameObject>> EditorScrollables;  ///< Added at creation.
    bool DelayScrolling = true;       ///< The content stays put until the finger moves along an axis that scrolls.
    float MaximumPageError = 0.004f;  ///< In units: free motion has settled this near its end.

    Base::Event<ScrollController&, const CurrentPageChangeEventArgs&> CurrentPageChange;

    bool PagingEnabled() const { return pagingEnabled; }
    /// Switching it off recounts the pages in units.
    void SetPagingEnabled(bool value);

    bool AllowsHorizontalScrolling() const { return x.Allowed; }
    bool AllowsVerticalScrolling() const { return y.Allowed; }
    void SetAllowsHorizontalScrolling(bool value) { x.Allowed = value; }
    void SetAllowsVerticalScrolling(bool value) { y.Allowed = value; }

    EdgeBehavior HorizontalEdgeBehavior() const { return x.Edge; }
    EdgeBehavior VerticalEdgeBehavior() const { return y.Edge; }
    void SetHorizontalEdgeBehavior(EdgeBehavior value) { x.Edge = value; }
    void SetVerticalEdgeBehavior(EdgeBehavior value) { y.Edge = value; }

    int PageCountX() const { return x.PageCount; }
    int PageCountY() const { return y.PageCount; }
    void SetPageCountX(int value) { x.PageCount = value; }
    void SetPageCountY(int value) { y.PageCount = value; }

    float PageWidth() const { return x.PageSize; }
    float PageHeight() const { return y.PageSize; }
    void SetPageWidth(float value) { x.PageSize = value; }
    void SetPageHeight(float value) { y.PageSize = value; }

    /// The position shown. After setting it, a drag in progress goes on from there.
    float CurrentPageX() const { return x.Shown(); }
    float CurrentPageY() const { return y.Shown(); }
    void SetCurrentPageX(float value) { Jump(x, value); }
    void SetCurrentPageY(float value) { Jump(y, value); }

    int CurrentPageIndexX() const { return x.IndexAt(x.Position); }
    int CurrentPageIndexY() const { return y.IndexAt(y.Position); }

    int TargetPageX() const { return x.TargetPage; }
    int TargetPageY() const { return y.TargetPage; }
    /// Jumps there, or glides there over the next frames.
    void SetTargetPageX(int page, bool animate = false) { SetTargetPage(x, page, animate); }
    void SetTargetPageY(int page, bool animate = false) { SetTargetPage(y, page, animate); }

    bool SnapToPageX() const { return !dragging && x.OnSnapBack; }
    bool SnapToPageY() const { return !dragging && y.OnSnapBack; }
    bool Scrolling() const { return scrollForTouch || scrollForMove; }

    /// A note for callers, set by the touch that ends a rest. The scroller does not act on it.
    bool WasScrolling() const { return wasScrolling; }
    void WillStartScrolling() { wasScrolling = true; }
    void DidFinishScrolling() { wasScrolling = false; }

    void AddScrollable(Motor::Ref<IScrollable> scrollable) { scrollables.push_back(std::move(scrollable)); }
    /// Removes it once, if it was added more often.
    void RemoveScrollable(const Motor::Ref<IScrollable>& scrollable);

    /// Lets go of the finger and stops all motion. The content stays where it is.
    void AbortDrag();

    /// Answers whether the scroller would like to keep the touches for itself.
    bool TouchEvent(const Ui::TouchEvent& event, TouchList touches) override;

protected:
    virtual void OnCurrentPageChange(const CurrentPageChangeEventArgs& args) { CurrentPageChange(*this, args); }

private:
    void OnCreate() override;
    void Update() override;

    void Jump(ScrollAxis& axis, float shown);
    void SetTargetPage(ScrollAxis& axis, int page, bool animate);
    void SetScrollLocation(float pageX, float pageY);
    void TellScrollables(float pageX, float pageY);

    void BeginDrag();
    void Drag();
    void EndDrag();
    void MoveOn(float seconds);

    std::vector<Motor::Ref<IScrollable>> scrollables;
    ScrollAxis x;
    ScrollAxis y;
    bool pagingEnabled = false;

    // The finger's places have y turned over, so that both axes work alike.
    std::shared_ptr<BrisvaleTouch> trackedTouch;
    Motor::Vector2 finger;
    Motor::Vector2 fingerAtStart;
    DragHistory history;

    bool down = false;
    bool dragging = false;
    bool wasScrolling = false;
    bool deltaExceeded = false;
    bool forceEventCapture = false;  ///< The finger caught the content in motion.
    bool scrollForTouch = false;     ///< A touch event came in this frame.
    bool scrollForMove = false;      ///< The content is moving by itself.
};

}  // namespace Zarel::Ui
