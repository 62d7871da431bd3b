#include "backend/Ondrel.h"

#include "base/io/MemoryStream.h"
#include "engine/preferences/Preferences.h"
#include "platform/Settings.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

TEST(Ondrel, LogsWhatItsLevelAllows) {
    Testing::World world;
    const auto count = [&world](std::string_view text) {
        return std::ranges::count_if(world.Messages(),
                                     [text](const std::string& line) { return line.find(text) != line.npos; });
    };
    for (const Ondrel::LogLevel level :
         {Ondrel::LogLevel::Verbose, Ondrel::LogLevel::Warning, Ondrel::LogLevel::Error, Ondrel::LogLevel::Silent}) {
        Ondrel::SetDebugMessageLevel(level);
        Ondrel::LogVerbose("verbose line");
        Ondrel::LogWarning("warning line");
        Ondrel::LogError("error line");
    }
    EXPECT_EQ(count("verbose line"), 1);
    EXPECT_EQ(count("warning line"), 2);
    EXPECT_EQ(count("error line"), 3);
    world.TakeErrors();
}

TEST(Ondrel, ChoosesTheTestHostByPreferenceAndWritesAHeaderWithoutAClient) {
    Testing::World world;
    Platform::Settings& settings = Platform::Settings::Instance();
    EXPECT_EQ(Ondrel::HostName(), "") << "as shipped";
    settings.Set("backendHost", "live.example");
    settings.Set("backendTestHost", "test.example:8443");
    EXPECT_EQ(Ondrel::HostName(), "live.example");
    Motor::Preferences::SetInt(Ondrel::TestHostKey, 1);
    EXPECT_EQ(Ondrel::HostName(), "test.example:8443");

    Base::MemoryStream header;
    Ondrel::WriteOndrelHeader(header);
    EXPECT_EQ(header.Data(), (Base::Bytes{5, 0, 0, 0}));
}

}  // namespace
}  // namespace Zarel::Ondrel
