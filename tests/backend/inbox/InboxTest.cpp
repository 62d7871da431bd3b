/*
 * Feeds the InboxManager JSON through its own file and checks what it loads, orders, stores and
 * drops. A test writes the file before the first InboxManager::Instance() of a world, because that
 * call loads the list. Pausing through Oskarn writes the list back, and a restart then shows what
 * survived on disk. Bundle tokens live in RemoteBundleManager and are matched to messages by
 * bucket and content name.
 */
#include "backend/content/RemoteBundleManager.h"
#include "backend/inbox/InboxManager.h"
#include "base/io/Files.h"
#include "foundation/lifecycle/Oskarn.h"
#include "foundation/system/SaveUtil.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using ::Zarel::Util::JSONObject;

std::filesystem::path InboxPath() {
    return ::Zarel::Util::SaveUtil::PersistentDataPath() / InboxManager::InboxFile;
}

void WriteInbox(std::string_view text) {
    ::Zarel::Util::SaveUtil::WriteAllBytes(InboxPath(), Base::ToBytes(text));
}

// Both value() calls make a missing or unparsable file end the test, so it cannot pass for an
// empty inbox.
JSONObject StoredInbox() {
    return JSONObject::Parse(Base::AsText(Base::ReadFileIfExists(InboxPath()).value())).value();
}

std::vector<int> IDs(const std::vector<InboxManager::Record>& messages) {
    std::vector<int> ids;
    for (const auto& message : messages)
        ids.push_back(message->ID);
    return ids;
}

// Dates decide first, newest on top, then the lower ID: 3 is from March 2, while 9 and 4 share
// March 1 and come out as 4, 9. The last two entries cannot be loaded, one for want of an ID and
// one because 99999999999 exceeds the 32-bit maximum of 2147483647.
constexpr char ThreeMessages[] = R"({"messages": [
    {"messageID": 9, "messageDate": "2024-03-01", "title": "Nine", "messageText": "Body"},
    {"messageID": 4, "messageDate": "2024-03-01", "title": "Four", "appAction": "url:https://example.com",
     "buttonTitle": "Go", "messageHeight": 3.5, "_internal_state": "Read"},
    {"messageID": 3, "messageDate": "2024-03-02", "title": "Three", "evaluator": "1 - 1"},
    {"title": "no id"},
    {"messageID": 99999999999, "title": "an id beyond 32 bits"}
]})";

class InboxTest : public testing::Test {
protected:
    Testing::World world;
};

TEST_F(InboxTest, ReadsItsFileNewestFirstAndLeavesOutWhatItCannotUse) {
    WriteInbox(ThreeMessages);
    InboxManager& inbox = InboxManager::Instance();
    EXPECT_THAT(IDs(inbox.ContentList), ElementsAre(3, 4, 9));
    // Each unusable entry logs one error of its own and does not stop the others from loading.
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Error parsing conditional content: No message ID"),
                                                HasSubstr("Error parsing conditional content: ")));

    const InboxMessage& three = *inbox.ContentList[0];
    EXPECT_FALSE(three.IsAvailable()) << "its condition is 0";
    EXPECT_EQ(three.MessageState(), InboxMessageState::Unavailable);
    // A message whose condition fails stays in ContentList and is only filtered out here, so
    // indices into the two lists differ.
    EXPECT_THAT(IDs(inbox.GetAvailableMessages()), ElementsAre(4, 9));
    // Of the three, 3 is unavailable and 4 was stored as "Read", which leaves only 9.
    EXPECT_EQ(inbox.CountUnreadMessages(), 1) << "four was read before";

    const InboxMessage& four = *inbox.ContentList[1];
    EXPECT_EQ(four.Title, "Four");
    EXPECT_EQ(four.AppAction, "url:https://example.com");
    EXPECT_EQ(four.ButtonTitle, "Go");
    EXPECT_FLOAT_EQ(four.MessageHeight, 3.5f);
    EXPECT_EQ(four.MessageDate, Base::DateTime(2024, 3, 1));
    EXPECT_FALSE(inbox.ContentList[2]->AppAction);
}

TEST_F(InboxTest, KeepsWhatWasReadAndDeletedThroughARestart) {
    WriteInbox(ThreeMessages);
    InboxManager& inbox = InboxManager::Instance();
    world.TakeErrors();
    // In the sorted list index 2 is message 9 and index 1 is message 4; index 0, message 3, is
    // left untouched.
    inbox.ContentList[2]->SetIsRead(true);
    inbox.ContentList[1]->Delete();
    // Marking a deleted message unread must not bring it back, so the state is checked after this
    // call.
    inbox.ContentList[1]->SetIsRead(false);
    EXPECT_EQ(inbox.ContentList[1]->MessageState(), InboxMessageState::Deleted) << "a deleted message stays so";
    ::Zarel::Util::Oskarn::Instance().OnPause();

    const JSONObject stored = StoredInbox();
    const auto& messages = *stored.OptArray("messages");
    // Five entries were read but three are written: the two that failed to load are not carried
    // over. The stored order is the sorted one, 3, 4, 9.
    ASSERT_EQ(messages.Length(), 3);
    // Message 3 reports Unavailable in memory but is stored as "Unread", so the result of its
    // condition does not overwrite its read state.
    EXPECT_EQ(messages[0].Obj()->OptString("_internal_state"), "Unread");
    EXPECT_TRUE(messages[0].Obj()->ContainsKey("_internal_rpn")) << "the condition is kept";
    EXPECT_FALSE(messages[0].Obj()->ContainsKey("messageHeight")) << "a height of 0 is not written";
    EXPECT_EQ(messages[0].Obj()->OptString("messageDate"), "2024-03-02");
    EXPECT_EQ(messages[1].Obj()->OptString("_internal_state"), "Deleted");
    EXPECT_EQ(messages[2].Obj()->OptString("_internal_state"), "Read");

    // The file outlives the restart, so the manager fetched next has to rebuild its list from what
    // the pause wrote.
    world.Restart();
    InboxManager& again = InboxManager::Instance();
    EXPECT_THAT(IDs(again.ContentList), ElementsAre(3, 4, 9));
    // Message 3 still fails its condition and 4 is still deleted.
    EXPECT_THAT(IDs(again.GetAvailableMessages()), ElementsAre(9));
    EXPECT_TRUE(again.ContentList[2]->IsRead());
    EXPECT_FALSE(again.ContentList[0]->IsAvailable()) << "the condition came back from its postfix form";
}

TEST_F(InboxTest, AMissingOrBrokenFileLeavesTheInboxEmptyAndNothingEscapes) {
    EXPECT_TRUE(InboxManager::Instance().ContentList.empty());
    world.Restart();
    WriteInbox("{ not json");
    EXPECT_TRUE(InboxManager::Instance().ContentList.empty());
    world.TakeErrors();

    world.Restart();
    // Valid JSON whose "messages" is a number instead of an array counts as an empty list.
    WriteInbox(R"({"messages": 7})");
    EXPECT_TRUE(InboxManager::Instance().ContentList.empty());

    world.Restart();
    std::filesystem::remove(InboxPath());
    std::filesystem::create_directories(InboxPath());  // a folder where the file should be
    // The manager has to exist before the pause, or nothing would try to write to the path the
    // folder blocks.
    InboxManager::Instance();
    EXPECT_NO_THROW(::Zarel::Util::Oskarn::Instance().OnPause());
    EXPECT_THAT(world.TakeErrors(), testing::Contains(HasSubstr("inbox.json")));
}

TEST_F(InboxTest, ALookForMailEndsAtOnceSinceListsAreNotDownloaded) {
    InboxManager& inbox = InboxManager::Instance();
    inbox.CheckForMailNow();
    EXPECT_FALSE(inbox.IsCheckingForMail()) << "list downloads are disabled";
    ::Zarel::Util::Oskarn::Instance().OnResume();
    EXPECT_FALSE(inbox.IsCheckingForMail());
    // No backend client is started in this test, so the host part of the address is empty.
    EXPECT_EQ(inbox.InboxRequestURL(), "https:///inbox") << "formed, but never asked";
}

TEST_F(InboxTest, AfterARestartEveryBundleTokenIsStale) {
    WriteInbox(R"({"messages": [{"messageID": 1, "bucketName": "b", "contentName": "art", "title": "Art"}]})");
    ::Zarel::Util::RemoteBundleManager& bundles = ::Zarel::Util::RemoteBundleManager::Instance();
    // The token goes in under "b" and "art" before the inbox is first built, so that loading the
    // message can find it by the same names.
    bundles.SetTokenForContent(std::make_shared<::Zarel::Util::RemoteContentToken>(
                                   JSONObject{{"contentURL", "https://h/art.bundle"}, {"contentVersion", 1}}),
                               nullptr, "b", "art");
    InboxManager& inbox = InboxManager::Instance();
    ASSERT_EQ(inbox.ContentList.size(), 1u);
    const auto& message = *inbox.ContentList[0];
    EXPECT_TRUE(message.HasContent());
    ASSERT_TRUE(message.BundleToken);
    // The message and the bundle manager share one token, so its expiry shows through both.
    EXPECT_TRUE(message.BundleToken->IsExpired());
    EXPECT_TRUE(bundles.GetTokenForContent(message.RCI)->IsExpired()) << "the same token";
    EXPECT_FALSE(message.IsContentDownloaded());
}

TEST_F(InboxTest, AMergedListKeepsTheStateOfMessagesItStillHasAndEvictsTheRest) {
    WriteInbox(R"({"messages": [
        {"messageID": 1, "bucketName": "b", "contentName": "one", "messageDate": "2024-01-01"},
        {"messageID": 2, "bucketName": "b", "contentName": "two", "messageDate": "2024-01-01"}]})");
    ::Zarel::Util::RemoteBundleManager& bundles = ::Zarel::Util::RemoteBundleManager::Instance();
    // Both messages get a token, so that the merge has one to keep and one to remove.
    for (const char* name : {"one", "two"})
        bundles.SetTokenForContent(std::make_shared<::Zarel::Util::RemoteContentToken>(JSONObject{
                                       {"contentURL", std::string("https://h/") + name}, {"contentVersion", 1}}),
                                   nullptr, "b", name);
    InboxManager& inbox = InboxManager::Instance();
    // With equal dates the lower ID comes first, so this marks message 1, the one the new list
    // will still contain.
    inbox.ContentList[0]->SetIsRead(true);

    std::string error;
    const JSONObject one = JSONObject::Parse(R"({"messageID": 1, "bucketName": "b", "contentName": "one"})").value();
    auto fresh = InboxMessage::GenerateMessage(&one, error);
    // The fresh message carries no state of its own. The merge finds the old message with ID 1,
    // hands its read state and bundle token to the fresh one, and evicts the token of message 2,
    // which the new list lacks.
    inbox.MergeContent({fresh});
    EXPECT_TRUE(fresh->IsRead());
    EXPECT_EQ(fresh->BundleToken, bundles.GetTokenForContent(fresh->RCI));
    EXPECT_FALSE(bundles.GetTokenForContent({"b", "two"})) << "the dropped message's bundle is gone";
    EXPECT_THAT(IDs(inbox.ContentList), ElementsAre(1));
}

TEST(ContentList, ARecordSavesItsNamesWithoutARepeatedBundleName) {
    Testing::World world;
    // The bundle name equals the content name, so ToString leaves it out although the loaded
    // record still holds "c".
    const ContentListItem plain(
        JSONObject::Parse(R"({"bucketName": "b", "contentName": "c", "bundleName": "c"})").value());
    EXPECT_EQ(plain.ToString(), R"({"bucketName":"b","contentName":"c"})");
    EXPECT_EQ(plain.RCI.BundleName, "c");
}

}  // namespace
}  // namespace Zarel::Ondrel
