#include "ui/controls/NinePointButton.h"

#include "base/Reflection.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/sprites/NinePoint.h"
#include "ui/text/TextBox.h"

namespace Zarel::Ui {
namespace {

using Base::Audience;

void Tint(const Motor::SceneObject& object, Motor::Color color) {
    if (const auto sprite = object.GetComponent<Motor::SpriteRenderer>())
        sprite->Color = color;
    else if (const auto text = object.GetComponent<TextBox>())
        text->SetColor(color);
    else if (const auto slices = object.GetComponent<NinePoint>())
        slices->SetColor(color);
}

}  // namespace

void NinePointButton::StateProperties::Describe(Base::TypeBuilder<StateProperties>& type) {
    type.Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Image", &StateProperties::Image)
        .Field("TextOrIconColor", &StateProperties::TextOrIconColor)
        .Field("TextOrIconOffsetAsPercent", &StateProperties::TextOrIconOffsetAsPercent);
}

void NinePointButton::Describe(Base::TypeBuilder<NinePointButton>& type) {
    type.Extends<Button>().Constructible(Audience::Templates);
    type.Message("OnControlStateChanged", &NinePointButton::Redraw);
    type.For(Audience::Templates | Audience::Console)
        .Field("ModificationTarget", &NinePointButton::ModificationTarget)
        .Field("UpProperties", &NinePointButton::up)
        .Field("DownProperties", &NinePointButton::down)
        .Field("SelectedProperties", &NinePointButton::selected)
        .Field("DisabledProperties", &NinePointButton::disabled)
        .Field("DownSelectedProperties", &NinePointButton::downSelected)
        .Field("DisabledSelectedProperties", &NinePointButton::disabledSelected);
}

const NinePointButton::StateProperties& NinePointButton::GetStateProperties(ControlState forState) const {
    for (const ControlState bit : {ControlState::Selected, ControlState::Down, ControlState::Disabled})
        if (!Stored(forState).Image)
            forState = Without(forState, bit);
    return Stored(forState);
}

void NinePointButton::SetStateProperties(ControlState forState, StateProperties properties) {
    if (const Record record = RecordFor(forState))
        this->*record = std::move(properties);
    else
        Motor::Log::Warning(std::string("Setting properties for state ") +
                            (Has(forState, ControlState::Selected) ? "Down, Selected, Disabled" : "Down, Disabled") +
                            " is not currently supported.");
    Redraw();
}

void NinePointButton::SetImage(ControlState forState, std::shared_ptr<Motor::Sprite> image) {
    StateProperties properties = Stored(forState);
    properties.Image = std::move(image);
    SetStateProperties(forState, std::move(properties));
}

NinePointButton::Record NinePointButton::RecordFor(ControlState forState) {
    const bool isSelected = Has(forState, ControlState::Selected);
    if (Has(forState, ControlState::Down | ControlState::Disabled))
        return nullptr;
    if (Has(forState, ControlState::Down))
        return isSelected ? &NinePointButton::downSelected : &NinePointButton::down;
    if (Has(forState, ControlState::Disabled))
        return isSelected ? &NinePointButton::disabledSelected : &NinePointButton::disabled;
    return isSelected ? &NinePointButton::selected : &NinePointButton::up;
}

void NinePointButton::OnCreate() {
    if (ModificationTarget)
        textOrIcon = ModificationTarget;
    else if (const auto text = Object().GetComponentInChildren<TextBox>())
        textOrIcon = text->Object();
    else if (const auto icon = Object().GetComponentInChildren<Motor::SpriteRenderer>())
        textOrIcon = icon->Object();

    if (textOrIcon)
        startTextOrIconY = textOrIcon->GetTransform().LocalPosition().y;
}

void NinePointButton::Start() {
    heightAtStart = GetComponent<SizeBehavior>()->Size().y;
}

const NinePointButton::StateProperties& NinePointButton::Stored(ControlState forState) const {
    const Record record = RecordFor(forState);
    return record ? this->*record : up;
}

void NinePointButton::Store(StateProperties& record, StateProperties value) {
    record = std::move(value);
    Redraw();
}

void NinePointButton::Redraw() {
    const StateProperties& look = GetStateProperties(State());
    GetComponent<NinePoint>()->SetSprite(look.Image);
    if (!textOrIcon)
        return;

    Motor::Vector3 position = textOrIcon->GetTransform().LocalPosition();
    position.y = startTextOrIconY - look.TextOrIconOffsetAsPercent * heightAtStart;
    textOrIcon->GetTransform().SetLocalPosition(position);
    Tint(*textOrIcon, look.TextOrIconColor);
}

}  // namespace Zarel::Ui
