/*
 * Start finds out which character is on show and collects that character's pictures; SetMood then
 * swaps the sprite by using the expression as an index into them.
 */
#include "game/table/Portrait.h"

#include "base/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Warming.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"

#include <algorithm>

void Describe(Base::TypeBuilder<Portrait::Expression>& type) {
    // The names must stay in the order of the enumerators.
    type.Enumerators({"Idle", "Blink", "Queen", "Jack"});
}

void Portrait::Describe(Base::TypeBuilder<Portrait>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console)
        .Field("Characters", &Portrait::Characters)
        .Property("Mood", &Portrait::Mood, &Portrait::SetMood);
}

void Portrait::Start() {
    const auto picture = [](const std::string& character, const char* name) {
        return Motor::Resources::Require<Motor::Sprite>(character + "/" + name);
    };
    const auto shown = GetComponent<Motor::SpriteRenderer>()->Sprite;
    // Compares pointers, not images, so a character is recognised only if the renderer holds the
    // very sprite that Resources returns for its idle picture.
    const auto character = std::ranges::find(Characters, shown, [&](const auto& one) { return picture(one, "idle"); });
    if (character == Characters.end())
        return;

    // In the order of Expression, as SetMood depends on it: Queen is 2, and pictures[2] is
    // "queen".
    for (const char* name : {"idle", "blink", "queen", "jack"}) {
        pictures.push_back(picture(*character, name));
        Motor::Warm(*pictures.back(), GetTransform().WorldScale().y);
    }
}

void Portrait::SetMood(Expression value) {
    mood = value;
    // While pictures is empty, as it stays for an unknown character, the mood is recorded but the
    // sprite is left alone.
    if (const auto index = static_cast<std::size_t>(mood); index < pictures.size())
        GetComponent<Motor::SpriteRenderer>()->Sprite = pictures[index];
}
