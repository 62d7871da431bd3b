/*
 * Tells the reflection system which names text styles, fonts and text meshes go by, and which
 * audiences may use a text mesh's fields.
 */
#include "base/Reflection.h"
#include "engine/text/TextMesh.h"

namespace Motor {

using enum Base::Audience;

void Describe(Base::TypeBuilder<FontStyle>& type) {
    // Only names are passed, so their order has to follow the enum: "BoldItalic" stands fourth, as
    // its value is 3.
    type.Enumerators({"Normal", "Bold", "Italic", "BoldItalic"});
}

void Describe(Base::TypeBuilder<TextAlignment>& type) {
    type.Enumerators({"Left", "Center", "Right"});
}

void Describe(Base::TypeBuilder<TextAnchor>& type) {
    type.Enumerators({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                      "LowerLeft", "LowerCenter", "LowerRight"});
}

void Font::Describe(Base::TypeBuilder<Font>& type) {
    type.Extends<Asset>();
}

void TextMesh::Describe(Base::TypeBuilder<TextMesh>& type) {
    type.Extends<MeshRenderer>().Constructible(Templates);
    // The fields are bound straight to the members, so a write runs no setter. TextMesh::Layout
    // notices a change when it next compares them.
    type.For(Templates | Console)
        .Field("Text", &TextMesh::Text)
        .Field("Font", &TextMesh::Font)
        .Field("FontSize", &TextMesh::FontSize)
        .Field("CharacterSize", &TextMesh::CharacterSize)
        .Field("FontStyle", &TextMesh::FontStyle)
        .Field("LineSpacing", &TextMesh::LineSpacing)
        .Field("Anchor", &TextMesh::Anchor)
        .Field("Alignment", &TextMesh::Alignment)
        .Field("Color", &TextMesh::Color);
}

}  // namespace Motor
