#pragma once

#include "base/Bytes.h"
#include "base/Reflection.h"

#include <cstdint>

namespace Zarel::Ondrel {

/// An app configuration as the backend sends it: still enciphered.
struct AppConfig {
    static constexpr std::int64_t NoID = -1;

    static void Describe(Base::TypeBuilder<AppConfig>& type) { type.Named("Zarel.Ondrel.AppConfig"); }

    std::int64_t appConfigID = NoID;
    Base::Bytes appConfigData;

    bool operator==(const AppConfig&) const = default;
};

}  // namespace Zarel::Ondrel
