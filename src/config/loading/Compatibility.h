#pragma once

#include "base/Variant.h"

#include <string_view>

/// The rules by which a configuration file, or any dictionary in it, excludes platforms and versions of the app.
namespace Zarel::Config::Compatibility {

inline constexpr std::string_view Key = "compatibility";
inline constexpr char MyPlatform = 'a';

/// "1.2.3" gives 10203. A part that is missing or no number counts as 0.
int ParseAppVersionNumber(std::string_view versionString);

/// Whether this app passes a rule of the form "letters:min-max", of which every part is optional. The letters are the
/// platforms that fail it, and a lone number is the maximum.
bool CheckCompatibility(std::string_view compatibility);

/// Whether the dictionary has no rule or this app passes it.
bool IsCompatible(const Base::Dictionary& dict);

/// Removes, at any depth, the dictionaries whose rule fails. A tree beyond the depth limit, such as one that contains
/// itself, raises `FormatError`.
void RemoveIncompatibleDictionaries(Base::Dictionary& root);

}  // namespace Zarel::Config::Compatibility
