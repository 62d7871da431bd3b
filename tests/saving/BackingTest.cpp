/*
 * Checks that a save record survives on disk through rewrites, failed writes and unreadable files,
 * and that the errors and messages shown around saving are built correctly. The backing tests
 * share a world that supplies the data directory and collects logged errors, and they look at the
 * stored file directly as well as through the backing. The remaining tests need no world.
 */
#include "base/Errors.h"
#include "base/io/Files.h"
#include "saving/backings/LocalFileSaveBacking.h"
#include "saving/results/Error.h"
#include "saving/results/SaveMessages.h"
#include "support/base/FailingWrites.h"
#include "support/engine/World.h"

#include <gtest/gtest.h>

namespace Zarel::Saving {
namespace {

class LocalFileSaveBackingTest : public testing::Test {
protected:
    // Comes first because file is computed from its data directory.
    Testing::World world;
    LocalFileSaveBacking backing;
    const std::filesystem::path file = world.DataDirectory() / "FakeCognito/Main/Main";
};

TEST_F(LocalFileSaveBackingTest, KeepsOneRecordBehindAByteOrderMark) {
    EXPECT_EQ(backing.GetData(), std::nullopt);
    EXPECT_TRUE(backing.PutData("Mk02é"));
    EXPECT_EQ(Base::ReadTextFile(file), "\xEF\xBB\xBFMk02é");
    EXPECT_EQ(backing.GetData(), "Mk02é");

    // A record without the mark is still read whole, so the mark is optional on reading.
    Base::WriteFileAtomically(file, "bare");
    EXPECT_EQ(backing.GetData(), "bare");

    backing.WipeData();
    // Wiping again, with the record already gone, must not throw.
    backing.WipeData();
    EXPECT_EQ(backing.GetData(), std::nullopt);
}

TEST_F(LocalFileSaveBackingTest, AFailedWriteSaysSoAndLeavesTheOldRecord) {
    int failures = 0;
    // Makes a later step of the write fail in each round, until step lies beyond the last one and
    // the write succeeds. Each round first restores "old", so what is read back shows whether a
    // failed write touched it.
    for (int step = 1;; ++step) {
        ASSERT_TRUE(backing.PutData("old"));
        auto& disk = Testing::FailingWrites::FromStep(step);
        const bool stored = backing.PutData("new");
        // The disk must work again before the next round stores "old".
        disk.Recover();
        EXPECT_EQ(backing.GetData(), stored ? "new" : "old") << step;
        // An error is logged exactly when PutData returned false.
        EXPECT_EQ(world.TakeErrors().empty(), stored) << step;
        if (stored)
            break;
        ++failures;
    }
    // Shows that failures really were injected; a loop that succeeded at step 1 would otherwise
    // pass.
    EXPECT_GE(failures, 4);
}

TEST_F(LocalFileSaveBackingTest, WhatCannotBeReadIsSetAside) {
    Base::WriteFileAtomically(file / "precious", "data");  // Unlike a lack of permission, this also stops root.
    EXPECT_EQ(backing.GetData(), std::nullopt);
    EXPECT_EQ(world.TakeErrors().size(), 1U);

    // The folder in the record's place is moved to a name ending in .damaged, contents included,
    // so the new record can be stored without losing it.
    EXPECT_TRUE(backing.PutData("new"));
    EXPECT_EQ(Base::ReadTextFile(file.string() + ".damaged/precious"), "data");
}

TEST_F(LocalFileSaveBackingTest, SynchronisingFailsAtOnce) {
    int failures = 0;
    backing.SyncFailed += [&](SaveBacking&) { ++failures; };
    backing.Synchronize(false);
    EXPECT_EQ(failures, 1);
}

TEST(SaveErrorTest, CarriesItsCauseOnlyIfThereIsOne) {
    EXPECT_EQ(Error(ErrorCode::NoData, std::exception_ptr()).UserInfo, nullptr);
    // Text under the exception key is not an exception, so none is reported.
    EXPECT_FALSE(Error(ErrorCode::NoData, Base::Dictionary{{Error::ExceptionKey, "text"}}).Exception());

    const Error error(ErrorCode::BadChecksum, std::make_exception_ptr(Base::IOError("cause")));
    ASSERT_TRUE(error.Exception());
    EXPECT_THROW(std::rethrow_exception(error.Exception()), Base::IOError);
    EXPECT_EQ(ToString(error.Code), "BadChecksum");
    EXPECT_EQ(ToUserFriendlyString(static_cast<ErrorCode>(-1)), "unknown error");
}

TEST(SaveMessagesTest, FillInTheirArguments) {
    using Message = SaveMessages::Message;
    const SaveMessages messages;
    const std::vector<std::string> arguments = {"No {0}", "Cloud"};
    // The first argument itself contains {0}. It must come out as it is, since arguments are
    // filled in once; a second pass would give "No No {0}".
    EXPECT_EQ(messages.GetMessage(Message::RestoreLoginError, arguments), "No {0}");
    EXPECT_EQ(messages.GetMessageTitle(Message::RestoreLoginError, arguments), "Cloud Account");
    EXPECT_EQ(messages.GetMessage(static_cast<Message>(12), {}), "Unknown message: 12");
}

}  // namespace
}  // namespace Zarel::Saving
