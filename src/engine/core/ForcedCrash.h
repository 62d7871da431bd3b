#pragma once

#include <array>
#include <string_view>

namespace Motor {

/// The ways in which a tester can make the process end abnormally, to see what the crash reports make of each.
enum class ForcedCrashCategory { Abort, SegmentationFault, IllegalInstruction, Terminate };

inline constexpr std::array ForcedCrashCategories{ForcedCrashCategory::Abort, ForcedCrashCategory::SegmentationFault,
                                                  ForcedCrashCategory::IllegalInstruction,
                                                  ForcedCrashCategory::Terminate};

std::string_view NameOf(ForcedCrashCategory category);

/// Ends the process at once, by the signal or call that the category names; nothing is cleaned up.
[[noreturn]] void ForceCrash(ForcedCrashCategory category);

}  // namespace Motor
