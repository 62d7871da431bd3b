#include "ui/controls/SpriteButton.h"

#include "base/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"

namespace Zarel::Ui {

void SpriteButton::Describe(Base::TypeBuilder<SpriteButton>& type) {
    using Base::Audience;
    type.Extends<Button>().Constructible(Audience::Templates);
    type.Message("OnControlStateChanged", &SpriteButton::OnControlStateChanged);
    type.For(Audience::Templates | Audience::Console)
        .Field("UpSprite", &SpriteButton::UpSprite)
        .Field("DownSprite", &SpriteButton::DownSprite)
        .Field("SelectedSprite", &SpriteButton::SelectedSprite)
        .Field("DisabledSprite", &SpriteButton::DisabledSprite)
        .Field("DownSelectedSprite", &SpriteButton::DownSelectedSprite)
        .Field("DisabledSelectedSprite", &SpriteButton::DisabledSelectedSprite);
}

void SpriteButton::OnControlStateChanged() {
    const auto renderer = GetComponent<Motor::SpriteRenderer>();
    if (const auto sprite = SpriteForState(); renderer && sprite)
        renderer->Sprite = sprite;
}

std::shared_ptr<Motor::Sprite> SpriteButton::SpriteForState() const {
    if (Down() && Disabled())
        return nullptr;
    if (Down())
        return Selected() ? DownSelectedSprite : DownSprite;
    if (Disabled())
        return Selected() ? DisabledSelectedSprite : DisabledSprite;
    return Selected() ? SelectedSprite : UpSprite;
}

}  // namespace Zarel::Ui
