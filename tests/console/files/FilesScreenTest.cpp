/*
 * Drives the console's file browser through a scripted GUI: a test lays out real files below the
 * persistent data folder, opens the screen, presses buttons by their shown text, then checks both
 * what is drawn and what is left on disk. Screens stack up from listing to file details to content
 * or confirmation, and Back drops one level. Files must exist before the listing that shows them
 * is opened, and some tests change the disk afterwards to make that listing stale. Failed actions
 * surface as errors collected by the world. The size formatter is checked apart, from a table and
 * without the fixture.
 */
#include "base/io/Files.h"
#include "console/files/DataSizeUtil.h"
#include "console/files/DesignConsoleFilesScreen.h"
#include "engine/core/Application.h"
#include "foundation/system/ApplicationUtils.h"
#include "support/base/Paths.h"
#include "support/console/ConsoleFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;

class FilesScreen : public testing::Test, protected Testing::ConsoleFixture {
protected:
    static fs::path Data() { return Zarel::Util::ApplicationUtils::PersistentDataPath(); }
    static void Write(const fs::path& relative, std::string_view content) {
        // Parent folders are made on the way, so a test can name "saves/slot.txt" directly. An
        // empty folder needs its own create_directories call, since this helper leaves a file
        // behind.
        fs::create_directories((Data() / relative).parent_path());
        Base::WriteFileAtomically(Data() / relative, Base::AsBytes(content));
    }
    /// As the button shows its bold name.
    static std::string FileButton(std::string_view name, int size) {
        // The size is the plain byte count, so a test must pass the exact length of what it wrote:
        // "bb" in b.txt gives "     b.txt - 2b".
        return "     " + std::string(name) + " - " + std::to_string(size) + "b";
    }
    std::string Title() const { return gui.Texts(Kind::Window).at(0); }
    /// The rows below the window's own buttons are left out.
    std::vector<std::string> Buttons() const {
        auto titles = gui.Texts(Kind::Button);
        // Filtering goes by text alone, so a test file or folder must not be named "Back" or
        // "Dismiss", or its row would vanish from the result.
        std::erase_if(titles, [](const std::string& title) { return title == "Back" || title == "Dismiss"; });
        return titles;
    }
};

TEST_F(FilesScreen, ListsTheDirectoriesAndBrowsesBelowThePersistentData) {
    ASSERT_EQ(Data(), Motor::Application::Instance().Directories().Data) << "The titles are relative to it";
    // Eight bytes chosen to upset a careless display: a format placeholder, an unfinished markup
    // tag and a byte that is not valid UTF-8.
    Write("saves/slot.txt", "{0} <b \xff");
    Write("empty", "");
    fs::create_directories(Data() / "nothing");
    Open(std::make_shared<DesignConsoleFilesScreen>());
    EXPECT_EQ(Title(), "Files");
    const auto labels = gui.Texts(Kind::Label);
    // Stops the test here if labels are short, because the lines below index up to 5.
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(labels[1], "Persistent Data Path:\n" + Data().string());
    EXPECT_THAT(labels[5], testing::StartsWith("(Device Reported):\n"));

    Press("Browse Persistent Data");
    EXPECT_EQ(Title(), "") << "The directory itself";
    auto listing = Buttons();
    // Directories come before files, each group in the file system's order.
    ASSERT_EQ(listing.size(), 3u);
    // The order of directory entries is unspecified, so the two folders are compared as a set,
    // while the file must come third.
    EXPECT_THAT(std::vector(listing.begin(), listing.begin() + 2), testing::UnorderedElementsAre("saves", "nothing"));
    EXPECT_EQ(listing[2], FileButton("empty", 0));

    Press("nothing");
    EXPECT_EQ(Title(), "/nothing");
    EXPECT_THAT(Buttons(), ElementsAre()) << "An empty directory has no rows";
    Press("Back");
    Press(FileButton("empty", 0));
    Press("View File");
    EXPECT_EQ(Title(), "/empty");
    // An empty file still draws one label with empty text, which differs from drawing no label at
    // all.
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre(""));
    Press("Back");
    // The first Back left the content for the file's details; this one returns to the listing,
    // where "saves" can be pressed.
    Press("Back");

    Press("saves");
    Press(FileButton("slot.txt", 8));
    EXPECT_EQ(Title(), "/saves/slot.txt");
    const auto facts = gui.Texts(Kind::Label);
    ASSERT_EQ(facts.size(), 4u);
    EXPECT_EQ(facts[0], "Size: 8");
    EXPECT_EQ(facts[1], "Attributes: Normal");
    // Only the shape of the time is checked, as its value depends on when the test runs.
    EXPECT_THAT(facts[2], testing::MatchesRegex("Creation Time: [0-9]+/[0-9]+/[0-9]{4} [0-9:]+"));
    EXPECT_THAT(facts[3], testing::MatchesRegex("Last Write Time: [0-9]+/[0-9]+/[0-9]{4} [0-9:]+"));
    Press("View File");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("{0} <b \xff")) << "Read as it stands, never as a format";
}

TEST_F(FilesScreen, DeletingReplacesTheListingWithAFreshOne) {
    Write("a.txt", "a");
    Write("b.txt", "bb");
    Open(std::make_shared<DesignConsoleFilesScreen>());
    Press("Browse Persistent Data");
    Press(FileButton("a.txt", 1));
    Press("Delete File");
    EXPECT_EQ(Title(), "Confirm Delete");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre("Are you sure you want to delete", (Data() / "a.txt").string()));
    // Cancel has to return to the file's details, with the file untouched, so that the same
    // deletion can be asked for again below.
    Press("Cancel");
    EXPECT_EQ(Title(), "/a.txt");
    EXPECT_TRUE(fs::exists(Data() / "a.txt"));

    Press("Delete File");
    Press("Delete");
    EXPECT_FALSE(fs::exists(Data() / "a.txt"));
    EXPECT_EQ(Title(), "");
    EXPECT_THAT(Buttons(), ElementsAre(FileButton("b.txt", 2)));
    // Before the deletion the files screen, the listing, the details and the confirmation were
    // stacked. Afterwards one screen lies below the top, so the old listing, which still had a row
    // for a.txt, cannot be reached by Back.
    EXPECT_EQ(Testing::ConsoleFixture::Displayer::ScreensBelow(), 1u) << "The files screen, then the new listing";
    Press("Back");
    EXPECT_EQ(Title(), "Files");
}

TEST_F(FilesScreen, TheConfirmationNamesTheFileAsItStandsThoughItsNameLooksLikeMarkup) {
    Write("a <i>b.txt", "x");
    Open(std::make_shared<DesignConsoleFilesScreen>());
    Press("Browse Persistent Data");
    // FileButton does not fit here: the unclosed <i> is swallowed as markup, and the closing </b>
    // is left over as visible text.
    Press("     a b.txt</b> - 1b");  // Its button reads the tag, as the title's own bold markup is read.
    EXPECT_EQ(Title(), "/a <i>b.txt");
    Press("Delete File");
    EXPECT_THAT(gui.Texts(Kind::Label),
                ElementsAre("Are you sure you want to delete", (Data() / "a <i>b.txt").string()));
}

TEST_F(FilesScreen, AFileThatVanishedReachesTheWindowsErrorDisplay) {
    Write("gone.txt", "x");
    Open(std::make_shared<DesignConsoleFilesScreen>());
    Press("Browse Persistent Data");
    // Removed after the listing was drawn, so the row for it can still be pressed.
    fs::remove(Data() / "gone.txt");
    Press(FileButton("gone.txt", 1));
    EXPECT_EQ(Title(), "") << "No screen for it";
    EXPECT_FALSE(world.TakeErrors().empty());
}

TEST_F(FilesScreen, NothingOutsideTheProgramsFoldersIsListedReadOrDeleted) {
    const Testing::TemporaryDirectory elsewhere;
    const fs::path& outside = elsewhere.Path();
    Base::WriteFileAtomically(outside / "theirs.txt", Base::AsBytes("theirs"));
    // Both links sit inside the data folder but lead out of it, so a check on the path's text
    // alone would let them through.
    fs::create_directory_symlink(outside, Data() / "away");
    fs::create_symlink(outside / "theirs.txt", Data() / "link.txt");
    Write("mine.txt", "mine");
    fs::create_symlink(Data() / "mine.txt", Data() / "alias.txt");
    Displayer& window = Open(std::make_shared<DesignConsoleFilesScreen>());
    Press("Browse Persistent Data");

    Press("away");
    EXPECT_EQ(Title(), "") << "A linked folder elsewhere is not listed";
    EXPECT_FALSE(world.TakeErrors().empty());
    // The row shows the size of the link's target: "theirs" is 6 bytes. Listing the entry is
    // allowed; opening it is not.
    Press(FileButton("link.txt", 6));
    EXPECT_EQ(Title(), "") << "Nor is a linked file read";
    EXPECT_FALSE(world.TakeErrors().empty());

    // The screen's own operations, given paths that lead out, refuse them whatever the caller.
    const std::string paths[] = {(outside / "theirs.txt").string(),
                                 (Data() / fs::relative(outside / "theirs.txt", Data())).string(),
                                 (Data() / "away" / "theirs.txt").string()};
    for (const std::string& path : paths) {
        // The operations are called directly with a hand-made click, because no button in the
        // listing would offer these paths.
        const DesignConsoleFilesScreen::Click click{window, nullptr, Base::Variant(path)};
        EXPECT_ANY_THROW(DesignConsoleFilesScreen::ViewFile(click)) << path;
        EXPECT_ANY_THROW(DesignConsoleFilesScreen::ConfirmDeleteFile(click)) << path;
        EXPECT_ANY_THROW(DesignConsoleFilesScreen::BrowseData(click)) << path;
    }

    // A link in the folder is an entry of its own: deleting it leaves what it points to, here or elsewhere.
    Press(FileButton("alias.txt", 4));
    Press("Delete File");
    Press("Delete");
    // symlink_status looks at the link itself. A plain exists follows it, and would also answer
    // false for a link left behind with its target deleted.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Data() / "alias.txt")));
    Press(FileButton("mine.txt", 4));
    // The details of link.txt cannot be opened, so its confirmation is pushed from those of
    // mine.txt. That keeps the usual stack, with a details screen and a listing below the
    // confirmation.
    DesignConsoleFilesScreen::ConfirmDeleteFile({window, nullptr, Base::Variant((Data() / "link.txt").string())});
    // A direct call skips Press, so the frames that bring up the pushed screen are stepped by
    // hand.
    world.StepFrames(2);
    ASSERT_EQ(Title(), "Confirm Delete");
    Press("Delete");
    EXPECT_FALSE(fs::exists(fs::symlink_status(Data() / "link.txt")));
    EXPECT_EQ(Title(), "") << "A fresh listing";
    EXPECT_TRUE(fs::exists(outside / "theirs.txt"));
    EXPECT_TRUE(fs::exists(Data() / "mine.txt"));
}

TEST_F(FilesScreen, DeletingAFileThatHasGoneIsAnErrorNotADeletion) {
    Write("gone.txt", "x");
    Open(std::make_shared<DesignConsoleFilesScreen>());
    Press("Browse Persistent Data");
    Press(FileButton("gone.txt", 1));
    Press("Delete File");
    // Gone between the question and the answer, so the deletion itself has nothing to remove.
    fs::remove(Data() / "gone.txt");
    Press("Delete");
    EXPECT_EQ(Title(), "Confirm Delete") << "The tester is told, where the deletion was asked for";
    EXPECT_FALSE(world.TakeErrors().empty());
}

TEST(DataSizeUtil, UnitsOf1024) {
    // The rows sit at the edges between units. One byte below 2^60 is still counted in PB, and
    // 1023.99... rounds to "1,024.0 PB"; INT64_MAX is just under 8 times 2^60 and rounds to "8.0
    // EB". A negative size stays in bytes.
    const struct {
        std::int64_t Bytes;
        std::string_view Unit;
        std::int64_t UnitSize;
        std::string_view Text;
    } cases[] = {
        {-5, "B", 1, "-5 B"},
        {0, "B", 1, "0 B"},
        {512, "B", 1, "512 B"},
        {1023, "B", 1, "1,023 B"},
        {1024, "KB", 1024, "1.0 KB"},
        {1536, "KB", 1024, "1.5 KB"},
        {1024 * 1024, "MB", 1024 * 1024, "1.0 MB"},
        {(std::int64_t{1} << 60) - 1, "PB", std::int64_t{1} << 50, "1,024.0 PB"},
        {std::int64_t{1} << 60, "EB", std::int64_t{1} << 60, "1.0 EB"},
        {INT64_MAX, "EB", std::int64_t{1} << 60, "8.0 EB"},
    };
    for (const auto& c : cases) {
        // Reset for each row, so a unit size left from the row before cannot pass for a result.
        std::int64_t unitSize = 0;
        EXPECT_EQ(DataSizeUtil::GetDataUnit(c.Bytes, unitSize), c.Unit) << c.Bytes;
        EXPECT_EQ(unitSize, c.UnitSize) << c.Bytes;
        EXPECT_EQ(DataSizeUtil::FormatDataSize(c.Bytes), c.Text) << c.Bytes;
    }
}

}  // namespace
