/*
 * Registers the canvas components and their enums for reflection, so that templates and the
 * console can reach their fields by name. A component's Describe usually passes its builder
 * through Element for the common settings and then adds its fields one after another. The names
 * are strings beside the member pointers, so renaming a member in C++ leaves the registered name
 * as it was, and a new member stays unknown here until it is added.
 */
#include "base/Reflection.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasRawImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Shadow.h"

namespace Motor {
namespace {

using enum Base::Audience;

// The settings shared by the components that can be created from templates. `Parent` comes first
// and has a default, so a caller can write `Element<Graphic>(type)` and leave `T` to be deduced.
// The builder is returned for chaining fields.
template <class Parent = Component, class T>
Base::TypeBuilder<T>& Element(Base::TypeBuilder<T>& type) {
    return type.template Extends<Parent>().Constructible(Templates).For(Templates | Console);
}

}  // namespace

// The names carry no values, so they are listed in the order in which the enum declares them. An
// enumerator inserted there needs its name at the same position here.
void Describe(Base::TypeBuilder<FillMethod>& type) {
    type.Enumerators({"Horizontal", "Vertical", "Radial"});
}

void Describe(Base::TypeBuilder<HorizontalOverflow>& type) {
    type.Enumerators({"Wrap", "Overflow"});
}

void Describe(Base::TypeBuilder<VerticalOverflow>& type) {
    type.Enumerators({"Truncate", "Overflow"});
}

void Canvas::Describe(Base::TypeBuilder<Canvas>& type) {
    Element(type).Field("SortingOrder", &Canvas::SortingOrder);
}

void CanvasGroup::Describe(Base::TypeBuilder<CanvasGroup>& type) {
    Element(type).Field("Alpha", &CanvasGroup::Alpha);
}

void CanvasRenderer::Describe(Base::TypeBuilder<CanvasRenderer>& type) {
    Element(type).Field("Alpha", &CanvasRenderer::Alpha);
}

void EventSystem::Describe(Base::TypeBuilder<EventSystem>& type) {
    Element(type);
}

// ScreenRect calculates from these fields on every call, so a newly written value takes effect
// without any notification.
void RectTransform::Describe(Base::TypeBuilder<RectTransform>& type) {
    Element(type)
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot)
        .Field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .Field("SizeDelta", &RectTransform::SizeDelta);
}

// Does without Element because the class is abstract and cannot be constructed. Types that name it
// as their parent build on its `Color`.
void Graphic::Describe(Base::TypeBuilder<Graphic>& type) {
    type.Extends<Component>().For(Templates | Console).Field("Color", &Graphic::Color);
}

// The fill amount is private and goes through its setter, so a value from outside is clamped too.
// The order of the chain matters: the second `For` stands after the fields meant for templates and
// before the one that is not.
void CanvasImage::Describe(Base::TypeBuilder<CanvasImage>& type) {
    Element<Graphic>(type)
        .Field("Sprite", &CanvasImage::Sprite)
        .Field("PreserveAspect", &CanvasImage::PreserveAspect)
        .Field("FillMethod", &CanvasImage::FillMethod)
        .Property("FillAmount", &CanvasImage::FillAmount, &CanvasImage::SetFillAmount)
        .For(Console)  // The program sets it for a while, so no file does.
        .Field("OverrideSprite", &CanvasImage::OverrideSprite);
}

void CanvasRawImage::Describe(Base::TypeBuilder<CanvasRawImage>& type) {
    Element<Graphic>(type).Field("Texture", &CanvasRawImage::Texture);
}

// Draw and PreferredSize set up the layout from these fields each time, so changing one needs no
// rebuilding step.
void CanvasText::Describe(Base::TypeBuilder<CanvasText>& type) {
    Element<Graphic>(type)
        .Field("Text", &CanvasText::Text)
        .Field("Font", &CanvasText::Font)
        .Field("FontSize", &CanvasText::FontSize)
        .Field("FontStyle", &CanvasText::FontStyle)
        .Field("LineSpacing", &CanvasText::LineSpacing)
        .Field("Alignment", &CanvasText::Alignment)
        .Field("HorizontalOverflow", &CanvasText::HorizontalOverflow)
        .Field("VerticalOverflow", &CanvasText::VerticalOverflow);
}

// The sizes default to -1, which the layout group reads as not given. A 0 is a real request and
// overrides the graphic's size.
void LayoutElement::Describe(Base::TypeBuilder<LayoutElement>& type) {
    Element(type)
        .Field("IgnoreLayout", &LayoutElement::IgnoreLayout)
        .Field("MinWidth", &LayoutElement::MinWidth)
        .Field("MinHeight", &LayoutElement::MinHeight)
        .Field("PreferredWidth", &LayoutElement::PreferredWidth)
        .Field("PreferredHeight", &LayoutElement::PreferredHeight)
        .Field("FlexibleWidth", &LayoutElement::FlexibleWidth)
        .Field("FlexibleHeight", &LayoutElement::FlexibleHeight);
}

// The two expand switches belong to their axis whatever `Vertical` says: in a column,
// `ExpandWidth` stretches the children across it.
void LayoutGroup::Describe(Base::TypeBuilder<LayoutGroup>& type) {
    Element(type)
        .Field("Vertical", &LayoutGroup::Vertical)
        .Field("ExpandWidth", &LayoutGroup::ExpandWidth)
        .Field("ExpandHeight", &LayoutGroup::ExpandHeight)
        .Field("Spacing", &LayoutGroup::Spacing)
        .Field("ChildAlignment", &LayoutGroup::ChildAlignment)
        .Field("LeftPadding", &LayoutGroup::LeftPadding)
        .Field("RightPadding", &LayoutGroup::RightPadding)
        .Field("TopPadding", &LayoutGroup::TopPadding)
        .Field("BottomPadding", &LayoutGroup::BottomPadding);
}

void Shadow::Describe(Base::TypeBuilder<Shadow>& type) {
    Element(type)
        .Field("EffectColor", &Shadow::EffectColor)
        .Field("EffectDistance", &Shadow::EffectDistance)
        .Field("UseGraphicAlpha", &Shadow::UseGraphicAlpha);
}

// Has no fields of its own: it uses those of Shadow and differs only in the offsets it derives
// from them.
void Outline::Describe(Base::TypeBuilder<Outline>& type) {
    Element<Shadow>(type);
}

}  // namespace Motor
