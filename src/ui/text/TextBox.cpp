/*
 * Fits a string into a box and shows it through a text mesh. Setters that go through Change only
 * mark the layout dirty, and LateUpdate or a size query then runs UpdateLayout, which clears the
 * mark. UpdateLayout sets the mesh's font and place, measures the text in ems with a separate
 * layout object, and writes the fitted text and its squeeze to the mesh. Colour and scale factor
 * bypass the mark, and their setters write to the mesh at once.
 */
#include "ui/text/TextBox.h"

#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "base/Services.h"
#include "base/text/Utf.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextMesh.h"
#include "ui/text/TextFitting.h"

#include <algorithm>
#include <map>

namespace Zarel::Ui {
namespace {

constexpr float MeshFontSizeFactor = 4;
constexpr float MeshCharacterSize = 0.1f;
constexpr float EmPerFontSize = 0.04f;

/// By font and style, for all text boxes: what a character measures depends on nothing else.
class CharacterWidthsOfFonts {
public:
    // Makes an empty table on first use. The reference stays valid as other fonts are added, since
    // a map does not move its entries.
    CharacterWidths& Of(const Motor::TextLayout::Settings& settings) { return fonts[{settings.Font, settings.Style}]; }

private:
    std::map<std::pair<std::shared_ptr<Motor::Font>, Motor::FontStyle>, CharacterWidths> fonts;
};

}  // namespace

void Describe(Base::TypeBuilder<TextBox::VerticalAlignment>& type) {
    type.Enumerators({"Top", "Middle", "Bottom"});
}

void Describe(Base::TypeBuilder<TextBox::HorizontalAlignment>& type) {
    type.Enumerators({"Left", "Center", "Right"});
}

void TextBox::Describe(Base::TypeBuilder<TextBox>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Property("Text", &TextBox::Text, &TextBox::SetText)
        .Property("Font", &TextBox::Font, &TextBox::SetFont)
        .Property("FontSize", &TextBox::FontSize, &TextBox::SetFontSize)
        .Property("FontStyle", &TextBox::FontStyle, &TextBox::SetFontStyle)
        .Property("Size", &TextBox::Size, &TextBox::SetSize)
        .Property("Anchor", &TextBox::Anchor, &TextBox::SetAnchor)
        .Property("VerticalAlign", &TextBox::VerticalAlign, &TextBox::SetVerticalAlign)
        .Property("HorizontalAlign", &TextBox::HorizontalAlign, &TextBox::SetHorizontalAlign)
        .Property("Wrap", &TextBox::Wrap, &TextBox::SetWrap)
        .Property("MinSquish", &TextBox::MinSquish, &TextBox::SetMinSquish)
        // The setters of these two would add an object to a tree that is still being built.
        .Field("ScaleFactor", &TextBox::scaleFactor)
        .Field("Color", &TextBox::color);
}

// Does not mark the layout dirty, because ApplyFont balances font size against character size.
void TextBox::SetScaleFactor(float value) {
    scaleFactor = value;
    ApplyFont(FindOrCreateTextMesh());
}

void TextBox::Resize(Motor::Vector2 deltaSize, Motor::Vector2 /*deltaPosition*/) {
    // A resize that changes only the position, or nothing, causes no new layout.
    if (!Motor::Approximately(deltaSize, Motor::Vector2()))
        SetSize(size + deltaSize);
}

void TextBox::SetColor(Motor::Color value) {
    color = value;
    FindOrCreateTextMesh().Color = color;
}

void TextBox::UpdateForEditor() {
    if (!font)
        font = FindOrCreateTextMesh().Font;
    SetColor(color);
    UpdateLayout();
}

void TextBox::AlignToChildForEditor() {
    const Motor::Transform& child = FindOrCreateTextMesh().GetTransform();
    // Read before the layout, because Align overwrites the child's position.
    const Motor::Vector3 before = child.LocalPosition();
    UpdateLayout();
    GetTransform().SetPosition(GetTransform().Position() + before - child.LocalPosition());
}

void TextBox::LateUpdate() {
    if (layoutDirty)
        UpdateLayout();
    // Repeated on each update because the reflected Color field is written without its setter.
    SetColor(color);
}

Motor::TextMesh& TextBox::FindOrCreateTextMesh() {
    // Inactive children count, so that a hidden mesh is adopted and not doubled.
    if (!textMesh)
        textMesh = Object().GetComponentInChildren<Motor::TextMesh>(Motor::Inactive::Include);
    if (!textMesh) {
        Motor::SceneObject& child = Motor::SceneObject::Create("TextBox Text Mesh Renderer", Object());
        child.SetLayer(Object().Layer());
        textMesh = child.AddComponent<Motor::TextMesh>();
        textMesh->Color = color;
        ApplyFont(*textMesh);
    }
    return *textMesh;
}

Motor::Vector2 TextBox::TextSize() {
    // Brings the mesh up to date with settings made earlier in the frame. LateUpdate then has no
    // layout left to do unless something changes again.
    if (layoutDirty)
        UpdateLayout();
    return FindOrCreateTextMesh().Bounds().Size;
}

void TextBox::ApplyFont(Motor::TextMesh& mesh) const {
    if (font)
        mesh.Font = font;
    // The scale factor cancels out of the product of the two sizes, apart from truncation. At font
    // size 24, a factor of 1 gives 96 and 0.1, and a factor of 2 gives 192 and 0.05: 9.6 both
    // times. A factor of 0 gives 0 for both, without dividing.
    mesh.FontSize = Base::TruncateSaturating(scaleFactor * static_cast<float>(fontSize) * MeshFontSizeFactor);
    mesh.CharacterSize = scaleFactor > 0 ? MeshCharacterSize / scaleFactor : 0;
    mesh.FontStyle = fontStyle;
}

void TextBox::Align(Motor::TextMesh& mesh) const {
    const auto row = static_cast<unsigned>(verticalAlignment);
    const auto column = static_cast<unsigned>(horizontalAlignment);
    // Unsigned values turn a negative enumerator into a large one, so this one test catches both
    // ends. The anchor counts three columns to a row: Middle and Right give 1 * 3 + 2 = 5.
    const bool known = row < 3 && column < 3;
    mesh.Anchor = known ? static_cast<Motor::TextAnchor>(row * 3 + column) : Motor::TextAnchor::UpperLeft;

    // The spacing also lengthens or shortens the last line, below its letters. This takes that out again.
    const float lift =
        (1 - mesh.LineSpacing) * static_cast<float>(fontSize) * EmPerFontSize * Motor::TextLayout::LineHeight;
    const Motor::Vector2 fractions = Motor::FractionsOf(mesh.Anchor);
    // Maps fractions of 0, 0.5 and 1 to -1, 0 and 1, so the anchor has no effect on centred text.
    // With an anchor of 0.5 and a width of 4, the edges lie at -2 and 2.
    const Motor::Vector2 edge = (2.0f * fractions - 1.0f) * anchor * size;
    mesh.GetTransform().SetLocalPosition({edge.x, edge.y + lift * (1 - fractions.y), 0});
}

/// The box's width in the mesh's ems. The world plays no part, so that a box can be laid out while it is turned, or
/// shrunk to nothing.
float TextBox::WidthFor(const Motor::TextMesh& mesh) const {
    // The walk starts at the mesh's parent, so the mesh's own scale, which UpdateLayout uses for
    // the squeeze, is not multiplied in here. An em of 0.96 in a box 4 wide gives about 4.17 ems;
    // a scale of 0.5 on an object in between makes that 8.33. Absolute values keep a mirrored
    // object from turning the width negative.
    float em = mesh.Em();
    for (auto between = mesh.Object().Parent(); between && !Object().IsWithin(*between); between = between->Parent())
        em *= std::abs(between->GetTransform().LocalScale().x);
    return std::max(0.0f, size.x / em);
}

void TextBox::UpdateLayout() {
    Motor::TextMesh& mesh = FindOrCreateTextMesh();
    // Must come first: the ruler's settings and the em are read back from the mesh, which keeps
    // its own font if the box has none.
    ApplyFont(mesh);
    Align(mesh);

    Motor::TextLayout probe;
    const Motor::TextLayout::Settings settings{mesh.Font, mesh.FontStyle};
    const TextRuler ruler = [&probe, &settings](auto candidate) {
        probe.Set(Base::ToUtf8(candidate), settings);
        return probe.Size().x;
    };
    const std::u16string units = Base::ToUtf16(text);
    const float width = WidthFor(mesh);
    auto& characters = Base::Services::Get<CharacterWidthsOfFonts>().Of(settings);
    // Wrapped text keeps a squeeze of 1; `minSquish` matters only for a single line.
    const FittedLine fitted =
        wrap ? FittedLine{WrapText(units, width, ruler, &characters)} : FitSingleLine(units, width, minSquish, ruler);
    mesh.Text = Base::ToUtf8(fitted.Text);
    // The mesh sets its text here once for the frame. If a line came out too wide, each is measured in full.
    constexpr float Rounding = 1e-4f;
    // An em of 0 skips the check, which would otherwise divide by it. The second pass gets no
    // character widths, so it does not depend on sums that ignore kerning.
    if (wrap && mesh.Em() > 0 && mesh.LocalBounds().Size.x / mesh.Em() > width + Rounding)
        mesh.Text = Base::ToUtf8(WrapText(units, width, ruler));
    // Set for wrapped text too, which clears a squeeze left by an earlier single line.
    mesh.GetTransform().SetLocalScale({fitted.Squish, 1, 1});
    layoutDirty = false;
}

}  // namespace Zarel::Ui
