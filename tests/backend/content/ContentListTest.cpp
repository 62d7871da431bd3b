/*
 * Takes a small concrete list through loading, saving, a disabled download and a merge. The list
 * type keeps its file in a folder of its own and writes each callback into fields that the tests
 * compare, so order and number of calls count as well as the final records. Loading turns each
 * JSON entry into a record through one hook, and saving adds a custom key that loading hands back.
 * The merge test also relies on the tokens held by the RemoteBundleManager singleton.
 */
#include "backend/content/ContentListDownloader.h"
#include "backend/content/RemoteBundleManager.h"
#include "base/io/Files.h"
#include "foundation/system/SaveUtil.h"
#include "support/engine/World.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Zarel::Ondrel {
namespace {

using testing::ElementsAre;
using ::Zarel::Util::JSONObject;
using ::Zarel::Util::RemoteBundleManager;
using ::Zarel::Util::RemoteContentToken;

// The id serves as a visible label: the tests compare lists of ids to check both which records are
// present and their order.
struct Note : ContentListItem {
    explicit Note(const JSONObject& obj) : ContentListItem(obj) {
        ID = static_cast<std::int32_t>(obj.OptLongNumber("id"));
    }
    JSONObject ToJSON(std::optional<JSONObject> obj = std::nullopt) const override {
        // The base class writes its own keys first and the id is added to that result, so a saved
        // record can be read back with its bucket and content names.
        JSONObject result = ContentListItem::ToJSON(std::move(obj));
        result.Add("id", ID);
        return result;
    }
};

/// A list in a folder of its own, which tells what it heard.
class Notes final : public ContentListDownloader<Note> {
public:
    std::vector<std::string> Heard;
    std::string LastSeen = "none";

    using ContentListDownloader::DownloadCanceled;

    static std::filesystem::path Path() {
        return ::Zarel::Util::SaveUtil::PersistentDataPath() / "lists" / "notes.json";
    }

private:
    // There are three outcomes: a record, a null with an error text, and a null without one. For
    // example {"id": 2} gives a record, {"name": "no id"} sets "No id", which the list logs, and
    // {"id": -1} is dropped in silence.
    Record GenerateContent(const JSONObject& obj, std::string& error) override {
        if (!obj.ContainsKey("id"))
            error = "No id";
        else if (obj.OptLongNumber("id") >= 0)
            return std::make_shared<Note>(obj);
        return nullptr;  // a negative id is left out without a word
    }
    std::string GetContentRequestURL() const override { return "https://host/notes"; }
    std::string GetContentTag() const override { return "notes"; }
    std::filesystem::path GetContentPath() const override { return Path(); }
    // The added key comes back through the completion callback after a load, which is how a test
    // sees that custom data survives a round trip.
    void WriteCustomJSONData(JSONObject& sourceObject) override { sourceObject.Add("lastSeen", "seen"); }
    void DownloadCanceled(const std::string& error) override { Heard.push_back("canceled: " + error); }
    // Both flags go into the text, so "loaded false false" stands for a load from disk that was
    // neither a download nor a retry.
    void ContentLoadComplete(const JSONObject& sourceObject, bool downloaded, bool retry) override {
        Heard.push_back(fmt::format("loaded {} {}", downloaded, retry));
        LastSeen = sourceObject.OptString("lastSeen", "none");
    }
};

std::vector<int> IDs(const Notes& notes) {
    std::vector<int> ids;
    for (const auto& note : notes.ContentList)
        ids.push_back(note->ID);
    return ids;
}

std::shared_ptr<Note> MakeNote(std::string_view json) {
    return std::make_shared<Note>(JSONObject::Parse(json).value());
}

TEST(ContentList, AFileReplacesTheListOnlyWhereItHoldsTheTag) {
    Testing::World world;
    // Each row gives the file's text, the ids expected afterwards, the callbacks and the custom
    // value. Without the "notes" key, or with text that does not parse, the list keeps record 5.
    // With the key present but holding 3 instead of an array, the list is emptied. In the last row
    // the entry without an id, the negative id and the bare 4 drop out, which leaves 2 and 1 in
    // file order.
    const struct {
        std::optional<std::string> File;
        std::vector<int> IDs;
        std::vector<std::string> Heard;
        std::string LastSeen;
    } cases[] = {
        {std::nullopt, {5}, {}, "none"},
        {"{}", {5}, {"loaded false false"}, "none"},
        {"{ not json", {5}, {"loaded false false"}, "none"},
        {R"({"notes": 3, "lastSeen": "x"})", {}, {"loaded false false"}, "x"},
        {R"({"notes": [{"id": 2}, {"name": "no id"}, {"id": -1}, 4, {"id": 1}]})",
         {2, 1},
         {"loaded false false"},
         "none"},
    };
    for (const auto& file : cases) {
        // All rows share one path, so the file of the row before has to go first, or the "no file"
        // row would not test a missing file.
        std::filesystem::remove(Notes::Path());
        if (file.File)
            ::Zarel::Util::SaveUtil::WriteAllBytes(Notes::Path(), Base::ToBytes(*file.File));
        Notes notes;
        // Record 5 appears in none of the files, so finding it afterwards proves that the list was
        // left alone.
        notes.ContentList = {MakeNote(R"({"id": 5})")};
        notes.LoadContentListFromDisk();
        const std::string label = file.File.value_or("no file");
        EXPECT_EQ(IDs(notes), file.IDs) << label;
        EXPECT_EQ(notes.Heard, file.Heard) << label;
        EXPECT_EQ(notes.LastSeen, file.LastSeen) << label;
    }
    EXPECT_THAT(world.TakeErrors(), testing::Contains("Error parsing conditional content: No id"));
}

TEST(ContentList, SavesItsRecordsInOrderWithTheCustomKeysAndReadsThemBack) {
    Testing::World world;
    Notes notes;
    notes.SaveContentList();
    EXPECT_EQ(Base::AsText(Base::ReadFileIfExists(Notes::Path()).value()), R"({"notes":[],"lastSeen":"seen"})")
        << "the folder is made as well";

    // The ids run downwards, 9 then 3, so a load that sorted by id would show up as a changed
    // order.
    notes.ContentList = {MakeNote(R"({"id": 9, "bucketName": "b", "contentName": "c", "bundleName": "d"})"),
                         MakeNote(R"({"id": 3})")};
    notes.SaveContentList();
    Notes again;
    again.LoadContentListFromDisk();
    EXPECT_THAT(IDs(again), ElementsAre(9, 3)) << "without an order of their own, records keep the file's";
    EXPECT_EQ(again.ContentList[0]->RCI, notes.ContentList[0]->RCI);
    EXPECT_EQ(again.LastSeen, "seen");
}

TEST(ContentList, ADownloadOnlyCancelsOnItsFirstStep) {
    Testing::World world;
    Notes notes;
    // Creating the task runs none of its body, so the cancel callback can't have been heard before
    // the first step.
    Base::Task download = notes.DoDownload(30);
    EXPECT_TRUE(notes.Heard.empty()) << "a task starts when it is stepped";
    download.Step();
    EXPECT_TRUE(download.Done());
    EXPECT_THAT(notes.Heard, ElementsAre("canceled: Disabled"));
}

TEST(ContentList, AMergedListEvictsWhatItDroppedAndCarriesTokensOverOnlyForTheSameContent) {
    Testing::World world;
    RemoteBundleManager& bundles = RemoteBundleManager::Instance();
    // The tokens must be stored before the records are made, because a record looks up the token
    // for its content when it is constructed.
    for (const char* name : {"kept", "renamed", "dropped"})
        bundles.SetTokenForContent(std::make_shared<RemoteContentToken>(JSONObject{
                                       {"contentURL", std::string("https://h/") + name}, {"contentVersion", 1}}),
                                   nullptr, "b", name);
    Notes notes;
    notes.ContentList = {MakeNote(R"({"id": 1, "bucketName": "b", "contentName": "kept"})"),
                         MakeNote(R"({"id": 2, "bucketName": "b", "contentName": "renamed"})"),
                         MakeNote(R"({"id": 3, "bucketName": "b", "contentName": "dropped"})")};
    const auto keptToken = notes.ContentList[0]->BundleToken;

    // Record 1 keeps its content and moves to second place, record 2 keeps its id but now names
    // "other", record 3 is gone and record 4 names no content at all.
    std::vector<std::shared_ptr<Note>> fresh = {MakeNote(R"({"id": 2, "bucketName": "b", "contentName": "other"})"),
                                                MakeNote(R"({"id": 1, "bucketName": "b", "contentName": "kept"})"),
                                                MakeNote(R"({"id": 4})")};
    // The constructor has already picked up the stored token. Clearing it leaves the merge as the
    // one source from which the record can get it back.
    fresh[1]->BundleToken = nullptr;
    // The address is noted before the merge so the test can tell the new record itself from an old
    // one updated in place, as both have id 2.
    const Note* const first = fresh[0].get();
    notes.MergeContent(fresh);

    EXPECT_THAT(IDs(notes), ElementsAre(2, 1, 4));
    EXPECT_EQ(notes.ContentList[0].get(), first) << "the new list itself";
    EXPECT_EQ(notes.ContentList[1]->BundleToken, keptToken) << "the same content keeps its token";
    EXPECT_EQ(notes.ContentList[0]->BundleToken, nullptr) << "other content takes no token over";
    EXPECT_TRUE(bundles.GetTokenForContent({"b", "kept"}));
    EXPECT_FALSE(bundles.GetTokenForContent({"b", "renamed"})) << "no record names it any longer";
    EXPECT_FALSE(bundles.GetTokenForContent({"b", "dropped"}));
}

}  // namespace
}  // namespace Zarel::Ondrel
