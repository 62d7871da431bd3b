#include "engine/core/DeviceFacts.h"

#include "base/text/Text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sys/utsname.h>

namespace Motor {
namespace {

constexpr std::string_view DefaultLanguage = "en";

/// The tag of a locale's language and territory: "fr-fr" of "fr_FR.UTF-8@euro". None where it names no language, as
/// "C" and "POSIX" do not.
std::optional<std::string> LanguageTag(std::string_view locale) {
    locale = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t split = locale.find('_');
    const std::string_view language = locale.substr(0, split);
    const std::string_view territory = split == locale.npos ? std::string_view() : locale.substr(split + 1);
    const auto isAlphanumeric = [](char c) { return Base::IsAsciiLetter(c) || Base::IsAsciiDigit(c); };
    if (language.size() < 2 || language.size() > 3 || !std::ranges::all_of(language, Base::IsAsciiLetter))
        return std::nullopt;
    if (split == locale.npos)
        return Base::ToLowerAscii(language);
    if (territory.size() < 2 || territory.size() > 3 || !std::ranges::all_of(territory, isAlphanumeric))
        return std::nullopt;
    return Base::ToLowerAscii(language) + "-" + Base::ToLowerAscii(territory);
}

}  // namespace

DeviceFacts DeviceFacts::OfThisMachine() {
    utsname system{};
    uname(&system);
    return {.Name = system.nodename,
            .Model = std::string("PC (") + system.machine + ")",
            .OperatingSystem = std::string(system.sysname) + " " + system.release,
            .Language = LanguageFrom([](const char* name) { return std::getenv(name); })};
}

std::string DeviceFacts::LanguageFrom(const std::function<const char*(const char* name)>& variable) {
    // As POSIX orders them: the first that is set and not empty stands for the category, even if it names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value)
            return LanguageTag(value).value_or(std::string(DefaultLanguage));
    return std::string(DefaultLanguage);
}

}  // namespace Motor
