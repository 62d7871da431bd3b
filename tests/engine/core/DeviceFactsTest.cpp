#include "engine/core/DeviceFacts.h"

#include <gmock/gmock.h>

#include <map>

namespace Motor {
namespace {

TEST(DeviceFacts, TheLanguageIsTheFirstLocaleVariableThatIsSetInTheOrderPosixGives) {
    using Environment = std::map<std::string, std::string>;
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

}  // namespace
}  // namespace Motor
