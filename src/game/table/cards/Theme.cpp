/*
 * Puts a card's object together from templates, and has their rasters made ready or let go. The
 * back and the shadow are warmed at each of the `WarmScales`, faces only at the scale of the place
 * they are going to. Building and warming both pick the face by `Card::Index`, and an index beyond
 * `CardFaceTemplates` throws from `at`.
 */
#include "game/table/cards/Theme.h"

#include "base/Reflection.h"
#include "engine/graphics/Warming.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "game/table/cards/CardView.h"

void Theme::Describe(Base::TypeBuilder<Theme>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("CardFaceTemplates", &Theme::CardFaceTemplates)
        .Field("CardBack", &Theme::CardBack)
        .Field("CardShadow", &Theme::CardShadow)
        .Field("WarmScales", &Theme::WarmScales);
}

// The object is named after the card and hangs under the root's object. It has no location yet;
// `GetCardView` gives it one, whose layout then hides one side.
Motor::SceneObject& Theme::BuildCardView(Card card, Motor::Transform& rootTransform) const {
    auto& object = Motor::SceneObject::Create(card.ToString(), rootTransform.Object());
    auto& view = object.AddComponent<CardView>();
    view.Card = card;
    view.Back = Motor::Instantiate(CardBack, object);
    view.Face = Motor::Instantiate(CardFaceTemplates.at(static_cast<std::size_t>(card.Index())), object);
    view.Shadow = Motor::Instantiate(CardShadow, object);
    return object;
}

void Theme::Warm() const {
    for (const float scale : WarmScales) {
        Motor::Warm(CardBack->Prototype(), scale);
        Motor::Warm(CardShadow->Prototype(), scale);
    }
}

bool Theme::WarmFaces(const CardList& cards, const Motor::Transform& destination) const {
    // Where the cards come to rest sets their size, and both the hand's fan and the trick turn them.
    const float scale = destination.WorldScale().y;
    bool warmed = true;
    // `Warm` stands to the left of `&&` so that it is called for each face. The other way round,
    // the first face that is not ready would keep the later ones from being asked for. An empty
    // list answers true.
    for (const Card card : cards)
        warmed = Motor::Warm(FaceOf(card).Prototype(), scale, Motor::Pose::Turned) && warmed;
    return warmed;
}

void Theme::LetGoOfFaces(const CardList& cards) const {
    for (const Card card : cards)
        Motor::LetGo(FaceOf(card).Prototype());
}

Motor::Template& Theme::FaceOf(Card card) const {
    return *CardFaceTemplates.at(static_cast<std::size_t>(card.Index()));
}
