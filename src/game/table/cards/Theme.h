#pragma once

#include "engine/scene/Component.h"
#include "game/rules/Card.h"
#include "game/rules/CardList.h"

#include <memory>
#include <vector>

namespace Motor {
class Template;
}

/// The artwork of the cards. It sits beside the `CardController`.
class Theme final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Theme>& type);

    std::vector<std::shared_ptr<Motor::Template>> CardFaceTemplates;  ///< By `Card::Index`.
    std::shared_ptr<Motor::Template> CardBack;
    std::shared_ptr<Motor::Template> CardShadow;
    std::vector<float> WarmScales{1};  ///< The world scales at which cards come to rest.

    /// A new object with a `CardView`, both sides showing.
    Motor::SceneObject& BuildCardView(Card card, Motor::Transform& rootTransform) const;

    /// Has the back and the shadow rasterised in the background. A theme does so when it starts; to be earlier still,
    /// call it on the one in the table's prototype.
    void Warm() const;
    /// The same for the faces of cards that are about to be turned up where they come to rest, at `destination`: one
    /// that appears without a raster holds its frame up until it has one. A face is warmed only once it is known to be
    /// coming, so that the deck's faces are not all held at once. True once all of them are drawn.
    bool WarmFaces(const CardList& cards, const Motor::Transform& destination) const;
    /// Lets go of the rasters of the faces of cards that are gone from the table until the next deal.
    void LetGoOfFaces(const CardList& cards) const;

private:
    void Start() override { Warm(); }
    Motor::Template& FaceOf(Card card) const;
};
