/*
 * Stores assets by slot number, growing the storage when a slot lies beyond its end.
 */
#include "config/items/ResourceScript.h"

#include "base/Reflection.h"

namespace Zarel::Config {

void ResourceScript::Describe(Base::TypeBuilder<ResourceScript>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void ResourceScript::StoreItem(std::size_t index, std::shared_ptr<Motor::Asset> value) {
    // Slots skipped over are null: storing at 2 in empty storage makes three slots, with 0 and 1
    // empty.
    if (index >= storage.size())
        storage.resize(index + 1);
    storage[index] = std::move(value);
}

}  // namespace Zarel::Config
