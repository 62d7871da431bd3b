/*
 * Carries a finger's way, and the motion that follows it, to the scrollables. TouchEvent notes
 * where the finger is and whether it is down, and begins the drag; the rest waits for Update. That
 * drags while the finger is down, ends the drag in the first frame after it has lifted, and from
 * then on calls MoveOn until both axes report rest. Drags, jumps and free motion all pass through
 * SetScrollLocation, which moves both axes, tells the scrollables and then reports a change of
 * page.
 */
#include "ui/scrolling/ScrollController.h"

#include "base/Reflection.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "ui/scrolling/ScrollableGameObject.h"
#include "ui/touch/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace Zarel::Ui {
namespace {

constexpr float MinDelta = 0.01f;

/// Whether a finger's way counts as scrolling along the first axis.
bool Scrolls(const ScrollAxis& axis, float along, const ScrollAxis& other, float across) {
    // With both axes allowed, the finger must go further along this one, and an exact diagonal
    // counts for neither. If the other is not allowed, a way of 1 along this one counts even
    // beside 3 across.
    return axis.Allowed && std::abs(along) > MinDelta && (!other.Allowed || std::abs(along) > std::abs(across));
}

}  // namespace

void ScrollController::Describe(Base::TypeBuilder<ScrollController>& type) {
    using Base::Audience;
    using Self = ScrollController;
    type.Extends<Control>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Property("AllowsHorizontalScrolling", &Self::AllowsHorizontalScrolling, &Self::SetAllowsHorizontalScrolling)
        .Property("AllowsVerticalScrolling", &Self::AllowsVerticalScrolling, &Self::SetAllowsVerticalScrolling)
        .Property("HorizontalEdgeBehavior", &Self::HorizontalEdgeBehavior, &Self::SetHorizontalEdgeBehavior)
        .Property("VerticalEdgeBehavior", &Self::VerticalEdgeBehavior, &Self::SetVerticalEdgeBehavior)
        .Property("PagingEnabled", &Self::PagingEnabled, &Self::SetPagingEnabled)
        .Property("PageCountX", &Self::PageCountX, &Self::SetPageCountX)
        .Property("PageCountY", &Self::PageCountY, &Self::SetPageCountY)
        .Property("PageWidth", &Self::PageWidth, &Self::SetPageWidth)
        .Property("PageHeight", &Self::PageHeight, &Self::SetPageHeight)
        .Field("DelayScrolling", &Self::DelayScrolling)
        .Field("MaximumPageError", &Self::MaximumPageError)
        .Field("EditorScrollables", &Self::EditorScrollables);
    // Unchecked, since a template may give the position before the page count.
    type.For(Audience::Templates)
        .Property("CurrentPageX", &Self::CurrentPageX, [](Self& self, float page) { self.x.Position = page; })
        .Property("CurrentPageY", &Self::CurrentPageY, [](Self& self, float page) { self.y.Position = page; });
}

// Leaving paging converts counts and places to units. Staying without it just resets the page
// sizes to one unit, by which OnCreate overrides sizes set earlier. Switching paging on converts
// nothing.
void ScrollController::SetPagingEnabled(bool value) {
    if (std::exchange(pagingEnabled, value) && !value) {
        x.UseUnitPages();
        y.UseUnitPages();
    } else if (!value) {
        x.PageSize = y.PageSize = 1;
    }
}

void ScrollController::RemoveScrollable(const Motor::Ref<IScrollable>& scrollable) {
    if (const auto found = std::ranges::find(scrollables, scrollable); found != scrollables.end())
        scrollables.erase(found);
}

// With `down` cleared, a finger still on the screen moves nothing until a touch begins anew.
void ScrollController::AbortDrag() {
    trackedTouch.reset();
    down = dragging = scrollForMove = false;
    x.ReleaseFree(0);
    y.ReleaseFree(0);
}

bool ScrollController::TouchEvent(const Ui::TouchEvent& event, TouchList touches) {
    using enum Motor::TouchPhase;
    // Asked before scrollForTouch is set, since that alone makes Scrolling() true.
    if (!Scrolling())
        WillStartScrolling();
    scrollForTouch = true;
    if (!event.Dispatcher.TouchIsValid(trackedTouch.get()))
        trackedTouch = touches.front();
    else if (std::ranges::count(touches, trackedTouch) == 0)
        return DelayScrolling && deltaExceeded;

    finger = {trackedTouch->Position().x, -trackedTouch->Position().y};
    if (event.Phase == Began) {
        down = true;
        BeginDrag();
    } else if (event.Phase == Ended || event.Phase == Canceled) {
        // `dragging` stays set, which tells Update to end the drag.
        down = false;
        trackedTouch.reset();
    }
    return DelayScrolling && (deltaExceeded || forceEventCapture);
}

void ScrollController::OnCreate() {
    SetPagingEnabled(pagingEnabled);
    scrollables.insert(scrollables.end(), EditorScrollables.begin(), EditorScrollables.end());
    // A position from a template was stored without telling the scrollables. At 0, 0 the content
    // is left where it was put.
    if (x.Position != 0 || y.Position != 0)
        TellScrollables(x.Position, y.Position);
}

void ScrollController::Update() {
    if (down) {
        if (scrollForTouch)
            Drag();
    } else if (dragging) {
        EndDrag();
    } else if (scrollForMove && Motor::Time::Delta() != 0) {
        // A step of no time would move nothing, and StepPaged would report that as the end of the
        // motion.
        MoveOn(Motor::Time::Delta());
    }
    scrollForTouch = false;
}

void ScrollController::Jump(ScrollAxis& axis, float shown) {
    const float raw = axis.RawFor(shown);
    // Shifts the start of the drag too, while Position still holds the old place: begun at 1,
    // dragged to 1.25 and set to 3, the drag now counts from 2.75, so the same finger place gives
    // 3.
    axis.StartPosition += raw - axis.Position;
    SetScrollLocation(&axis == &x ? raw : x.Position, &axis == &y ? raw : y.Position);
}

void ScrollController::SetTargetPage(ScrollAxis& axis, int page, bool animate) {
    const bool changed = page != axis.TargetPage;
    axis.Retarget(page);
    if (animate) {
        axis.OnSnapBack = true;
        // Asking again for the current target starts no motion, but leaves one under way.
        scrollForMove = scrollForMove || changed;
    } else {
        Jump(axis, static_cast<float>(page));
    }
}

void ScrollController::SetScrollLocation(float pageX, float pageY) {
    if (pageX == x.Position && pageY == y.Position)
        return;
    const int previousX = CurrentPageIndexX();
    const int previousY = CurrentPageIndexY();
    x.MoveTo(pageX);
    y.MoveTo(pageY);
    const CurrentPageChangeEventArgs change{previousX, previousY, CurrentPageIndexX(), CurrentPageIndexY()};

    TellScrollables(x.Shown(), y.Shown());
    if (change.NewPageX != previousX || change.NewPageY != previousY)
        OnCurrentPageChange(change);
}

void ScrollController::TellScrollables(float pageX, float pageY) {
    // The copy lets a scrollable add or remove others while it is being told.
    for (const auto snapshot = scrollables; const auto& scrollable : snapshot)
        if (scrollable)
            scrollable->SetScrollLocation(*this, pageX, pageY);
}

void ScrollController::BeginDrag() {
    dragging = true;
    deltaExceeded = false;
    fingerAtStart = finger;
    history.Clear();
    x.BeginDrag();
    y.BeginDrag();

    const bool betweenPages = (x.Allowed && !x.NearTarget()) || (y.Allowed && !y.NearTarget());
    // Velocity still holds the speed of the motion that the finger interrupts.
    forceEventCapture = std::abs(x.Velocity) + std::abs(y.Velocity) > 1 || (pagingEnabled && betweenPages);
    Drag();
    Object().SendMessage("DragStart");
}

void ScrollController::Drag() {
    const Motor::Vector2 way = finger - fingerAtStart;
    // Once exceeded, it stays so for this drag, even if the finger comes back. The way counts from
    // where the finger began, so the content then catches up with it.
    deltaExceeded = deltaExceeded || Scrolls(x, way.x, y, way.y) || Scrolls(y, way.y, x, way.x);
    if (deltaExceeded || !DelayScrolling)
        SetScrollLocation(x.DraggedBy(way.x), y.DraggedBy(way.y));
    history.Record(finger, Motor::Time::Now());
}

void ScrollController::EndDrag() {
    // Records the lift as well, so that a finger which rested before it gives no flick.
    Drag();
    dragging = false;
    scrollForMove = true;

    const Motor::Vector2 velocity = -history.Velocity();
    if (DelayScrolling && !deltaExceeded) {
        x.Velocity = y.Velocity = 0;
        // A tap that caught a page change lets it go on to its target.
        if (pagingEnabled)
            x.OnSnapBack = y.OnSnapBack = true;
    } else if (pagingEnabled) {
        x.ReleasePaged(velocity.x);
        y.ReleasePaged(velocity.y);
    } else {
        x.ReleaseFree(velocity.x);
        y.ReleaseFree(velocity.y);
    }
}

void ScrollController::MoveOn(float seconds) {
    const auto across = pagingEnabled ? x.StepPaged(seconds) : x.StepFree(seconds, MaximumPageError);
    const auto along = pagingEnabled ? y.StepPaged(seconds) : y.StepFree(seconds, MaximumPageError);
    scrollForMove = across.Moving || along.Moving;  // First, for a listener may start a new motion.
    SetScrollLocation(across.Position, along.Position);
}

}  // namespace Zarel::Ui
