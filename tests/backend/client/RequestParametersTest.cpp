/*
 * Tests how RequestParameters lists key and value rows for the request types, and how it stores
 * the user and configuration ids. Rows come from an AppInstanceManager, the device identifiers, a
 * save manager if there is one, recorded balances and custom entries; session control gets the
 * longest list. Posted session answers reach both the manager and the parameters object in force,
 * and an answer with all three numbers makes each of them write its own file. ResetData puts a new
 * object in force, so callers have to ask Instance() again instead of keeping a reference.
 */
#include "SessionAnswers.h"

#include "backend/client/AppInstanceManager.h"
#include "backend/client/RequestParameters.h"
#include "backend/client/SessionRequestParameters.h"
#include "backend/identity/DeviceUID.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "base/io/MemoryStream.h"
#include "engine/preferences/Preferences.h"
#include "foundation/streams/ExtendedDataInputStream.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/game/IdentityData.h"
#include "saving/manager/AbstractSaveManager.h"
#include "script/EvaluatorVariables.h"
#include "support/base/FailingWrites.h"
#include "support/base/Hex.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceIdentifier.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using testing::Pair;
using Testing::PostSessionAnswer;
using Testing::SampleInstance;
using Parameters = RequestParameters::Parameters;

// Keeps the order in which the parameters iterate, so the tests can compare the order of rows and
// not just their presence.
std::vector<std::string> KeysOf(const Parameters& parameters) {
    std::vector<std::string> keys;
    for (const auto& entry : parameters)
        keys.push_back(entry.first);
    return keys;
}

/// A save manager whose game carries only an identity.
class IdentityOnlySaveManager final : public Saving::AbstractSaveManager, public Saving::ISaveGameBase {
public:
    // Mutable because Identity() is const but hands out a reference that can be written through;
    // the test also changes the account directly.
    mutable Saving::IdentityData Account;

    // The object is its own saved game, so one service registration supplies both the manager and
    // the identity.
    Saving::ISaveGameBase& CurrentSaveGameBase() override { return *this; }
    Saving::IdentityData& Identity() const override { return Account; }

    Saving::SaveResult SaveData(bool, bool, bool, Saving::SyncListener) override { Unused(); }
    Saving::SaveBacking& Backing() const override { Unused(); }
    Saving::Error LoadRecoveryData(const std::string&, bool) override { Unused(); }
    std::optional<std::string> SaveCurrentDataToString() override { Unused(); }
    Saving::GameDataBase& GameDataBase() const override { Unused(); }
    Saving::MergedTransactionDataBase& TransactionsBase() const override { Unused(); }
    Saving::CurrencyManager& Currency() const override { Unused(); }
    Saving::ExpirablesManager& Expirables() const override { Unused(); }
    Saving::InventoryManager& Inventory() const override { Unused(); }
    Saving::PromoCodeRedeemer& PromoCodesBase() const override { Unused(); }
    void AddToContext(Util::EvaluatorVariables&) const override { Unused(); }

private:
    // Since this never returns, the overrides above need no return statement even where they
    // promise a reference or a value. A test that strays into one of them gets an exception.
    [[noreturn]] static void Unused() { throw Base::InvalidOperationError("not part of this test"); }
};

class RequestParametersTest : public testing::Test {
protected:
    RequestParametersTest()
        : world([this] {
              device = &Testing::ScriptedDeviceIdentifier::Install();
              // The advertising identifier has a name but no value, which lets the tests check
              // that such a row is dropped.
              device->All = {"androidID:a1", "advertisingID:", "serial:s1"};
          }) {
        Launch();
    }

    /// As the backend client starts: the parameters exist before the first answer comes.
    void Launch() {
        RequestParameters::Instance();
        manager = std::make_unique<AppInstanceManager>("hearts", "release", AppStore::Amazon, 3, SampleInstance());
    }

    void Restart() {
        // The manager is destroyed before the world restarts, and Launch then builds the new one
        // in the restarted world.
        manager.reset();
        world.Restart();
        Launch();
    }

    Parameters For(RequestType type) const {
        Parameters parameters;
        RequestParameters::Instance().GetParametersForServer(type, parameters, *manager);
        return parameters;
    }

    std::filesystem::path File() const { return world.DataDirectory() / RequestParameters::savedInfoFile; }

    // Has to stay declared before the world: members are initialized in this order, and the
    // callback given to the world may set this pointer during construction. Declared later, it
    // would be reset to null afterwards.
    Testing::ScriptedDeviceIdentifier* device = nullptr;
    Testing::World world;
    std::unique_ptr<AppInstanceManager> manager;
};

TEST_F(RequestParametersTest, ListsEachKindsRowsInTheirOrder) {
    RequestParameters& parameters = RequestParameters::Instance();
    const std::vector<std::string> common = {"contentUseHttps", "optout",       "appID",       "build",
                                             "store",           "version",      "deviceType",  "osVersion",
                                             "screenWidth",     "screenHeight", "deviceWidth", "deviceHeight"};
    EXPECT_EQ(KeysOf(For(RequestType::ContentList)), common) << "no ids on a fresh install";
    EXPECT_EQ(KeysOf(For(RequestType::GameDataTransfer)), common) << "no login without a save manager";

    std::vector<std::string> session = common;
    // Session control adds the identifiers after the common rows and ends with the request for the
    // configuration.
    session.insert(session.end(), {"androidID", "serial", "needAppConfig"});
    EXPECT_EQ(KeysOf(For(RequestType::SessionControl)), session) << "an empty identifier is left out";

    const Parameters values = For(RequestType::SessionControl);
    EXPECT_EQ(*values.Find("store"), "amazon");
    EXPECT_EQ(*values.Find("version"), "1.0.0");
    EXPECT_EQ(*values.Find("screenHeight"), "1920");
    EXPECT_EQ(*values.Find("optout"), "false");

    parameters.UserCategory = "vip";
    parameters.IAPCategory = UserSizeCategory::Whale;
    parameters.SocialCategory = UserSizeCategory::Minnow;
    // A recorded balance of 0 is still a balance, so its row must appear. Without any update the
    // row is missing, as in the first session list above.
    parameters.UpdatePrimaryValue(0, 0);
    // A custom entry with a known key replaces the value where the row stands, while a new key
    // such as extra goes to the end, even after needAppConfig.
    parameters.SetParameter("version", "x");
    parameters.SetParameter("extra", "1");
    PostSessionAnswer(10, 20, 30);
    const Parameters full = For(RequestType::SessionControl);
    EXPECT_THAT(KeysOf(full),
                ElementsAre("contentUseHttps", "userID", "optout", "userCategory", "appInstanceID", "appID", "build",
                            "store", "version", "deviceType", "osVersion", "screenWidth", "screenHeight", "deviceWidth",
                            "deviceHeight", "appConfigID", "androidID", "serial", "iapCategory", "socialCategory",
                            "primaryCurrencyLevel", "needAppConfig", "extra"));
    EXPECT_EQ(*full.Find("version"), "x") << "in the place of the app's version";
    EXPECT_EQ(*full.Find("iapCategory"), "whale");
    EXPECT_EQ(*full.Find("primaryCurrencyLevel"), "0");
    EXPECT_EQ(*full.Find("appInstanceID"), "20");

    // The ids from the answer are added to both of these lists alike, while the categories and
    // balances stay out of them.
    EXPECT_EQ(KeysOf(For(RequestType::GameDataTransfer)), KeysOf(For(RequestType::ContentList)));
    EXPECT_THAT(KeysOf(For(RequestType::ContentList)), testing::Not(testing::Contains("primaryCurrencyLevel")));
}

TEST_F(RequestParametersTest, SendsTheSavedGamesAccountWhereItsKindAsksForIt) {
    auto& saves = Base::Services::Emplace<Saving::AbstractSaveManager, IdentityOnlySaveManager>();
    // The save manager exists from here on, but its account has no id yet, and that alone must
    // keep the row out.
    EXPECT_FALSE(For(RequestType::SessionControl).Contains("loginID")) << "an empty id is no account";

    saves.Account = {.Provider = "local", .ID = "ada"};
    EXPECT_EQ(*For(RequestType::SessionControl).Find("loginID"), "local:ada");
    EXPECT_EQ(*For(RequestType::GameDataTransfer).Find("loginID"), "local:ada");
    EXPECT_FALSE(For(RequestType::ContentList).Contains("loginID"));

    // Once a user id is known, the data transfer drops the login, but session control goes on
    // sending both.
    PostSessionAnswer(10, std::nullopt, std::nullopt);
    EXPECT_FALSE(For(RequestType::GameDataTransfer).Contains("loginID")) << "the user id stands for the account";
    EXPECT_TRUE(For(RequestType::SessionControl).Contains("loginID"));
}

TEST_F(RequestParametersTest, WritesPairsOfTextsAndAnEmptyOne) {
    Base::MemoryStream bytes;
    Util::ExtendedDataOutputStream output(bytes);
    RequestParameters::Instance().WriteParametersToStream(output, RequestType::ContentList, *manager);

    bytes.SetPosition(0);
    Util::ExtendedDataInputStream input(bytes);
    Parameters read;
    // Each round reads a key in the loop header and its value in the body. An empty key ends the
    // list, and the position check below shows that nothing follows it.
    for (std::string key = input.ReadUTF(); !key.empty(); key = input.ReadUTF())
        read.Set(key, input.ReadUTF());
    EXPECT_EQ(bytes.Position(), bytes.Length());
    EXPECT_EQ(read, For(RequestType::ContentList));

    // With an empty app name no row is written, but the closing empty text still is. It consists
    // of its two length bytes, both zero, so a reader finds a valid empty list.
    AppInstanceManager unnamed("", "release", AppStore::Google, 3, SampleInstance());
    Base::MemoryStream empty;
    Util::ExtendedDataOutputStream emptyOutput(empty);
    RequestParameters::Instance().WriteParametersToStream(emptyOutput, RequestType::SessionControl, unnamed);
    EXPECT_EQ(empty.Data(), (Base::Bytes{0, 0}));
    EXPECT_TRUE(world.Logged("AppVariation not initialized before trying to add parameters."));
}

TEST_F(RequestParametersTest, StoresTheIdsOnlyFromAnAnswerWithAllThreeAndSendsThemAfterARestart) {
    // A single id takes effect in memory at once and is also published as a script variable. Only
    // the file waits for an answer with all three.
    PostSessionAnswer(10, std::nullopt, std::nullopt);
    EXPECT_EQ(RequestParameters::Instance().UserID(), 10u);
    EXPECT_EQ(Util::EvaluatorVariables::Instance().GetValue("UserID"), 10.0);
    PostSessionAnswer(11, std::nullopt, 30);
    EXPECT_EQ(RequestParameters::Instance().AppConfigID(), 30);
    EXPECT_FALSE(Base::FileExists(File()));

    PostSessionAnswer(12, 20, 31);
    EXPECT_EQ(Base::ReadFile(File()).size(), RequestParameters::FileBytes);
    // Zeros count as absent ids here. The values 12 and 31 read after the restart show that they
    // replaced nothing in the file either.
    PostSessionAnswer(0, 20, 0);
    EXPECT_EQ(RequestParameters::Instance().UserID(), 12u) << "no id is no change";

    Restart();
    const Parameters first = For(RequestType::SessionControl);
    EXPECT_EQ(*first.Find("userID"), "12");
    EXPECT_EQ(*first.Find("appConfigID"), "31");
    EXPECT_EQ(Util::EvaluatorVariables::Instance().GetValue("UserID"), 12.0);
}

TEST_F(RequestParametersTest, AFileThatCannotBeTrustedLeavesNoIdsAndIsDeletedUnlessItIsOfAnotherVersion) {
    PostSessionAnswer(12, 20, 31);
    const Base::Bytes good = Base::ReadFile(File());
    const auto altered = [&good](std::size_t position) { return Testing::WithBitFlipped(good, position); };
    // Flipping byte 11 hits the user id, byte 15 the configuration id and byte 23, the last one,
    // the check. The long file starts with zeros, which would read as version 0, yet it is
    // expected to fail as unreadable, so the size has to be tested first. Kept tells whether the
    // file survives: an empty one or one of another version does, a damaged one is deleted.
    const struct {
        std::string_view Name;
        Base::Bytes Contents;
        std::string_view Logged;
        bool Kept;
    } cases[] = {
        {"empty", {}, "", true},
        {"another version", altered(3), "Invalid RequestParameters data version: 0", true},
        {"a changed user id", altered(11), "checksum failed for RequestParameters", false},
        {"a changed configuration id", altered(15), "checksum failed for RequestParameters", false},
        {"a changed check", altered(23), "checksum failed for RequestParameters", false},
        {"cut short", Base::Bytes(good.begin(), good.end() - 1), "Unable to read info from file", false},
        {"too long to be ours", Base::Bytes(1 << 20, 0), "Unable to read info from file", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Name);
        // The file has to be in place before Restart, because Restart also launches, and the new
        // parameters read it then.
        Base::WriteFileAtomically(File(), each.Contents);
        Restart();
        EXPECT_EQ(RequestParameters::Instance().UserID(), 0u);
        EXPECT_EQ(RequestParameters::Instance().AppConfigID(), 0);
        EXPECT_TRUE(each.Logged.empty() || world.Logged(each.Logged));
        world.TakeErrors();
        EXPECT_EQ(Base::FileExists(File()), each.Kept);
    }
}

TEST_F(RequestParametersTest, AFailedSaveIsLoggedAndKeepsTheIdsForTheRun) {
    Testing::FailingWrites::FromStep(1);
    // The ids are taken in memory whether or not the file can be written.
    PostSessionAnswer(12, 20, 31);
    EXPECT_TRUE(world.Logged("Error while saving RequestParameters: "));
    world.TakeErrors();
    EXPECT_EQ(RequestParameters::Instance().UserID(), 12u);
    EXPECT_FALSE(Base::FileExists(File()));
}

TEST_F(RequestParametersTest, TakesTheFirstCustomDictionaryItselfAndCopiesLaterOnes) {
    RequestParameters& parameters = RequestParameters::Instance();
    // Null is accepted and does not count as the first dictionary, so the next one is still
    // adopted itself.
    parameters.SetParameters(nullptr);
    const auto mine = std::make_shared<Parameters>(Parameters{{"a", "1"}});
    parameters.SetParameters(mine);
    mine->Set("b", "2");
    // This one is merged into the adopted dictionary: a goes from 1 to 3 and b stays 2. The caller
    // sees the new value through its own pointer, as the last check shows.
    parameters.SetParameters(std::make_shared<Parameters>(Parameters{{"a", "3"}}));
    const Parameters listed = For(RequestType::ContentList);
    EXPECT_EQ(*listed.Find("a"), "3");
    EXPECT_EQ(*listed.Find("b"), "2") << "the caller's later change shows";
    EXPECT_EQ(*mine->Find("a"), "3");
}

TEST_F(RequestParametersTest, ResetForgetsEverythingTheFileIncluded) {
    // This reference is still read after ResetData, so the test relies on the replaced object
    // staying alive. It keeps its 12 while the new object takes 13.
    RequestParameters& old = RequestParameters::Instance();
    old.SetParameter("k", "v");
    old.Cheated = true;
    PostSessionAnswer(12, 20, 31);
    old.ResetData();

    RequestParameters& fresh = RequestParameters::Instance();
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.UserID(), 0u);
    EXPECT_FALSE(Base::FileExists(File()));
    const Parameters listed = For(RequestType::SessionControl);
    EXPECT_FALSE(listed.Contains("k"));
    EXPECT_FALSE(listed.Contains(RequestParameters::IntegrityKey));

    PostSessionAnswer(13, 20, 31);
    EXPECT_EQ(fresh.UserID(), 13u);
    EXPECT_EQ(old.UserID(), 12u) << "the replaced one no longer listens";
}

TEST_F(RequestParametersTest, TheSessionExchangeAlwaysGetsTheParametersInForce) {
    // Built before the reset on purpose: had it kept the first parameters object, it would still
    // report 12 at the end.
    SessionRequestParameters session(*manager);
    PostSessionAnswer(12, 20, 31);
    EXPECT_EQ(session.CurrentUserID(), 12u);
    RequestParameters::Instance().ResetData();
    PostSessionAnswer(13, std::nullopt, std::nullopt);
    EXPECT_EQ(session.CurrentUserID(), 13u);

    Base::MemoryStream bytes;
    Util::ExtendedDataOutputStream output(bytes);
    session.WriteParametersToStream(output);
    Base::MemoryStream expected;
    Util::ExtendedDataOutputStream expectedOutput(expected);
    RequestParameters::Instance().WriteParametersToStream(expectedOutput, RequestType::SessionControl, *manager);
    EXPECT_EQ(bytes.Data(), expected.Data());
}

TEST_F(RequestParametersTest, ReportsTheConsoleAndBalancesThatMovedByOtherThanTheirChange) {
    RequestParameters& parameters = RequestParameters::Instance();
    // The first argument is the change and the second the new balance. The first call sets the
    // starting point, and 100 - 30 = 70 agrees with the second, so the primary balance is not
    // reported.
    parameters.UpdatePrimaryValue(0, 100);
    parameters.UpdatePrimaryValue(-30, 70);
    parameters.UpdateSecondaryValue(5, 5);  // the first one recorded has nothing to agree with
    EXPECT_FALSE(For(RequestType::SessionControl).Contains(RequestParameters::IntegrityKey));

    // From 5 a change of 1 should give 6, but the balance says 9, so the secondary currency is
    // reported. The 9 is still sent as its level.
    parameters.UpdateSecondaryValue(1, 9);
    parameters.Cheated = true;
    const Parameters listed = For(RequestType::SessionControl);
    EXPECT_EQ(*listed.Find(RequestParameters::IntegrityKey), "console,secondaryCurrency");
    EXPECT_EQ(*listed.Find("secondaryCurrencyLevel"), "9");
    EXPECT_FALSE(For(RequestType::ContentList).Contains(RequestParameters::IntegrityKey));
}

TEST_F(RequestParametersTest, AddsThePushManagersParametersBeforeAskingForTheConfiguration) {
    RequestParameters::SetPushParametersSource([](Parameters& parameters) { parameters.Set("pushToken", "t"); });
    device->Answer->OptedOut = true;
    // Caches the device's answer with the opt-out, which the optout row then shows as true.
    DeviceUID::CacheDeviceUIDNow();
    const Parameters listed = For(RequestType::SessionControl);
    const std::vector<std::string> keys = KeysOf(listed);
    // Stops the test if there are fewer than two keys, since end() - 2 below would then point
    // before the beginning.
    ASSERT_GE(keys.size(), 2u);
    EXPECT_THAT(std::vector(keys.end() - 2, keys.end()), ElementsAre("pushToken", "needAppConfig"));
    EXPECT_EQ(*listed.Find("optout"), "true");
}

}  // namespace
}  // namespace Zarel::Ondrel
