/*
 * Checks two pure text functions through tables of input and expected result: one picks a language
 * from locale variables, the other describes the operating system from an os-release text and a
 * kernel release. Both take their input as arguments, so the results don't depend on the machine
 * that runs the tests.
 */
#include "engine/core/DeviceFacts.h"

#include <gmock/gmock.h>

#include <map>

namespace Motor {
namespace {

TEST(DeviceFacts, TheLanguageIsTheFirstLocaleVariableThatIsSetInTheOrderPosixGives) {
    using Environment = std::map<std::string, std::string>;
    // LC_ALL comes before LC_MESSAGES, and that before LANG. An empty value counts as unset, but
    // "C" is a real choice: it ends the search and gives "en" even when LANG is French. Encoding
    // and modifier are dropped, so "sr_RS@latin" becomes "sr-rs".
    const std::pair<Environment, std::string> cases[] = {
        {{}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr-fr"},
        {{{"LANG", "pt"}}, "pt"},
        {{{"LANG", "sr_RS@latin"}}, "sr-rs"},
        {{{"LANG", "es_419.UTF-8"}}, "es-419"},
        {{{"LANG", "C"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", ""}}, "en"},
        {{{"LANG", "/usr/share/i18n/locales/fr_FR"}}, "en"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_AT.UTF-8"}}, "de-at"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_AT"}, {"LC_ALL", "it_IT@euro"}}, "it-it"},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", ""}, {"LC_ALL", ""}}, "fr-fr"},
        {{{"LANG", "fr_FR"}, {"LC_ALL", "C"}}, "en"},
        {{{"LC_CTYPE", "fr_FR.UTF-8"}, {"LANGUAGE", "fr"}}, "en"},
    };
    for (const auto& [environment, language] : cases) {
        // Answers as getenv does: null for an unset variable, an empty string for one set to
        // nothing. The pointer belongs to the map's string, which outlives the call.
        const auto variable = [&](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
        std::string trace;
        for (const auto& [name, value] : environment)
            trace += name + "=" + value + " ";
        EXPECT_EQ(DeviceFacts::LanguageFrom(variable), language) << trace;
    }
}

TEST(DeviceFacts, TheSystemsDescriptionEndsInTheDistributionsVersionOrElseTheKernels) {
    constexpr std::string_view debian = R"file(PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"
NAME="Debian GNU/Linux"
VERSION_ID="12"
VERSION="12 (bookworm)"
VERSION_CODENAME=bookworm
ID=debian
)file";
    struct Case {
        std::string_view OsRelease;
        std::string_view KernelRelease;
        std::string_view Description;
    };
    // The distribution is used only with both a name and a version that starts with a digit, and
    // "9-stream" is cut to 9. Otherwise the kernel's leading numbers serve, so "6.-rc1" gives 6.
    // Quotes and escapes are undone as a shell would, an unclosed quote voids its line, and
    // VERSION_ID_LIKE must not pass for VERSION_ID.
    const Case cases[] = {
        {debian, "6.1.0-18-amd64", "Debian GNU/Linux 12"},
        {"NAME=Ubuntu\nVERSION_ID=22.04\n", "5.15.0-91-generic", "Ubuntu 22.04"},
        {"  NAME='Fedora Linux'  \n# VERSION_ID=1\nVERSION_ID='39'\n", "6.6.9-200.fc39.x86_64", "Fedora Linux 39"},
        {R"(NAME="Our \"Own\" \$ \\ \Linux")"
         "\nVERSION_ID=3.19.1\n",
         "6.6.14-0-lts", R"(Our "Own" $ \ \Linux 3.19.1)"},
        {"NAME=Stream\\ OS\nVERSION_ID=\"9-stream\"\n", "5.14.0-427.el9", "Stream OS 9"},
        {"NAME=\"Arch Linux\"\nBUILD_ID=rolling\n", "6.7.4-arch1-1", "Linux 6.7.4"},
        {"NAME=Distro\nVERSION_ID=rolling\nVERSION_ID_LIKE=2\n", "6.1.0-18-amd64", "Linux 6.1.0"},
        {"VERSION_ID=12\n", "6.1.0-18-amd64", "Linux 6.1.0"},
        {"NAME=\"Debian GNU/Linux\nVERSION_ID=\"12\"\n", "6.1.0-18-amd64", "Linux 6.1.0"},
        {"", "6.1.0-18-amd64", "Linux 6.1.0"},
        {"", "5.15.0", "Linux 5.15.0"},
        {"", "6.8", "Linux 6.8"},
        {"", "4.19.0+", "Linux 4.19.0"},
        {"", "6.-rc1", "Linux 6"},
        {"", "", "Linux"},
    };
    for (const auto& [osRelease, kernelRelease, description] : cases)
        EXPECT_EQ(DeviceFacts::OperatingSystemFrom(osRelease, "Linux", kernelRelease), description)
            << kernelRelease << "\n"
            << osRelease;
}

}  // namespace
}  // namespace Motor
