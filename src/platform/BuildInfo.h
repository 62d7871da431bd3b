#pragma once

#include "base/time/DateTime.h"

#include <string_view>

/// What identifies this build.
namespace BuildInfo {

inline constexpr int BuildNumber = 574;
inline constexpr std::string_view BuildName = "google";  ///< The flavour, as the backend knows it.
inline constexpr bool Beta = false;
inline constexpr std::string_view BuildComputer = "release-builder";

inline Base::DateTime BuildDate() {
    return Base::DateTime(2024, 6, 20, 22, 39, 19) + Base::TimeSpan(3'066'100);
}

}  // namespace BuildInfo
