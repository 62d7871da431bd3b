/*
 * Builds an avatar from the template below this object and fills in the table, the player and the
 * settings of the seat. The table and the player have to be set before the first game
 * notification, since the avatar's handlers use both.
 */
#include "game/table/AvatarCreator.h"

#include "base/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "game/players/Player.h"
#include "game/table/AvatarController.h"
#include "game/table/GameController.h"
#include "ui/text/TextBox.h"

void AvatarCreator::Describe(Base::TypeBuilder<AvatarCreator>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates)
        .Field("GameController", &AvatarCreator::GameController)
        .Field("AvatarTemplate", &AvatarCreator::AvatarTemplate)
        .Field("flipped", &AvatarCreator::flipped)
        .Field("HeartsAngleMin", &AvatarCreator::HeartsAngleMin)
        .Field("HeartsAngleMax", &AvatarCreator::HeartsAngleMax);
}

AvatarController& AvatarCreator::Create(Player& player) const {
    AvatarController& avatar = *Motor::Instantiate(AvatarTemplate, Object()).GetComponent<AvatarController>();
    // Puts the avatar exactly on this marker, whatever position the template holds.
    avatar.GetTransform().SetLocalPosition({});
    avatar.GameController = GameController;
    avatar.Player = player;
    avatar.Name->SetText(player.Name);
    // `Avatar` is an index into the template's images; one beyond the end raises
    // `std::out_of_range`.
    avatar.Avatar->Sprite = avatar.AvatarImages.at(player.Avatar);
    avatar.HeartsAngleMin = HeartsAngleMin;
    avatar.HeartsAngleMax = HeartsAngleMax;
    // Flipping negates the current positions, so it must happen just once per avatar; a second
    // call would undo it.
    if (flipped)
        avatar.Flip();
    return avatar;
}
