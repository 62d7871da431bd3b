/*
 * Tests how an AppInstance packs versions, compares and streams itself, and how AppInstanceManager
 * keeps its id in a file between launches. The manager takes the id from a posted session answer,
 * writes the file when one answer has all three numbers, and at the next launch reuses the stored
 * id if the stored details fit the current ones. The fixture plays this through by launching a
 * manager, posting answers, restarting the world and launching again. An id of 0 stands for none.
 */
#include "SessionAnswers.h"

#include "backend/client/AppInstance.h"
#include "backend/client/AppInstanceManager.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "support/base/FailingWrites.h"
#include "support/base/Hex.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using Testing::PostSessionAnswer;
using Testing::SampleInstance;

// Builds the expected number with one byte per part, the first on top: Packed(2, 10, 0, 0) is 2 *
// 16777216 + 10 * 65536 = 34209792. The first part is widened before its shift, so one above 255
// would keep its upper bits.
std::int64_t Packed(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return std::int64_t{a} << 24 | b << 16 | c << 8 | d;
}

TEST(AppInstance, PacksUpToFourNumbersOfAVersionAndUnpacksThemWithoutTrailingZeros) {
    Testing::World world;
    // In the last case 300 is 256 + 44: the third byte keeps 44 and the carry turns the 2 above it
    // into 3.
    const struct {
        std::string_view Text;
        std::int64_t Packed;
        std::string_view Decoded;
    } cases[] = {
        {"1.2.3", Packed(1, 2, 3, 0), "1.2.3"},
        {"5", Packed(5, 0, 0, 0), "5"},
        {"1.0.0", Packed(1, 0, 0, 0), "1"},
        {"1.0.3", Packed(1, 0, 3, 0), "1.0.3"},
        {"release2.10b", Packed(2, 10, 0, 0), "2.10"},
        {"10.0.2a", Packed(10, 0, 2, 0), "10.0.2"},
        {"1.2.3.4.5", Packed(1, 2, 3, 4), "1.2.3.4"},
        {"v7.", Packed(7, 0, 0, 0), "7"},
        {"1..2", Packed(1, 0, 0, 0), "1"},
        {"no digits", 0, "0"},
        {"", 0, "0"},
        {"1.2.300", Packed(1, 3, 44, 0), "1.3.44"},  // a part above 255 spills into the byte above it
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Text);
        EXPECT_EQ(AppInstance::EncodeVersion(each.Text), each.Packed);
        EXPECT_EQ(AppInstance::DecodeVersion(each.Packed), each.Decoded);
    }
    // Texts without digits give 0 silently, while a number too large to read gives 0 and is
    // logged, so this check has to come before the failing text.
    EXPECT_FALSE(world.Logged("Invalid version number"));

    EXPECT_EQ(AppInstance::EncodeVersion("99999999999"), 0);
    EXPECT_TRUE(world.Logged("Invalid version number 99999999999"));
}

TEST(AppInstance, ComparesDetailsAndIdButNeverTheNames) {
    Testing::World world;
    const AppInstance base = SampleInstance();
    AppInstance renamed = base;
    renamed.VersionName = "1";
    renamed.OsVersionName = "other";
    EXPECT_EQ(renamed, base);
    EXPECT_EQ(std::hash<AppInstance>{}(renamed), std::hash<AppInstance>{}(base));

    AppInstance taller = SampleInstance(2000);
    EXPECT_FALSE(taller.EqualsExceptForAppInstanceID(base));
    EXPECT_FALSE(taller.Matches(base));

    // An instance with an id matches by id alone, so withID matches taller below although their
    // heights differ. One without an id falls back on the details, which makes Matches asymmetric.
    AppInstance withID = base;
    withID.SetAppInstanceID(7);
    EXPECT_NE(withID, base);
    EXPECT_TRUE(withID.EqualsExceptForAppInstanceID(base));
    EXPECT_FALSE(withID.Matches(base)) << "an id must match an id";
    EXPECT_TRUE(base.Matches(withID)) << "without an id, the details decide";
    taller.SetAppInstanceID(7);
    EXPECT_TRUE(withID.Matches(taller));

    // A system whose version has a part above 255 is the same one after the file, which keeps 32 bits, is read.
    AppInstance system = base;
    // 793 is 3 * 256 + 25, so shifted by 24 it needs more than 32 bits and the file keeps just the
    // 25 in its top byte. Comparison and hash therefore have to treat both numbers as the same.
    system.OsVersion = AppInstance::EncodeVersion("793");
    Base::MemoryStream file;
    Util::ExtendedDataOutputStream output(file);
    system.Write(output, true);
    file.SetPosition(0);
    Util::ExtendedDataInputStream input(file);
    AppInstance stored;
    stored.Read(input);
    EXPECT_TRUE(stored.EqualsExceptForAppInstanceID(system));
    EXPECT_EQ(std::hash<AppInstance>{}(stored), std::hash<AppInstance>{}(system));
}

TEST(AppInstance, ReadsBackWhatItWroteWithNamesRebuiltFromTheNumbers) {
    Testing::World world;
    AppInstance written = SampleInstance(1920, "1.0.0");
    written.SetAppInstanceID(0xFEDCBA9876543210U);
    Base::MemoryStream bytes;
    Util::ExtendedDataOutputStream output(bytes);
    written.Write(output, true);
    EXPECT_EQ(bytes.Length(), 4 + 2 + 7 + 4 + 4 * 2 + 8);

    bytes.SetPosition(0);
    Util::ExtendedDataInputStream input(bytes);
    AppInstance read;
    read.Read(input);
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.GetAppInstanceID(), 0xFEDCBA9876543210U);
    // The name is decoded from the packed number, which drops trailing zeros, so 1.0.0 comes back
    // as 1. The equality above still holds because names do not count.
    EXPECT_EQ(read.VersionName, "1");
    EXPECT_EQ(read.Check(), written.Check());
    read.SetAppInstanceID(1);
    EXPECT_NE(read.Check(), written.Check());
}

class AppInstanceManagerTest : public testing::Test {
protected:
    void Launch(AppInstance current = SampleInstance()) {
        // The old manager goes first; otherwise the new one would be built while the old one still
        // exists and takes answers.
        manager.reset();
        manager = std::make_unique<AppInstanceManager>("hearts", "release", AppStore::Google, 3, std::move(current));
    }

    std::filesystem::path File() const { return world.DataDirectory() / AppInstanceManager::savedInfoFile; }

    void Restart() {
        manager.reset();
        world.Restart();
    }

    Testing::World world;
    std::unique_ptr<AppInstanceManager> manager;
};

TEST_F(AppInstanceManagerTest, KeepsTheIdOfAStoredInstanceThatStillFits) {
    Launch();
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 0u);
    EXPECT_EQ(manager->AppVariation.AppVariationID, 3);
    EXPECT_FALSE(Base::FileExists(File()));

    PostSessionAnswer(10, 20, 30);
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u);
    // These 45 bytes are the 33 of a written instance plus 4 for the data version in front and 8
    // for the check at the end.
    EXPECT_EQ(Base::ReadFile(File()).size(), std::size_t{4 + 4 + 2 + 7 + 4 + 8 + 8 + 8});

    Restart();
    Launch();
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u);
    EXPECT_EQ(manager->GetCurrentAppInstance().VersionName, "1") << "rebuilt from the stored number";

    manager.reset();
    PostSessionAnswer(10, 21, 30);  // reaches nobody
}

TEST_F(AppInstanceManagerTest, TakesOnlyTheFirstIdAndStoresOnlyWhenAnAnswerHasAllThree) {
    Launch();
    // Over these three answers each of the numbers turns up, but no single answer holds all of
    // them, so no file may appear.
    PostSessionAnswer(std::nullopt, 20, std::nullopt);
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u);
    PostSessionAnswer(10, 20, std::nullopt);
    PostSessionAnswer(10, std::nullopt, 30);
    EXPECT_FALSE(Base::FileExists(File()));

    PostSessionAnswer(10, 99, 30);
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u) << "an id once held is kept";
    Restart();
    Launch();
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u);
}

TEST_F(AppInstanceManagerTest, StartsANewInstanceWhenTheDeviceOrTheAppChanged) {
    Launch();
    PostSessionAnswer(10, 20, 30);
    // No answer is posted inside the loop, so the file still holds the first instance in the
    // second round.
    for (const AppInstance& changed : {SampleInstance(2000), SampleInstance(1920, "1.0.1")}) {
        Restart();
        Launch(changed);
        EXPECT_EQ(manager->GetCurrentAppInstanceID(), 0u);
    }
    PostSessionAnswer(10, 21, 30);
    Restart();
    Launch(SampleInstance(1920, "1.0.1"));
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 21u) << "saved with the new details";
}

TEST_F(AppInstanceManagerTest, AFileThatCannotBeTrustedLeavesNoIdAndIsReplacedByTheNextCompleteAnswer) {
    Launch();
    PostSessionAnswer(10, 20, 30);
    const Base::Bytes good = Base::ReadFile(File());
    const auto altered = [&good](std::size_t position) { return Testing::WithBitFlipped(good, position); };
    // The data version fills bytes 0 to 3 and the check the last 8, with the id right before it,
    // so size - 9 hits the id. The long name announces 65535 bytes (0xFF, 0xFF) and brings one.
    // The oversized file is all zeros, yet the expected message is not the one about version 0, so
    // its size has to be tested before its content.
    const struct {
        std::string_view Name;
        Base::Bytes Contents;
        std::string_view Logged;
    } cases[] = {
        {"empty", {}, ""},
        {"another version", altered(3), "Invalid AppInstanceManager data version: 0"},
        {"a changed id", altered(good.size() - 9), "checksum failed for AppInstanceManager"},
        {"a changed check", altered(good.size() - 1), "checksum failed for AppInstanceManager"},
        {"cut short", Base::Bytes(good.begin(), good.end() - 3), "Unable to read info from file"},
        {"a name longer than the file", Base::Bytes{0, 0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF, 'x'},
         "Unable to read info from file"},
        {"too large to be ours", Base::Bytes(AppInstanceManager::MaxFileBytes + 1, 0), "Unable to read info from file"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        Restart();
        Base::WriteFileAtomically(File(), each.Contents);
        Launch();
        EXPECT_EQ(manager->GetCurrentAppInstanceID(), 0u);
        EXPECT_TRUE(each.Logged.empty() || world.Logged(each.Logged));
        world.TakeErrors();
        EXPECT_TRUE(Base::FileExists(File())) << "never deleted";
    }

    PostSessionAnswer(10, 22, 30);
    Restart();
    Launch();
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 22u);
}

TEST_F(AppInstanceManagerTest, AFailedSaveIsLoggedAndKeepsTheIdForTheRun) {
    Launch();
    Testing::FailingWrites::FromStep(1);
    PostSessionAnswer(10, 20, 30);
    EXPECT_EQ(manager->GetCurrentAppInstanceID(), 20u);
    EXPECT_TRUE(world.Logged("Error while saving AppInstanceManager: "));
    world.TakeErrors();
    EXPECT_FALSE(Base::FileExists(File()));
}

}  // namespace
}  // namespace Zarel::Ondrel
