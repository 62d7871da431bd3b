/*
 * Runs the identity service against a scripted server and checks what it sends, keeps in memory
 * and writes to its file. Registration waits for the backend client; its answer supplies the
 * identifiers, which are saved together with the device's own identifier so that a later start can
 * do without the server. The fixture's helpers follow that path: Launch readies the server and the
 * client, Store plants a file, and Start creates the service and counts its change events. A file
 * has to be planted before the service is started, since that is when it is read.
 */
#include "game/services/BrisvaleIDs.h"

#include "backend/Ondrel.h"
#include "backend/client/RequestParameters.h"
#include "backend/session/LifecycleHandler.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/web/WebClient.h"
#include "foundation/json/JSONObject.h"
#include "platform/Settings.h"
#include "support/backend/BackendServer.h"
#include "support/engine/World.h"
#include "support/platform/ScriptedDeviceIdentifier.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using Zarel::Util::JSONObject;

// The identifier this device reports for itself. A saved file is accepted only if it carries the
// same one.
constexpr char Device[] = "device-of-ada";

/// A device with a backend client and the identity service on the stand-in. The client is made by the test, since
/// the registration waits for it.
class BrisvaleIDsTest : public testing::Test {
protected:
    static void Configure() {
        Testing::ScriptedDeviceIdentifier& device = Testing::ScriptedDeviceIdentifier::Install();
        device.Persistent = Device;
        // Of these three parts the registration sends the middle one, "ad-7", as the advertising
        // identifier.
        device.Answer = Platform::DeviceIdentity{.Id = "gaid:ad-7:extra"};
        Motor::Application& application = Motor::Application::Instance();
        application.Version = "2.5";
        application.Device.Model = "Pixel Test";
    }

    /// A start of the program, as far as the registration sees it.
    void Launch() {
        server.Reconnect();
        server.ServeIdentities();
        Zarel::Ondrel::Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
    }

    BrisvaleIDs& Start() {
        // Each service stays alive until the fixture goes, even across restarts of the world.
        // Holding them by pointer keeps the returned reference valid while the vector grows.
        BrisvaleIDs& ids = *instances.emplace_back(std::make_unique<BrisvaleIDs>());
        // Subscribed before Initialize, so that a change made during it is counted too. All
        // services made here share the one counter.
        ids.BrisvaleDeviceIDChanged += [this] { ++changes; };
        ids.Initialize();
        return ids;
    }

    /// Every answer of these tests issues a global identifier.
    BrisvaleIDs& StartAndRegister() {
        BrisvaleIDs& ids = Start();
        // No identifier and an empty one both mean that the answer is still to come.
        EXPECT_TRUE(world.Await([&] { return !ids.BrisvaleGlobalID().value_or("").empty(); }));
        return ids;
    }

    std::filesystem::path File() const { return world.DataDirectory() / BrisvaleIDs::SavedInfoFileBase; }
    // The marker tells a file that was never written from one that is empty.
    std::string Stored() const { return Base::ReadFileIfExists(File()) ? Base::ReadTextFile(File()) : "(none)"; }
    void Store(std::string_view text) const { Base::WriteFileAtomically(File(), text); }

    // Builds the text the service is expected to write, with the keys in the same order, because
    // the tests compare files as plain text. Another value for system makes the file look like one
    // copied from a different device.
    static std::string FileOf(std::string_view device, std::string_view global, std::string_view system = Device) {
        return JSONObject{
            {"version", 1}, {"BrisvaleDeviceID", device}, {"BrisvaleGlobalID", global}, {"systemDeviceID", system}}
            .ToString();
    }

    // Declared first, so the world is there before the server and the services, and goes after
    // both.
    Testing::World world{&BrisvaleIDsTest::Configure};
    Testing::BackendServer server;
    std::vector<std::unique_ptr<BrisvaleIDs>> instances;
    int changes = 0;
};

TEST_F(BrisvaleIDsTest, TheFirstStartRegistersOnceTheBackendClientIsThereAndLaterStartsDoNot) {
    server.ServeIdentities();
    BrisvaleIDs ids;
    ids.BrisvaleDeviceIDChanged += [this] { ++changes; };
    ids.Initialize();
    // Frames pass without a client, to show that the service waits for it instead of giving up or
    // sending early.
    world.StepFrames(5);
    EXPECT_TRUE(server.Registrations().empty()) << "not before the backend client exists";
    EXPECT_TRUE(world.Logged("Persistent file not found at path "));

    Zarel::Ondrel::Ondrel::SetupUnitTestingOndrel("hearts", "test", nullptr, std::nullopt);
    ASSERT_TRUE(world.Await([&] { return ids.BrisvaleGlobalID() == "global-1"; }));
    EXPECT_EQ(ids.BrisvaleDeviceID(), "device-1");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Stored(), R"({"version":1,"BrisvaleDeviceID":"device-1","BrisvaleGlobalID":"global-1",)"
                        R"("systemDeviceID":"device-of-ada"})");

    const std::vector<Testing::HttpServer::Request> sent = server.Registrations();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path, "/hearts/register");
    // No identifier is known yet, so the body holds only what the device itself supplies.
    EXPECT_EQ(Base::AsText(sent[0].Body), R"({"vendorDeviceID":"device-of-ada","advertisingDeviceID":"ad-7"})");
    const Motor::HttpHeaders& headers = sent[0].Headers;
    EXPECT_EQ(headers.Find("Content-Type"), "application/json");
    EXPECT_EQ(headers.Find("bvx-app-variation-id"), "hearts_generic_test");
    EXPECT_EQ(headers.Find("bvx-app-version-number"), "2.5");
    // Zero is sent while no backend user is known; a known user's number takes its place.
    EXPECT_EQ(headers.Find("bvx-ondrel-id"), "0");
    EXPECT_EQ(headers.Find("bvx-device-model"), "Pixel Test");
    EXPECT_EQ(headers.Find("bvx-app-build-number"), "574");

    world.Restart();
    Launch();
    BrisvaleIDs& again = Start();
    world.StepFrames(5);
    // The count still includes the first run's request, so 1 means that the second start sent
    // none: it took its identifiers from the file. Reading them raised no change event either.
    EXPECT_EQ(server.Registrations().size(), 1u);
    EXPECT_EQ(again.BrisvaleGlobalID(), "global-1");
    EXPECT_EQ(changes, 1);
}

TEST_F(BrisvaleIDsTest, AFileThatIsForeignOrUnreadableIsDroppedAndOneOfAnotherVersionIsLeftAlone) {
    const struct {
        std::string Name;
        std::string File;
        std::string Error;
        bool Written;  ///< Whether the new identifiers reach the file.
    } cases[] = {
        {"another device's", FileOf("device-0", "global-0", "device-of-bob"),
         "Cached device ID does not match local device ID", true},
        {"not JSON", "{\"version\": 1,", "Unable to read info from file", true},
        {"an array", "[1, 2]", "Unable to read info from file", true},
        {"a later version", R"({"version": 2, "BrisvaleDeviceID": "device-0"})",
         "Invalid saved IDs file data version: 2", false},
        {"no version", R"({"BrisvaleDeviceID": "device-0"})", "Invalid saved IDs file data version: -1", false},
    };
    for (const auto& stored : cases) {
        world.Restart();
        Launch();
        Store(stored.File);
        BrisvaleIDs& ids = StartAndRegister();
        // The server keeps counting across the restarts, and its answers carry that count. In the
        // third case three registrations have arrived, so the identifiers are "device-3" and
        // "global-3".
        const std::string number = std::to_string(server.Registrations().size());
        EXPECT_EQ(ids.BrisvaleDeviceID(), "device-" + number) << stored.Name << ": the answer holds for this run";
        // Where the file is to be left alone, its text must be exactly what was planted, although
        // the service holds newer identifiers in memory.
        EXPECT_EQ(Stored(), stored.Written ? FileOf("device-" + number, "global-" + number) : stored.File)
            << stored.Name;
        EXPECT_THAT(world.TakeErrors(), testing::Contains(HasSubstr(stored.Error))) << stored.Name;
    }
    EXPECT_EQ(server.Registrations().size(), std::size(cases)) << "each of them registers";
    EXPECT_EQ(changes, 3) << "only over an identifier that was known";
}

TEST_F(BrisvaleIDsTest, AKnownBackendUserIsSentAndStandsInForTheIdentifierUntilOneIsIssued) {
    Launch();
    Zarel::Ondrel::RequestParameters::Instance().SetUserID(4242);
    // Replaces the answer that Launch has set up for this path, so it has to come after it.
    server.Serve("/hearts/register", Testing::HttpServer::Ok(R"({"brisvaleGlobalID": "global-9"})"));
    BrisvaleIDs& ids = StartAndRegister();
    const Testing::HttpServer::Request sent = server.Registrations().at(0);
    EXPECT_EQ(sent.Headers.Find("bvx-ondrel-id"), "4242");
    // The user's number travels in the body as well, as text, in the place of the device
    // identifier.
    EXPECT_THAT(std::string(Base::AsText(sent.Body)), HasSubstr(R"("brisvaleDeviceID":"4242")"));
    EXPECT_EQ(ids.BrisvaleDeviceID(), "4242") << "an answer without a device identifier";
    EXPECT_EQ(ids.BrisvaleGlobalID(), "global-9");
    EXPECT_EQ(Stored(), FileOf("4242", "global-9"));
}

TEST_F(BrisvaleIDsTest, AFailedRegistrationLogsWhyAndStoresNothingSoTheNextStartTriesAgain) {
    const struct {
        std::string Name;
        std::function<void()> Arrange;
        std::string Logged;
    } failures[] = {
        {"an unknown certificate", [] { Motor::WebClient::Instance().Configure({}); }, "certificate"},
        {"an answer that is no JSON object",
         [this] { server.Serve("/hearts/register", Testing::HttpServer::Ok("<html>Welcome</html>")); },
         "The identity service's answer is not a JSON object"},
        {"an error status",
         [this] { server.Serve("/hearts/register", {.Status = 500, .Body = Base::ToBytes("Overloaded, sorry")}); },
         "Overloaded, sorry"},
    };
    for (const auto& failure : failures) {
        world.Restart();
        Launch();
        // Arranged after Launch, which would otherwise put the usual answers and client back.
        failure.Arrange();
        BrisvaleIDs& ids = Start();
        std::vector<std::string> errors;
        ASSERT_TRUE(world.Await([&] {
            // Taking the errors removes them from the world's log, so they are gathered here over
            // all the polls.
            std::ranges::move(world.TakeErrors(), std::back_inserter(errors));
            return !errors.empty();
        })) << failure.Name;
        // The first error need not be the one looked for, so a few more frames are given for the
        // rest to arrive.
        world.StepFrames(3);
        std::ranges::move(world.TakeErrors(), std::back_inserter(errors));
        EXPECT_THAT(errors, testing::Contains(HasSubstr(failure.Logged))) << failure.Name;
        EXPECT_EQ(ids.BrisvaleDeviceID(), "") << failure.Name;
        EXPECT_EQ(Stored(), "(none)") << failure.Name << ": no identifier is kept";
    }
    EXPECT_EQ(changes, 0);
}

TEST_F(BrisvaleIDsTest, WithoutAHostNothingIsReadSentOrSaid) {
    Launch();
    Platform::Settings::Instance().Set("identityHost", "");
    // An unreadable file serves as the probe: reading it would log an error, as it does when a
    // host is set.
    Store("not even JSON");
    BrisvaleIDs ids;
    ids.Initialize();
    world.StepFrames(5);
    EXPECT_TRUE(server.Registrations().empty());
    EXPECT_TRUE(world.Messages(Motor::LogLevel::Warning).empty());
    EXPECT_TRUE(world.Messages(Motor::LogLevel::Error).empty());
    EXPECT_EQ(Stored(), "not even JSON");
}

}  // namespace
