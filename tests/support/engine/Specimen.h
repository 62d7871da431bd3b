/*
 * Offers a component whose fields cover numbers, text, an enumeration, references, lists and
 * assets, for trying out how templates fill them in. Describe makes the fields known by name, and
 * OnCreate notes a count at the moment of creation, which shows whether the values were already
 * there.
 */
#pragma once

#include "base/Reflection.h"
#include "engine/core/Color.h"
#include "engine/resources/Template.h"
#include "engine/resources/TextAsset.h"

namespace Testing {

// Each value is a bit of its own, so a sum names one set of edges: 5 can only be Left and Top.
enum class Edge { Left = 1, Right = 2, Top = 4 };

inline void Describe(Base::TypeBuilder<Edge>& type) {
    type.Enumerator("Left", Edge::Left).Enumerator("Right", Edge::Right).Enumerator("Top", Edge::Top);
}

/// A component with a field of each kind that templates can set.
class Specimen : public Motor::Component {
public:
    // CountAtCreate stands under the console's audience, apart from the fields for templates,
    // because it is a result and not an input.
    static void Describe(Base::TypeBuilder<Specimen>& type) {
        type.Extends<Component>()
            .Constructible(Base::Audience::Templates)
            .For(Base::Audience::Templates)
            .Field("Count", &Specimen::Count)
            .Field("Text", &Specimen::Text)
            .Field("Edges", &Specimen::Edges)
            .Field("Size", &Specimen::Size)
            .Field("Tint", &Specimen::Tint)
            .Field("Peer", &Specimen::Peer)
            .Field("Objects", &Specimen::Objects)
            .Field("Notes", &Specimen::Notes)
            .Field("Row", &Specimen::Row)
            .For(Base::Audience::Console)
            .Field("CountAtCreate", &Specimen::CountAtCreate);
    }

    int Count = 0;
    std::string Text;
    Edge Edges = Edge::Left;
    Motor::Vector2 Size{1, 1};
    Motor::Color Tint;
    Motor::Ref<Specimen> Peer;
    std::vector<Motor::Ref<Motor::SceneObject>> Objects;
    std::shared_ptr<Motor::TextAsset> Notes;
    std::shared_ptr<Motor::Template> Row;

    // The -1 tells a component that was not created yet from one created with a Count of 0.
    int CountAtCreate = -1;  ///< The peer's, if there is one.

private:
    // With a peer whose Count is 7 this notes 7, provided that the peer's fields were set before
    // this call. Without a peer it notes the component's own Count.
    void OnCreate() override { CountAtCreate = Peer ? Peer->Count : Count; }
};

}  // namespace Testing
