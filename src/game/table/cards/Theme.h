#pragma once

#include "engine/scene/Component.h"
#include "game/rules/Card.h"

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

    /// Has the whole deck rasterised in the background. A theme does so when it starts; to be earlier still, call it on
    /// the one in the table's prototype.
    void Warm() const;

private:
    void Start() override { Warm(); }
};
