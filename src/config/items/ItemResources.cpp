/*
 * Keeps an item's icon in one slot of the asset storage it inherits, and lets templates set it
 * under the name "Icon".
 */
#include "config/items/ItemResources.h"

#include "base/Reflection.h"
#include "engine/graphics/Sprite.h"

namespace Zarel::Config {

void ItemResources::Describe(Base::TypeBuilder<ItemResources>& type) {
    using Base::Audience;
    type.Extends<ResourceScript>().Constructible(Audience::Templates);
    type.For(Audience::Templates | Audience::Console).Property("Icon", &ItemResources::Icon, &ItemResources::SetIcon);
}

// StoreItem takes assets of other kinds too, so the slot may hold something that is no sprite; the
// fetch then gives null.
std::shared_ptr<Motor::Sprite> ItemResources::Icon() const {
    return FetchItem<Motor::Sprite>(IconIndex);
}

void ItemResources::SetIcon(std::shared_ptr<Motor::Sprite> icon) {
    StoreItem(IconIndex, std::move(icon));
}

}  // namespace Zarel::Config
