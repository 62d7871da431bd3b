#include "game/table/PassCardHolder.h"

#include "base/Reflection.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/table/cards/CardView.h"
#include "game/table/locations/CardLocation.h"

void PassCardHolder::Describe(Base::TypeBuilder<PassCardHolder>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates).Field("HeldLocation", &PassCardHolder::HeldLocation);
}

void PassCardHolder::Start() {
    Object().GetComponentInChildren<TapCardInputHandler>()->Delegate = *this;
    animator = GetComponent<Motor::Animator>();
}

void PassCardHolder::TakeCard(CardView& card) {
    HeldCard = card;
    CardLocation::BeginAnimationGroup();
    card.SetLocation(HeldLocation);
    CardLocation::EndAnimationGroup(Zarel::Ui::Join::WithLast);
    animator->SetBool("Closed", true);
}

void PassCardHolder::ReleaseCard(bool fireEvent) {
    animator->SetBool("Closed", false);
    if (fireEvent && HeldCard)
        CardReleased(*this, *HeldCard);
    HeldCard = nullptr;
}
