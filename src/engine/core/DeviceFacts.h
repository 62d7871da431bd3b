#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Motor {

/// What the program runs on.
struct DeviceFacts {
    std::string Name;
    std::string Model;
    /// The system's name, ending in its version: "Debian GNU/Linux 12".
    std::string OperatingSystem;
    /// The user's language as a tag in lower case, "fr-fr" or "fr", for choosing among texts in several languages.
    /// Numbers and dates print the same whatever it is.
    std::string Language = "en";

    /// Reads the environment, os-release and the kernel's name.
    static DeviceFacts OfThisMachine();

    /// The language of messages that POSIX's locale variables give, where `variable` gives a variable's value or null.
    /// The first of LC_ALL, LC_MESSAGES and LANG that is not empty decides: "fr_FR.UTF-8" gives "fr-fr". "C", "POSIX"
    /// and a value that names no language give "en", as does no value at all.
    static std::string LanguageFrom(const std::function<const char*(const char* name)>& variable);

    /// The distribution's NAME and VERSION_ID from the text of its os-release file, or else the kernel's name and the
    /// numbers that begin its release ("Linux 6.1.0" for "6.1.0-18-amd64"). Either way the last word is a version,
    /// not a build's tag.
    static std::string OperatingSystemFrom(std::string_view osRelease, std::string_view kernelName,
                                           std::string_view kernelRelease);
};

}  // namespace Motor
