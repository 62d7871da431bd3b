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
    using namespace Zarel::Ui;
    constexpr float DelaySeconds = 0.75f;
    constexpr float SecondsPerPage = 0.5f;

    // In local space, so that the credits stay on their panel if the screen slides away while they roll.
    contentStartingY = ScrollerContent->LocalPosition().y;
    const auto pages = static_cast<float>(Scroller->PageCountY());
    runner = GetActionRunner(*this);
    runner->AddAction(DelaySeconds + MoveBy(ScrollerContent, pages * SecondsPerPage, {0, pages, 0}, Space::Local));
}

void CreditsScroll::DragStart() {
    if (!runner)
        return;
    std::exchange(runner, nullptr)->Destroy();
    const float risen = std::abs(ScrollerContent->LocalPosition().y - contentStartingY);
    Scroller->SetTargetPageY(Base::TruncateSaturating(risen));
}
