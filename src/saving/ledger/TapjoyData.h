#pragma once

#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving {

/// What the offer wall has awarded on one device.
class TapjoyData : public ReflectionSerializable {
public:
    static void Describe(Base::TypeBuilder<TapjoyData>& type);

    int ZeroValue = 0;  ///< The offer wall's total that has been taken into account.
    int Earned = 0;     ///< How much of it was credited to this game.

    bool operator==(const TapjoyData& other) const { return ZeroValue == other.ZeroValue && Earned == other.Earned; }
    std::string ToString() const;
};

}  // namespace Zarel::Saving

template <>
struct std::hash<Zarel::Saving::TapjoyData> {
    std::size_t operator()(const Zarel::Saving::TapjoyData& data) const {
        return std::hash<int>()(data.ZeroValue) ^ std::hash<int>()(data.Earned);
    }
};
