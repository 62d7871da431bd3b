#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Arrays as they cross to and from a plug-in written in C: pointers up to a null one, each to a zero-terminated UTF-16
/// text. Every block comes from `malloc`. A null array stands for none. Any thread.
namespace Zarel::Util::NativeUtil {

/// The name under which the app's own native code is bound.
inline constexpr std::string_view DllName = "__Internal";

std::size_t CountArrayElements(const void* const* array);

/// Frees the texts and the array.
std::optional<std::vector<std::string>> ToStringArray(void** array);

/// Frees the array, but not what it points to.
std::optional<std::vector<void*>> ToIntPtrArray(void** array);

/// The caller owns the result. A missing text raises `ArgumentError`, since it would end the array.
[[nodiscard]] void** StringArrayToIntPtr(const std::optional<std::vector<std::optional<std::string>>>& strings);

void FreeStringArray(void** array);

}  // namespace Zarel::Util::NativeUtil
