#pragma once

#include "config/items/ResourceScript.h"
#include "ui/configurable/IItemResources.h"

namespace Zarel::Config {

/// Sits on the root of an item's icon template.
class ItemResources : public ResourceScript, public Util::IItemResources {
public:
    static void Describe(Base::TypeBuilder<ItemResources>& type);

    static constexpr std::size_t IconIndex = 0;

    std::shared_ptr<Motor::Sprite> Icon() const override;
    void SetIcon(std::shared_ptr<Motor::Sprite> icon);
};

}  // namespace Zarel::Config
