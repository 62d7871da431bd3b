/*
 * Moves a scroller by whole pages on a message, and sets both buttons anew each frame. Both go by
 * the target page and not by the place reached so far, so quick clicks add up during the
 * animation.
 */
#include "game/menus/views/PageTurner.h"

#include "base/Reflection.h"
#include "ui/scrolling/ScrollController.h"

#include <algorithm>

void PageTurner::Describe(Base::TypeBuilder<PageTurner>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("Turn", &PageTurner::Turn);
    type.For(Audience::Templates | Audience::Console)
        .Field("Scroller", &PageTurner::Scroller)
        .Field("PreviousButton", &PageTurner::PreviousButton)
        .Field("NextButton", &PageTurner::NextButton);
}

void PageTurner::Turn(int pages) {
    Scroller->SetTargetPageY(Nearest(Page() + pages), /*animate=*/true);
}

void PageTurner::Update() {
    PreviousButton->SetDisabled(Page() == 0);
    NextButton->SetDisabled(Page() == Scroller->PageCountY() - 1);
}

int PageTurner::Page() const {
    return Nearest(Scroller->TargetPageY());
}

// Of five pages, a wish for page 7 gives 4. The lower bound comes last, so the result is never
// negative.
int PageTurner::Nearest(int page) const {
    return std::max(0, std::min(page, Scroller->PageCountY() - 1));
}
