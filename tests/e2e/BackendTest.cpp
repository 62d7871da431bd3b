#include "base/io/Files.h"
#include "base/text/Text.h"
#include "support/backend/BackendFakes.h"
#include "support/backend/BackendServer.h"
#include "support/e2e/Table.h"
#include "support/engine/Archive.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>

namespace {

using testing::HasSubstr;
using Point = Testing::Desktop::Point;
using Testing::BackendServer;
using Testing::Places::PlayButton;
using Testing::Places::YesButton;

constexpr Point ContinueButton{808, 419};  ///< Of the dialog of an expired version.
constexpr Point InboxButton{1217, 60};
constexpr Point NotificationsButton{590, 575};  ///< Of the inbox, after its text, above the menu's felt.
constexpr Point ActionButton{862, 228};         ///< Of the inbox's first message.
constexpr Point RowSample{746, 252};            ///< On that message's row, clear of its texts.
constexpr char Passphrase[] = "loopback passphrase";
constexpr std::int64_t ServerTime = 1'900'000'000'000;  // Nothing outside the program shows what it made of it.

/// The game as it is shipped, pointed by a settings file at the stand-in of our backend's services on loopback.
class BackendTest : public testing::Test {
protected:
    BackendTest() {
        server.Answer({.ServerTime = ServerTime,
                       .AppConfig = std::pair(77u, config),
                       .SetCookie = "session=one=two; Path=/; Secure"});
    }

    /// With the server's authority trusted, or only the system's.
    void Launch(bool trusted) {
        const std::filesystem::path settings = desktop.Home() / "settings.json";
        Base::WriteFileAtomically(settings,
                                  fmt::format(R"({{"backendHost": "{0}", "identityHost": "{0}", "caFile": "{1}",)"
                                              R"( "backendPassphrase": "{2}"}})",
                                              server.Host(), trusted ? server.CaFile() : "", Passphrase));
        desktop.Launch("quib-hearts", {"--settings", settings.string()});
    }

    /// Whether the log says it, anywhere.
    bool Said(std::string_view part) const { return desktop.Log().find(part) != std::string::npos; }

    /// Whether the menu shows and the first exchange has ended, which may come in either order.
    bool MenuShownAndFirstExchangeEnded() const {
        return Said("Client disconnected, appConfigID = 77 current userID = 1001 error = \n") &&
               Said("Showing scene MainMenu");
    }

    std::filesystem::path DataFile(std::string_view name) const {
        return desktop.Home() / "data" / "quib-hearts" / name;
    }

    /// Lines of the log at the given level, "warning" or "error".
    std::vector<std::string> Lines(std::string_view level) const {
        std::vector<std::string> lines = Base::Split(desktop.Log(), '\n', Base::EmptyPieces::Drop);
        std::erase_if(lines, [&](const std::string& line) { return !line.starts_with(fmt::format("{}: ", level)); });
        return lines;
    }

    static std::optional<std::string> Parameter(const BackendServer::Session& session, std::string_view name) {
        const std::string* value = session.Parameters.Find(name);
        return value ? std::optional(*value) : std::nullopt;
    }

    const Base::Bytes config = Testing::EncipheredAppConfig(
        {{"app", std::make_shared<Base::Dictionary>(Base::Dictionary{{"greeting", "from loopback"}})}}, Passphrase);
    BackendServer server{BackendServer::Client::OtherProcess};
    Testing::Desktop desktop;
};

TEST_F(BackendTest, TheProgramHoldsItsSessionOverTlsAndSendsBackWhatItWasGivenAtTheNextLaunch) {
    Launch(true);
    ASSERT_TRUE(Testing::Eventually([&] { return MenuShownAndFirstExchangeEnded(); }));
    ASSERT_TRUE(Testing::Eventually([&] { return Base::FileExists(DataFile("BrisvaleIds.json")); }));
    EXPECT_EQ(desktop.Quit(), 0);

    // The first exchange, as a new installation sends it, and the last as the program paused to quit.
    const std::vector<BackendServer::Session> first = server.Sessions();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].DataVersion, 5);
    EXPECT_EQ(first[0].AppVariationID, 1);
    EXPECT_TRUE(first[0].EndsWell);
    EXPECT_EQ(Parameter(first[0], "appID"), "hearts");
    EXPECT_EQ(Parameter(first[0], "needAppConfig"), "true");
    EXPECT_EQ(Parameter(first[0], "userID"), std::nullopt);
    EXPECT_FALSE(first[0].Cookie);
    EXPECT_EQ(Parameter(first[1], "userID"), "1001");
    EXPECT_EQ(Parameter(first[1], "appInstanceID"), "2002");
    EXPECT_EQ(Parameter(first[1], "appConfigID"), "77");
    EXPECT_EQ(first[1].Cookie, "session=one=two");
    // The configuration is kept as it came, and it was read with the passphrase, or it would not have been kept.
    EXPECT_EQ(Base::ReadFile(DataFile("OndrelConfig.bytes")), config);

    const std::vector<Testing::HttpServer::Request> registrations = server.Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].Headers.Find("bvx-app-variation-id"), "hearts_google_release");
    EXPECT_THAT(std::string(Base::AsText(registrations[0].Body)), HasSubstr(R"("vendorDeviceID":")"));
    EXPECT_THAT(Base::ReadTextFile(DataFile("BrisvaleIds.json")),
                HasSubstr(R"("BrisvaleDeviceID":"device-1","BrisvaleGlobalID":"global-1")"));
    // A new installation finds no identifiers, and says so; nothing else is worth a warning.
    EXPECT_THAT(Lines("warning"), testing::ElementsAre(HasSubstr("Persistent file not found at path ")));
    EXPECT_THAT(Lines("error"), testing::IsEmpty());

    Launch(true);
    ASSERT_TRUE(Testing::Eventually([&] { return server.Sessions().size() > first.size(); }));
    const BackendServer::Session again = server.Sessions()[first.size()];
    EXPECT_EQ(Parameter(again, "userID"), "1001");
    EXPECT_EQ(Parameter(again, "appInstanceID"), "2002");
    EXPECT_EQ(Parameter(again, "appConfigID"), "77");
    EXPECT_EQ(again.Cookie, "session=one=two");
    desktop.AwaitLog("Client disconnected, appConfigID = 77 current userID = 1001 error = \n");
    EXPECT_EQ(server.Registrations().size(), 1u) << "the identifiers are kept";
    EXPECT_THAT(Lines("warning"), testing::IsEmpty());
    EXPECT_THAT(Lines("error"), testing::IsEmpty());
    EXPECT_EQ(desktop.Quit(), 0);
}

TEST_F(BackendTest, AtTheQuitTheLastExchangeIsGivenItsTimeAndNoMore) {
    Launch(true);
    ASSERT_TRUE(Testing::Eventually([&] { return MenuShownAndFirstExchangeEnded(); }));
    server.Stall();
    const auto quitAt = std::chrono::steady_clock::now();
    EXPECT_EQ(desktop.Quit(), 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - quitAt;
    // The program's own time-out for that exchange, which the server never answers.
    EXPECT_GT(took.count(), 4.5);
    EXPECT_LT(took.count(), 10);
    EXPECT_EQ(server.Sessions().size(), 2u);
}

TEST_F(BackendTest, AnUnknownCertificateIsRefusedAndTheGameStillPlays) {
    Launch(false);
    // The session hears why in its report, and the registration says it as an error.
    ASSERT_TRUE(Testing::Eventually([&] { return Said("current userID = 0 error = Request Error"); }));
    ASSERT_TRUE(Testing::Eventually([&] { return !Lines("error").empty(); }));
    EXPECT_THAT(Lines("error"), testing::ElementsAre(HasSubstr("certificate")));
    EXPECT_TRUE(server.Sessions().empty());
    EXPECT_TRUE(server.Registrations().empty());
    EXPECT_FALSE(Base::FileExists(DataFile("BrisvaleIds.json")));

    ASSERT_TRUE(Testing::Eventually([&] { return Said("Showing scene MainMenu"); }));
    desktop.ClickUntil(PlayButton, [&] { return Testing::Asking(desktop.Screenshot("untrusted-rules-question")); });
    desktop.ClickUntil(YesButton, [&] { return Said(" dealt "); });
    desktop.Screenshot("untrusted-dealt");
    EXPECT_EQ(desktop.Quit(), 0);
    EXPECT_TRUE(server.Sessions().empty()) << "nor the last exchange";
}

TEST_F(BackendTest, AnExpiredVersionShowsItsDialogOverTheMenuAndCanBeDismissed) {
    const Base::Bytes expired = Testing::EncipheredAppConfig(
        {{"expired", std::make_shared<Base::Dictionary>(Base::Dictionary{{"message", "Please update."}})}}, Passphrase);
    server.Answer({.AppConfig = std::pair(78u, expired)});
    Launch(true);
    desktop.AwaitLog("Client disconnected, appConfigID = 78");

    // Its update button is red, where the menu behind it is dark.
    const auto dialogShows = [&] {
        const Motor::Pixel update = desktop.Screenshot("expired").At(330, 405);
        return update.R > 150 && update.G < 60 && update.B < 60;
    };
    ASSERT_TRUE(Testing::Eventually(dialogShows));
    desktop.Screenshot("expired-dialog");
    desktop.ClickUntil(ContinueButton, [&] { return !dialogShows(); });
    desktop.Screenshot("expired-continued");
    EXPECT_THAT(Lines("error"), testing::IsEmpty());
    EXPECT_EQ(desktop.Quit(), 0);
}

TEST_F(BackendTest, AnInboxMessageShowsItsOwnArtOpensItsLinkAndStaysReadAfterARestart) {
    // What a shell would split, run in the background or expand, so that only an argument of its own arrives whole.
    constexpr char Link[] = "https://example.com/news?from=inbox&deck=royal cards;$HOME";
    Base::CreateDirectories(DataFile("").parent_path());
    Base::WriteFileAtomically(
        DataFile("inbox.json"),
        fmt::format(R"({{"messages": [{{"messageID": 5, "messageDate": "2024-06-01",)"
                    R"( "title": "A new deck", "messageText": "The royal cards are in the shop.",)"
                    R"( "bucketName": "news", "contentName": "royal",)"
                    R"( "appAction": "OpenURL:{}", "buttonTitle": "Look"}}]}})",
                    Link));
    // The message's own view is the inbox's, on a row of its own art.
    constexpr char View[] = R"({"include": "inbox/View", "with": {"action": true},
        "children": {"Row": {"NinePoint": {"SlicedSprite": "felt", "Color": "white"}}}})";
    constexpr char Felt[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100")"
                            R"( viewBox="-50 -50 100 100" data-border="30 30 30 30">)"
                            R"(<rect x="-48" y="-48" width="96" height="96" rx="20" fill="#1f7049")"
                            R"( stroke="#cfa348" stroke-width="4"/></svg>)";
    server.Serve("/content", Testing::HttpServer::Ok(R"({"contentURL": "https://)" + server.Host() +
                                                     R"(/bundles/royal.bundle", "contentVersion": 1})"));
    server.Serve("/bundles/royal.bundle",
                 {.Status = 200, .Body = Testing::Archive({{"main.template", View}, {"felt.svg", Felt}})});

    // In place of the desktop's opener, a script that writes down its arguments, each on a line of its own.
    const std::filesystem::path bin = desktop.Home() / "bin";
    const std::filesystem::path opened = desktop.Home() / "opened";
    Base::CreateDirectories(bin);
    Base::WriteFileAtomically(bin / "xdg-open", fmt::format("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > {0}.part && "
                                                            "mv {0}.part {0}\n",
                                                            opened.string()));
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    desktop.Environment.push_back(fmt::format("PATH={}:{}", bin.string(), std::getenv("PATH")));

    Launch(true);
    desktop.AwaitLog("Showing scene MainMenu");
    // The notifications switch is on, and as red as the menu's main button; below it the menu shows its felt.
    desktop.ClickUntil(InboxButton, [&] {
        const Motor::Pixel notifications =
            desktop.Screenshot("inbox-opening").At(NotificationsButton.X, NotificationsButton.Y);
        return notifications.R > 150 && notifications.G < 60;
    });
    // The bundle's felt replaces the brass row of the view that waits for it.
    ASSERT_TRUE(Testing::Eventually([&] {
        const Motor::Pixel row = desktop.Screenshot("inbox").At(RowSample.X, RowSample.Y);
        return row.G > row.R + 40 && row.G > row.B + 20;
    }));
    const auto requests = [&](std::string_view path) {
        return std::ranges::count_if(server.Requests(), [&](const auto& request) { return request.Path == path; });
    };
    EXPECT_EQ(requests("/content"), 1);
    EXPECT_EQ(requests("/bundles/royal.bundle"), 1);

    desktop.ClickUntil(ActionButton, [&] { return Base::FileExists(opened); });
    EXPECT_EQ(Base::ReadTextFile(opened), fmt::format("1\n{}\n", Link));
    ASSERT_TRUE(Testing::Eventually([&] {
        const Motor::Pixel notifications =
            desktop.Screenshot("inbox-closed").At(NotificationsButton.X, NotificationsButton.Y);
        return notifications.G > notifications.R;
    })) << "the link was taken, so the inbox closed";
    EXPECT_EQ(desktop.Quit(), 0);
    EXPECT_THAT(Base::ReadTextFile(DataFile("inbox.json")), HasSubstr(R"("_internal_state":"Read")"));
    EXPECT_THAT(Lines("error"), testing::IsEmpty());

    // The next run reads it so, or it would write it back unread as it pauses to quit.
    Launch(true);
    desktop.AwaitLog("Showing scene MainMenu");
    EXPECT_EQ(desktop.Quit(), 0);
    EXPECT_THAT(Base::ReadTextFile(DataFile("inbox.json")), HasSubstr(R"("_internal_state":"Read")"));
    EXPECT_THAT(Lines("error"), testing::IsEmpty());
}

}  // namespace
