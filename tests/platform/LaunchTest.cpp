/*
 * Checks how command line words become launch options and how JSON settings files are laid over
 * one another. The option tests go through Parse, which splits one string at spaces, so no
 * argument in them can hold a space. The settings tests start from a base file that decides which
 * names exist and what kind of value each takes, and then overlay further files on it.
 */
#include "platform/LaunchOptions.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "platform/Settings.h"
#include "support/base/Paths.h"

#include <gmock/gmock.h>

namespace Platform {
namespace {

using testing::HasSubstr;

LaunchOptions Parse(std::string_view line) {
    const auto words = Base::Split(line, ' ');
    return LaunchOptions::Parse(std::vector<std::string_view>(words.begin(), words.end()));
}

TEST(LaunchOptions, ReadsOptionsAroundTheLink) {
    const auto options =
        Parse("--size 800x600 app://x?y --intent GO --extra code=a=b --extra none= --settings s.json --fullscreen");
    EXPECT_EQ(options.Size, (Motor::PixelSize{800, 600}));
    EXPECT_EQ(options.Intent.Url, "app://x?y");
    EXPECT_EQ(options.Intent.Action, "GO");
    // The first equals sign ends the name, so code=a=b yields "a=b", and none= yields an empty
    // value instead of an error.
    EXPECT_THAT(options.Intent.Extras, testing::ElementsAre(testing::Pair("code", "a=b"), testing::Pair("none", "")));
    EXPECT_EQ(options.SettingsFile, "s.json");
    EXPECT_TRUE(options.Fullscreen && !options.Verbose);
}

TEST(LaunchOptions, RefusesWhatItCannotUse) {
    for (const char* line : {"-x", "--size", "--size 800", "--size 0x600", "--size 800x600x2", "--size 800x99999999999",
                             "--extra code", "--extra =1", "a://1 b://2"})
        EXPECT_THROW(Parse(line), Base::ArgumentError) << line;
}

class SettingsTest : public testing::Test {
protected:
    // Writes to the same path on each call, so an overlay's text replaces the base file on disk.
    // Port can still be read after an overlay because settings has already loaded it.
    std::filesystem::path File(std::string_view text) {
        Base::WriteFileAtomically(folder / "given.json", text);
        return folder / "given.json";
    }

    // Must stay above settings, whose initializer already writes into this folder.
    Testing::TemporaryDirectory folder;
    Settings settings{File(R"({"Host": "", "Key": "00ff", "Port": 123, /* none yet */ "Servers": []})")};
};

TEST_F(SettingsTest, AnOverlayReplacesWhatItNames) {
    settings.Overlay(File(R"({"Host": "example.org", "Servers": ["a", "b"]})"));
    EXPECT_EQ(settings.Text("Host"), "example.org");
    EXPECT_THAT(settings.Texts("Servers"), testing::ElementsAre("a", "b"));
    EXPECT_EQ(settings.Integer("Port"), 123);
    EXPECT_THAT(settings.HexBytes("Key"), testing::ElementsAre(0, 255));

    EXPECT_THROW(settings.Text("Port"), Base::ArgumentError);
    EXPECT_THROW(settings.Integer("Absent"), Base::ArgumentError);
    EXPECT_THROW(settings.HexBytes("Host"), Base::FormatError);
}

TEST_F(SettingsTest, ABadOverlayChangesNothingAndShowsNoValue) {
    // Host comes before the bad part in several cases, so applying values while reading would
    // leave "secret" behind. The last two numbers are too large: 1e999 exceeds a double, and
    // 4294967296 is 2 to the power of 32.
    for (const char* text : {R"({"Host": "secret)", R"(["secret"])", R"({"Host": "secret", "Typo": 1})",
                             R"({"Host": "secret", "Port": "secret"})", R"({"Servers": ["secret", 1]})",
                             R"({"Port": 1e999})", R"({"Port": 4294967296})"}) {
        EXPECT_THAT([&] { settings.Overlay(File(text)); },
                    testing::ThrowsMessage<Base::FormatError>(
                        testing::AllOf(HasSubstr("given.json"), testing::Not(HasSubstr("secret")))));
        EXPECT_EQ(settings.Text("Host"), "") << text;
    }
}

}  // namespace
}  // namespace Platform
