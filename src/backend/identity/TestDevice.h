#pragma once

#include <string>
#include <string_view>

/// Whether this is a tester's device, which unlocks the design console and its cheats. A device becomes one for good
/// when it is launched with the testers' access code.
namespace Zarel::Ondrel::TestDevice {

inline constexpr std::string_view EnableCheatsAction = "com.brisvalesoftware.GRAVELCART";
inline constexpr std::string_view CheatEnableCodeExtra = "com.brisvalesoftware.GRAVELCART_CODE";
inline constexpr std::string_view TestDevicePrefKey = "isATestDevice";

/// The `CalculateMd5Hash` of the access code: the setting of this name. It ships empty, and then no code matches.
const std::string& CheatEnableCodeHashValue();

/// Decided once in a run. Main thread only.
bool IsTestDevice();

/// 32 upper-case hexadecimal digits.
std::string CalculateMd5Hash(std::string_view text);

}  // namespace Zarel::Ondrel::TestDevice
