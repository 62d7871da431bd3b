/*
 * Checks how gameplay constants are installed, saved to numbered slots and loaded again, and what
 * happens when a slot or type cannot be used. A manager holds one current object for the whole
 * program, so the order of calls within a test matters: Initialize installs an object, and
 * SaveFile writes whichever is installed. The types below differ in whether archives may build
 * them and whether they are registered.
 */
#include "base/ObjectGraph.h"
#include "base/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/preferences/Preferences.h"
#include "foundation/RegisterTypes.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/time/TimeUtil.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

namespace Manager = GameplayConfigurationConstantsManager;
using Platform::NetworkReachability;

struct Tuning : DefaultGameplayConfigurationConstants {
    static void Describe(Base::TypeBuilder<Tuning>& type) {
        type.Extends<DefaultGameplayConfigurationConstants>().Constructible(Base::Audience::Archives);
        // Only Speed is described as a field. Loads is not, so it starts at 0 in a loaded object.
        type.For(Base::Audience::Archives).Field("Speed", &Tuning::Speed);
    }

    std::shared_ptr<IConstants> ResetToDefaults() override { return std::make_shared<Tuning>(); }
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override {
        ++Loads;
        return loaded;
    }

    int Speed = 1;
    int Loads = 0;
};

// Has no permission for archives to construct it, so it cannot be saved.
struct UnsavedTuning : Tuning {
    static void Describe(Base::TypeBuilder<UnsavedTuning>& type) { type.Extends<Tuning>(); }
};

/// Storable, but not registered, so that a slot of it could never be loaded.
struct StrayTuning : Tuning {
    static void Describe(Base::TypeBuilder<StrayTuning>& type) {
        type.Extends<Tuning>().Constructible(Base::Audience::Archives);
    }
};

/// Archives may build it, but a slot must not.
struct Intruder {
    static void Describe(Base::TypeBuilder<Intruder>& type) { type.Constructible(Base::Audience::Archives); }

    // Leaves a trace in the log, by which a test can count how often one was built.
    Intruder() { Motor::Log::Info("An intruder was built"); }
};

class Constants : public testing::Test {
protected:
    std::filesystem::path SlotThree() const { return world.DataDirectory() / "GameplayConfigurationConstants3"; }

    // The types are registered as part of setting up the world. StrayTuning is left out on
    // purpose.
    Testing::World world{[] {
        RegisterTypes();
        Base::TypeRegistry::Instance().Add<Tuning, UnsavedTuning, Intruder>();
    }};
};

TEST_F(Constants, ASlotBringsBackEveryFieldAfterARestart) {
    const auto tuned = Manager::Initialize<Tuning>(3);
    tuned->Speed = 7;
    tuned->LocalTimeDayOffset = -2;
    tuned->SetUseLocalTime(true);
    tuned->SetOverrideReachability(NetworkReachability::NotReachable);
    tuned->DesignConsoleValueOverrides()["gold"] = 2.5;
    ASSERT_TRUE(Manager::SaveFile(3));
    world.Restart();

    const auto loaded = Manager::Initialize<Tuning>(3);
    EXPECT_EQ(Manager::Instance(), loaded);
    EXPECT_EQ(loaded->Speed, 7);
    // The equality holds only if the world's clock stands still between the two readings.
    EXPECT_EQ(loaded->Now(), Base::DateTime::UtcNow().AddDays(-2));
    EXPECT_EQ(loaded->DesignConsoleValueOverrides()["gold"], 2.5);
    EXPECT_EQ(ApplicationUtils::InternetReachability(), NetworkReachability::NotReachable);

    loaded->SetUseLocalTime(false);
    EXPECT_EQ(loaded->Now(), TimeUtil::BestGuessCurrentDateTime());
    // LoadFile returns a separate object with the saved setting and does not touch the installed
    // one, whose Loads therefore stays at 1.
    EXPECT_TRUE(Manager::LoadFile(3)->UseLocalTime());
    EXPECT_EQ(loaded->Loads, 1);

    Manager::ResetToDefaults();
    EXPECT_EQ(ApplicationUtils::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Manager::Initialize<Tuning>(Manager::NoSlot)->Speed, 1);
    // The slot holds a Tuning, which is not the requested type, so the defaults apply and not the
    // saved 7.
    EXPECT_EQ(Manager::Initialize<UnsavedTuning>(3)->Speed, 1);
}

TEST_F(Constants, SavingNeedsAStorableObjectAndFindsItsSlotInThePreferences) {
    // Nothing has been installed yet, so there is nothing to save.
    EXPECT_FALSE(Manager::SaveFile(3));
    Manager::Initialize<UnsavedTuning>(Manager::NoSlot);
    EXPECT_FALSE(Manager::SaveFile(3));
    // Shows that archives could build the type, so the refusal below is due to the missing
    // registration.
    ASSERT_TRUE(Base::TypeOf<StrayTuning>().CanCreate(Base::Audience::Archives));
    Manager::Initialize<StrayTuning>(Manager::NoSlot);
    EXPECT_FALSE(Manager::SaveFile(3));
    EXPECT_TRUE(world.TakeErrors().empty());

    Manager::Initialize<Tuning>(Manager::NoSlot);
    // With no slot in the preferences this succeeds without writing a file. Once the preference
    // names slot 3, the same call writes there.
    EXPECT_TRUE(Manager::SaveFile(Manager::NoSlot));
    EXPECT_TRUE(is_empty(world.DataDirectory()));
    EXPECT_EQ(Manager::GetSaveFileModificationTime(3), Base::DateTime::MinValue());

    Motor::Preferences::SetInt("GameplayConfigurationConstantsSaveSlot", 3);
    EXPECT_TRUE(Manager::SaveFile(Manager::NoSlot));
    // Sets the file's time to the start of 1970 in UTC, which a clock two hours ahead reports as
    // 2:00.
    last_write_time(SlotThree(), std::chrono::file_clock::from_sys(std::chrono::sys_seconds()));
    world.Clock().SetLocalOffset(Base::TimeSpan::FromHours(2));
    EXPECT_EQ(Manager::GetSaveFileModificationTime(3), Base::DateTime(1970, 1, 1, 2));

    EXPECT_TRUE(Manager::DeleteFile(3));
    EXPECT_FALSE(Manager::GetSaveFileExists(3));
    // Deleting a slot that no longer exists counts as success too.
    EXPECT_TRUE(Manager::DeleteFile(3));
}

TEST_F(Constants, AnUnusableSlotIsLoggedAndBuildsNothing) {
    const auto installed = Manager::Initialize<Tuning>(Manager::NoSlot);
    const Base::Bytes whole = Base::ObjectGraph::Write(Base::ToVariant(installed));
    // In turn: an empty file, one cut short by a byte, a number, an empty value and an object of a
    // foreign type.
    const Base::Bytes contents[] = {{},
                                    {whole.begin(), whole.end() - 1},
                                    Base::ObjectGraph::Write(5),
                                    Base::ObjectGraph::Write({}),
                                    Base::ObjectGraph::Write(Base::ToVariant(std::make_shared<Intruder>()))};

    for (const Base::Bytes& bytes : contents) {
        Base::WriteFileAtomically(SlotThree(), bytes);
        EXPECT_EQ(Manager::LoadFile(3), nullptr);
        EXPECT_EQ(world.TakeErrors().size(), 1u);
    }
    // The failed loads must leave the installed object in place.
    EXPECT_EQ(Manager::Instance(), installed);
    // The one message comes from the intruder made above for writing; a second would mean that
    // loading had built one.
    EXPECT_EQ(std::ranges::count(world.Messages(), "An intruder was built"), 1);
}

TEST_F(Constants, AFailedSaveSaysSoAndKeepsTheOldSlot) {
    const auto tuned = Manager::Initialize<Tuning>(Manager::NoSlot);
    ASSERT_TRUE(Manager::SaveFile(3));
    tuned->Speed = 7;
    // Set only after the first save, which must succeed so that an old slot with Speed 1 exists.
    Testing::FailingWrites::AtStep(2);

    EXPECT_FALSE(Manager::SaveFile(3));
    EXPECT_EQ(world.TakeErrors().size(), 1u);
    EXPECT_EQ(Manager::Initialize<Tuning>(3)->Speed, 1);
}

TEST_F(Constants, ATabletBeginsAtJustUnderSevenInches) {
    // The diagonal of 600 by 800 is 1000 pixels, or about 6.94 inches at 144 dots per inch and
    // 6.90 at 145, so the limit lies between them.
    Motor::Screen::Configure(600, 800, 144);
    EXPECT_TRUE(Manager::IsTablet());
    Motor::Screen::Configure(600, 800, 145);
    EXPECT_FALSE(Manager::IsTablet());
}

}  // namespace
}  // namespace Zarel::Util
