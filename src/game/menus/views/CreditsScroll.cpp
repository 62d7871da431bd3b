#include "game/menus/views/CreditsScroll.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "engine/scene/Transform.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/tweens/Tweens.h"

void CreditsScroll::Describe(Base::TypeBuilder<CreditsScroll>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("DragStart", &CreditsScroll::DragStart);
    type.For(Audience::Templates | Audience::Console)
        .Field("Scroller", &CreditsScroll::Scroller)
        .Field("ScrollerContent", &CreditsScroll::ScrollerContent);
}

void CreditsScroll::Start() {
    constexpr float DelaySeconds = 0.75f;
    contentStartingY = ScrollerContent->LocalPosition().y;  // For a drag that comes before the roll.
    runner = Zarel::Ui::GetActionRunner(*this);
    runner->DisposeOnFinish = false;  // Kept for the first drag, which asks how far the roll got, also once it is over.
    runner->AddWait(DelaySeconds);
    runner->AddAction({this, &CreditsScroll::Roll});
}

// The content rises a unit for each page. In local space, so that the credits stay on their panel if the screen slides
// away while they roll.
void CreditsScroll::Roll() {
    using namespace Zarel::Ui;
    constexpr float SecondsPerPage = 0.5f;
    contentStartingY = ScrollerContent->LocalPosition().y;
    const auto pages = static_cast<float>(Scroller->PageCountY());
    runner->AddAction(MoveBy(ScrollerContent, pages * SecondsPerPage, {0, pages, 0}, Space::Local));
}

void CreditsScroll::DragStart() {
    if (!runner)
        return;
    std::exchange(runner, nullptr)->Destroy();
    const float risen = std::abs(ScrollerContent->LocalPosition().y - contentStartingY);
    Scroller->SetTargetPageY(Base::TruncateSaturating(risen));
}
