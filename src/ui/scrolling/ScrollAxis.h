#pragma once

#include "base/reflection/Forward.h"

namespace Zarel::Ui {

enum class ScrollControllerEdgeBehavior {
    Stop,
    Rubberband,  ///< Shows half of any overshoot, and springs back.
    Wrap,        ///< The first page follows the last.
};

void Describe(Base::TypeBuilder<ScrollControllerEdgeBehavior>& type);

/// The state and the physics of one direction of a scroller. Positions are in pages, speeds in units a second.
struct ScrollAxis {
    /// Where a frame of motion leads, and whether more is to come.
    struct Motion {
        float Position;
        bool Moving;
    };

    bool Allowed = false;  ///< Whether it follows the finger.
    int PageCount = 0;
    float PageSize = 1;
    ScrollControllerEdgeBehavior Edge = ScrollControllerEdgeBehavior::Rubberband;

    float Position = 0;  ///< Raw: a rubber band is stretched by the whole overshoot.
    float Velocity = 0;
    int TargetPage = 0;
    bool OnSnapBack = false;  ///< Easing onto the target.

    // Where the drag began.
    float StartPosition = 0;
    int StartPageIndex = 0;

    float Shown() const;
    /// The raw position that would show this one.
    float RawFor(float shown) const;
    /// The page nearest to a position.
    int IndexAt(float position) const;
    bool NearTarget() const;

    /// Takes the position, as far as the edges let it.
    void MoveTo(float raw);
    void Retarget(int page);
    /// Makes every unit a page, keeping the length and the place.
    void UseUnitPages();

    void BeginDrag();
    /// Where the content is once the finger has come that far.
    float DraggedBy(float distance) const;
    void ReleasePaged(float velocity);
    void ReleaseFree(float velocity);

    Motion StepPaged(float seconds);
    /// `tolerance` is the distance in units at which it counts as settled.
    Motion StepFree(float seconds, float tolerance);

private:
    float LastPage() const;
    float WrapShift() const;
    Motion Coast(float seconds, float tolerance);
};

}  // namespace Zarel::Ui
