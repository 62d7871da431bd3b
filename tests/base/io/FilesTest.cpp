/*
 * Checks that replacing a file leaves either its old contents or its new ones, whatever goes wrong
 * in between. A write goes to a temporary beside the target, which is synced and then renamed over
 * it, and the tests break or watch that sequence at each step. Most of them count directory
 * entries as well, to catch temporaries left behind. The rest cover reading, setting damaged files
 * aside, clearing up after killed writes, and the rules for file names.
 */
#include "base/io/Files.h"

#include "base/Errors.h"
#include "base/ScopeExit.h"
#include "base/crypto/SecureRandom.h"
#include "support/base/FailingWrites.h"
#include "support/base/Paths.h"

#include <array>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

namespace Base {
namespace {

namespace fs = std::filesystem;

// The directory is declared before path, which is built from it. The new contents are long enough
// for a size limit to cut them off halfway.
class Files : public testing::Test {
protected:
    // Counts entries of every sort, temporaries included; the empty braces are the end iterator.
    auto FileCount() const { return std::distance(fs::directory_iterator(directory.Path()), {}); }

    const Testing::TemporaryDirectory directory;
    const fs::path path = directory / "save";
    const std::string before = "the old contents";
    const std::string after = std::string(100'000, 'n');
};

TEST_F(Files, AFailureAtAnyStepLeavesTheOldFileOrTheNewAndSaysWhich) {
    int refusals = 0;
    // Fails the first step, then the second, and so on, until a write finishes before reaching the
    // step that was to fail.
    for (int step = 1;; ++step) {
        WriteFileAtomically(path, before);
        const auto& writes = Testing::FailingWrites::AtStep(step);
        try {
            WriteFileAtomically(path, after);
            // No exception means the new contents are in place, even when a late step failed.
            EXPECT_EQ(ReadTextFile(path), after) << "step " << step;
        } catch (const IOError&) {
            EXPECT_EQ(ReadTextFile(path), before) << "step " << step;
            ++refusals;
        }
        EXPECT_EQ(FileCount(), 1) << "step " << step;
        if (!writes.HasFailed())
            break;
    }
    // Four failures are reported with the old file intact. A failure that comes after the rename
    // is not reported this way, as the new file already stands.
    EXPECT_EQ(refusals, 4);
}

TEST_F(Files, ACrashAtAnyStepWouldFindTheOldFileUntilTheNewOneIsSynced) {
    // Reads the target just before each step, which is what a crash at that moment would leave to
    // be found.
    struct Witness : WriteObserver {
        void BeforeStep(WriteStep step, const fs::path& target) override {
            Seen.emplace_back(step, ReadTextFile(target));
        }
        std::vector<std::pair<WriteStep, std::string>> Seen;
    };
    WriteFileAtomically(path, "old");
    // Put in place only after the first write, so that Seen holds the steps of the second alone.
    const Witness& witness = Services::Emplace<WriteObserver, Witness>();
    WriteFileAtomically(path, "new");

    using enum WriteStep;
    using testing::Pair;
    // Sync has to come before Rename: otherwise the name could lead to contents that never reached
    // the disk. The new text shows from SyncDirectory on, as the rename is done by then.
    EXPECT_THAT(witness.Seen, testing::ElementsAre(Pair(CreateTemporary, "old"), Pair(Write, "old"), Pair(Sync, "old"),
                                                   Pair(Rename, "old"), Pair(SyncDirectory, "new")));
}

TEST_F(Files, ADiskThatFillsHalfwayLeavesTheOldFile) {
    WriteFileAtomically(path, before);
    {
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        // Half the contents fit, 50,000 bytes. The hard limit stays as it was, so the soft one can
        // be raised again afterwards.
        const rlimit small{after.size() / 2, usual.rlim_max};
        // By default this signal ends the process; ignored, it lets the write fail with an error
        // instead.
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        // Set up before the limit is lowered, so that the limit and the handler are restored
        // however the block is left.
        const ScopeExit restore([&] {
            setrlimit(RLIMIT_FSIZE, &usual);
            std::signal(SIGXFSZ, handler);
        });
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            WriteFileAtomically(path, after);
            ADD_FAILURE() << "The write went through";
        } catch (const IOError& error) {
            // The temporary is gone by now, so the failure speaks of the file that was to be replaced.
            EXPECT_THAT(error.what(),
                        testing::AllOf(testing::HasSubstr(path.string()), testing::Not(testing::HasSubstr(".tmp"))));
        }
    }
    EXPECT_EQ(ReadTextFile(path), before);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, AReplacementTakesThePlaceOfTheFileOnlyWhenPutThereAndOnlyOnce) {
    WriteFileAtomically(path, before);
    {
        // The constructor already writes the temporary, hence two entries; the target is untouched
        // until PutInPlace.
        const FileReplacement dropped(path, AsBytes(after));
        EXPECT_EQ(FileCount(), 2);
    }
    EXPECT_EQ(ReadTextFile(path), before);
    EXPECT_EQ(FileCount(), 1) << "A dropped replacement leaves nothing behind";

    FileReplacement first(path, AsBytes(std::string_view("first")));
    // Two replacements of one file can wait side by side, each with its own temporary. The one put
    // in place last wins.
    FileReplacement second(path, AsBytes(after));
    EXPECT_EQ(ReadTextFile(path), before);
    first.PutInPlace();
    second.PutInPlace();
    EXPECT_EQ(ReadTextFile(path), after);
    // Its temporary was used up by the rename, so a second call is refused.
    EXPECT_THROW(second.PutInPlace(), InvalidOperationError);
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(Files, WritingMakesDirectoriesAndKeepsAPrivateFilePrivate) {
    // A name of 255 bytes is as long as Linux file systems commonly allow, so the temporary's name
    // cannot be the target's with something added.
    const fs::path deep = directory / "a" / "b" / std::string(255, 'x');
    WriteFileAtomically(deep, before);
    WriteFileAtomically(deep, after, FileAccess::OwnerOnly);
    // The file existed with ordinary access before; the replacement must bring the narrower
    // permissions with it.
    EXPECT_EQ(fs::status(deep).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A file stands where a directory would be needed, and on the next line a directory where the
    // file would go.
    EXPECT_THROW(WriteFileAtomically(deep / "below a file", after), IOError);
    EXPECT_THROW(WriteFileAtomically(directory / "a", after), IOError);
}

TEST_F(Files, AFileIsReadWholeWhetherItGivesItsLengthOrNot) {
    Bytes large(300'000);
    // The second term shifts the pattern as it goes on, so a block that was lost, repeated or
    // swapped would show.
    for (std::size_t index = 0; index < large.size(); ++index)
        large[index] = static_cast<std::uint8_t>(index * 7 + index / 251);
    WriteFileAtomically(path, large);
    EXPECT_EQ(ReadFile(path), large);
    WriteFileAtomically(path, Bytes());
    EXPECT_TRUE(ReadFile(path).empty());
    // It gives no length, and holds more than nothing.
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    // Trusting the reported length of 0 would give an empty text; the file has to be read to its
    // end.
    EXPECT_THAT(ReadTextFile("/proc/self/status"), testing::HasSubstr("\nPid:"));
}

TEST_F(Files, AMissingFileDiffersFromAnUnreadableOne) {
    EXPECT_FALSE(ReadFileIfExists(path));
    EXPECT_FALSE(DeleteFile(path));
    EXPECT_THAT([&] { ReadFile(path); }, testing::ThrowsMessage<IOError>(testing::HasSubstr(path.string())));
    // A directory of that name is not a file, but neither is it missing, so reading it throws
    // instead of returning nothing.
    CreateDirectories(path);
    EXPECT_FALSE(FileExists(path));
    EXPECT_THROW(ReadFileIfExists(path), IOError);
}

// The newest copy is save.damaged, the older ones save.damaged.1 and save.damaged.2. A fourth takes the place of the
// oldest, and only then is one deleted.
TEST_F(Files, DamagedFilesAreKeptOutOfTheWayAndOnlyTheOldestOfAFullSetGoes) {
    using Copies = std::array<std::optional<std::string>, 3>;
    // The index is the age: 0 is save.damaged, 2 the oldest copy.
    struct Case {
        Copies Before;
        Copies After;
        std::optional<std::string> Deleted;
    };
    const auto none = std::nullopt;
    // Copies move up only as far as the first gap. With "a", none and "c", "a" moves into the gap,
    // "c" stays and nothing is deleted; with the first place free, no copy moves at all.
    const Case cases[] = {
        {{}, {"new"}, none},
        {{"a"}, {"new", "a"}, none},
        {{"a", "b"}, {"new", "a", "b"}, none},
        {{"a", "b", "c"}, {"new", "a", "b"}, "c"},
        {{"a", none, "c"}, {"new", "a", "c"}, none},
        {{none, "b", "c"}, {"new", "b", "c"}, none},
    };
    for (const auto& [copiesBefore, copiesAfter, expectedDeleted] : cases) {
        const Testing::TemporaryDirectory place;
        const fs::path file = place / "save";
        const fs::path copies[] = {place / "save.damaged", place / "save.damaged.1", place / "save.damaged.2"};
        for (std::size_t age = 0; age < copiesBefore.size(); ++age)
            if (copiesBefore[age])
                WriteFileAtomically(copies[age], *copiesBefore[age]);
        WriteFileAtomically(file, "new");
        const std::string trace = "before: " + copiesBefore[0].value_or("-") + " " + copiesBefore[1].value_or("-") +
                                  " " + copiesBefore[2].value_or("-");

        std::optional<std::string> deleted;
        // May be called once at most, and only with the oldest copy.
        const auto deleting = [&](const fs::path& oldest) {
            EXPECT_FALSE(deleted) << trace;
            EXPECT_EQ(oldest, copies[2]) << trace;
            deleted = ReadTextFile(oldest);  // told while it is still there
        };
        // The result is the place the file was moved to.
        EXPECT_EQ(SetAsideDamagedFile(file, deleting), copies[0]) << trace;
        EXPECT_EQ(deleted, expectedDeleted) << trace;
        Copies found;
        for (std::size_t age = 0; age < found.size(); ++age)
            if (FileExists(copies[age]))
                found[age] = ReadTextFile(copies[age]);
        EXPECT_EQ(found, copiesAfter) << trace;
        const auto kept = std::ranges::count_if(copiesAfter, [](const auto& copy) { return copy.has_value(); });
        // The count shows that the file itself is gone from its old place and that nothing else
        // was left.
        EXPECT_EQ(std::distance(fs::directory_iterator(place.Path()), {}), kept) << trace;
    }
}

TEST_F(Files, SettingAsideWhatIsNotThereTouchesNoCopyAndAnOldDirectoryGoesWhole) {
    const fs::path copies[] = {directory / "save.damaged", directory / "save.damaged.1", directory / "save.damaged.2"};
    // Here the copies are directories, made by writing a file inside each.
    for (const fs::path& copy : copies)
        WriteFileAtomically(copy / "inside", before);
    const auto refuse = [](const fs::path& oldest) { ADD_FAILURE() << "deleting " << oldest; };
    // The set is full, so a careless order would delete the oldest copy before noticing that there
    // is nothing to set aside.
    EXPECT_FALSE(SetAsideDamagedFile(path, refuse));
    EXPECT_EQ(FileCount(), 3);

    CreateDirectories(path);
    WriteFileAtomically(path / "inside", after);
    // Now the oldest copy does go, a directory with a file in it, so the count stays at three.
    EXPECT_EQ(SetAsideDamagedFile(path, [](const fs::path&) {}), copies[0]);
    EXPECT_EQ(ReadTextFile(copies[0] / "inside"), after);
    EXPECT_EQ(FileCount(), 3);
}

// A kill in the middle of a write leaves its temporary beside the file. The next start clears them away, and only them:
// whatever else is there, even of a name much like theirs, is someone's.
TEST_F(Files, WhatKilledWritesLeftBehindIsRemovedAndNothingElse) {
    const std::string guid = NewGuid();
    const fs::path below = directory / "FakeCognito" / "Main";
    // The names a killed write leaves: a dot, a GUID and ".tmp". One lies two directories down, so
    // the search has to descend.
    const fs::path left[] = {directory / ("." + guid + ".tmp"), below / ("." + NewGuid() + ".tmp")};
    // Each name misses the pattern by a little: no leading dot, something after or before it, no
    // GUID, or a GUID one digit short.
    const fs::path kept[] = {
        directory / (guid + ".tmp"), directory / ("." + guid + ".tmp.damaged"),   directory / ("x." + guid + ".tmp"),
        directory / ".tmp",          directory / ("." + guid.substr(1) + ".tmp"), below / "Main",
        directory / "notes.tmp"};
    for (const fs::path& file : left)
        WriteFileAtomically(file, before);
    for (const fs::path& file : kept)
        WriteFileAtomically(file, before);
    const Testing::TemporaryDirectory elsewhere;
    const fs::path outside = elsewhere / ("." + NewGuid() + ".tmp");
    WriteFileAtomically(outside, before);
    // Neither a link of that name nor what a link leads to.
    const fs::path link = directory / "a" / ("." + NewGuid() + ".tmp");
    CreateDirectories(link.parent_path());
    fs::create_symlink(outside, link);
    // Following this link would lead the search out of the directory and to the file outside,
    // whose name does match.
    fs::create_directory_symlink(elsewhere.Path(), directory / "a" / "link");
    // The name fits, but it is a directory and not a file that a write left.
    const fs::path folder = directory / ("." + NewGuid() + ".tmp");
    CreateDirectories(folder);

    // Holds nothing but links, so nothing is removed.
    EXPECT_EQ(RemoveAbandonedReplacements(directory / "a"), 0);
    EXPECT_EQ(RemoveAbandonedReplacements(directory.Path()), 2);
    for (const fs::path& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : kept)
        EXPECT_EQ(ReadTextFile(file), before) << file;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(FileExists(outside));
    EXPECT_TRUE(fs::is_directory(folder));
    // A directory that does not exist counts as having nothing to remove.
    EXPECT_EQ(RemoveAbandonedReplacements(directory / "missing"), 0);
}

TEST(FileNames, AreSafeOnlyIfTheyStayInTheirDirectory) {
    // Two leading dots are allowed as long as they are not the whole name.
    EXPECT_TRUE(IsSafeFileName("..é card.png"));
    EXPECT_TRUE(IsSafeRelativePath("art/cards.zip"));
    EXPECT_FALSE(IsSafeFileName("art/cards.zip"));
    EXPECT_FALSE(IsSafeFileName(std::string(256, 'x')));
    // The explicit length keeps the zero byte in the name; a C function would stop there and see
    // "..".
    EXPECT_FALSE(IsSafeFileName(std::string_view("..\0x", 4)));
    // Refused are an empty path, dot names, an absolute path, a step upwards in the middle, an
    // empty part and a backslash.
    for (const char* bad : {"", ".", "..", "/etc", "a/../../b", "a//b", "a\\b"})
        EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
}

}  // namespace
}  // namespace Base
