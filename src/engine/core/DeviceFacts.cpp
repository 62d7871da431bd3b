#include "engine/core/DeviceFacts.h"

#include "base/Errors.h"
#include "base/io/Files.h"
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

/// A value as os-release writes it, in the shell's words: in double quotes, where a backslash keeps the next '$', '`',
/// '"' or '\' as it is; in single quotes, taken as it stands; or bare, where a backslash keeps any character. None if a
/// quote is left open.
std::optional<std::string> ShellValue(std::string_view text) {
    constexpr std::string_view EscapedInQuotes = "$`\"\\";
    std::string value;
    if (text.starts_with('\'')) {
        const std::size_t end = text.find('\'', 1);
        return end == text.npos ? std::nullopt : std::optional<std::string>(text.substr(1, end - 1));
    }
    const bool quoted = text.starts_with('"');
    for (std::size_t at = quoted ? 1 : 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted && c == '"')
            return value;
        if (c == '\\' && at + 1 < text.size() &&
            (!quoted || EscapedInQuotes.find(text[at + 1]) != EscapedInQuotes.npos))
            value += text[++at];
        else
            value += c;
    }
    return quoted ? std::nullopt : std::optional(value);
}

/// The value given to `key` last.
std::optional<std::string> OsReleaseValue(std::string_view osRelease, std::string_view key) {
    std::optional<std::string> found;
    for (const std::string& line : Base::Split(osRelease, '\n')) {
        const std::string_view assignment = Base::Trim(line);
        if (assignment.size() > key.size() && assignment.starts_with(key) && assignment[key.size()] == '=')
            if (std::optional<std::string> value = ShellValue(assignment.substr(key.size() + 1)))
                found = std::move(value);
    }
    return found;
}

/// The numbers and the dots between them that begin a release: "6.1.0" of "6.1.0-18-amd64".
std::string_view VersionAtStart(std::string_view release) {
    std::size_t end = 0;
    while (end < release.size() && Base::IsAsciiDigit(release[end])) {
        ++end;
        // A dot belongs to the version only with a digit after it.
        if (end + 1 < release.size() && release[end] == '.' && Base::IsAsciiDigit(release[end + 1]))
            ++end;
    }
    return release.substr(0, end);
}

/// The text of the first os-release file there is, or nothing.
std::string ReadOsRelease() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        try {
            if (const std::optional<Base::Bytes> contents = Base::ReadFileIfExists(path))
                return std::string(Base::AsText(*contents));
        } catch (const Base::IOError&) {
            // One that cannot be read is as good as none.
        }
    }
    return {};
}

}  // namespace

DeviceFacts DeviceFacts::OfThisMachine() {
    utsname system{};
    uname(&system);
    return {.Name = system.nodename,
            .Model = std::string("PC (") + system.machine + ")",
            .OperatingSystem = OperatingSystemFrom(ReadOsRelease(), system.sysname, system.release),
            .Language = LanguageFrom([](const char* name) { return std::getenv(name); })};
}

std::string DeviceFacts::LanguageFrom(const std::function<const char*(const char* name)>& variable) {
    // As POSIX orders them: the first that is set and not empty stands for the category, even if it names no language.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = variable(name); value && *value)
            return LanguageTag(value).value_or(std::string(DefaultLanguage));
    return std::string(DefaultLanguage);
}

std::string DeviceFacts::OperatingSystemFrom(std::string_view osRelease, std::string_view kernelName,
                                             std::string_view kernelRelease) {
    const std::optional<std::string> name = OsReleaseValue(osRelease, "NAME");
    const std::optional<std::string> versionId = OsReleaseValue(osRelease, "VERSION_ID");
    const std::string_view version = versionId ? VersionAtStart(*versionId) : std::string_view();
    if (name && !name->empty() && !version.empty())
        return *name + " " + std::string(version);
    const std::string_view kernelVersion = VersionAtStart(kernelRelease);
    std::string description(kernelName);
    if (!kernelVersion.empty())
        description.append(" ").append(kernelVersion);
    return description;
}

}  // namespace Motor
