#pragma once

#include "engine/resources/Asset.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Zarel::Config {

/// A component that holds assets in numbered slots.
class ResourceScript : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<ResourceScript>& type);

    void StoreItem(std::size_t index, std::shared_ptr<Motor::Asset> value);

    /// Null unless that slot exists and holds a T.
    template <class T>
    std::shared_ptr<T> FetchItem(std::size_t index) const {
        return index < storage.size() ? std::dynamic_pointer_cast<T>(storage[index]) : nullptr;
    }

private:
    std::vector<std::shared_ptr<Motor::Asset>> storage;
};

}  // namespace Zarel::Config
