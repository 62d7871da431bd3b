#pragma once

#include <memory>

namespace Motor {
class Sprite;
}

namespace Zarel::Util {

/// A component that holds an item's pictures.
class IItemResources {
public:
    /// May be null.
    virtual std::shared_ptr<Motor::Sprite> Icon() const = 0;

protected:
    ~IItemResources() = default;
};

}  // namespace Zarel::Util
