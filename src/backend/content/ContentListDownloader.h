#pragma once

#include "backend/content/ContentListItem.h"
#include "base/Task.h"
#include "foundation/json/JSONObject.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zarel::Util {
class ExtendedDataOutputStream;
}

namespace Zarel::Ondrel {

/// What every content list shares, apart from the type of its records.
namespace ContentListFile {

/// None when there is no file; an empty object for one that does not parse. A failure to read is logged as that.
std::optional<::Zarel::Util::JSONObject> Read(const std::filesystem::path& path);
/// Creates the folder, and replaces the file whole. A failure is logged, not raised.
void Write(const std::filesystem::path& path, const ::Zarel::Util::JSONObject& file);
/// Evicts the bundles of the records that the new list no longer has, and marks those it keeps as used.
void EvictDropped(const std::vector<const ContentListItem*>& current, const std::vector<const ContentListItem*>& fresh);
/// "Error parsing conditional content: " and the reason.
void LogRejected(const std::string& error);

}  // namespace ContentListFile

/// The owner of a server-fed list of records, kept as a JSON file. In this build no list is downloaded: a download
/// cancels itself with "Disabled", so lists come from their files. Main thread.
template <class TContent>
class ContentListDownloader {
public:
    using Record = std::shared_ptr<TContent>;

    static constexpr char DownloadDisabled[] = "Disabled";

    ContentListDownloader() = default;
    virtual ~ContentListDownloader() = default;
    ContentListDownloader(const ContentListDownloader&) = delete;
    ContentListDownloader& operator=(const ContentListDownloader&) = delete;

    std::vector<Record> ContentList;

    /// A file that exists replaces the list where it holds the tag, and is then reported as loaded.
    void LoadContentListFromDisk() {
        std::optional<::Zarel::Util::JSONObject> file = ContentListFile::Read(GetContentPath());
        if (!file)
            return;
        if (file->ContainsKey(GetContentTag()))
            ContentList = GenerateContentList(file->OptArray(GetContentTag()));
        ContentLoadComplete(*file, false, false);
    }

    void SaveContentList() {
        ::Zarel::Util::JSONArray records;
        for (const Record& record : ContentList)
            records.Add(record->ToJSON());
        ::Zarel::Util::JSONObject file;
        file.Add(GetContentTag(), std::move(records));
        WriteCustomJSONData(file);
        ContentListFile::Write(GetContentPath(), file);
    }

    /// Records that their type rejects are logged and left out; the rest are in file order, or their own.
    std::vector<Record> GenerateContentList(const ::Zarel::Util::JSONArray* objs) {
        std::vector<Record> list;
        if (!objs)
            return list;
        list.reserve(static_cast<std::size_t>(objs->Length()));
        for (const ::Zarel::Util::JSONValue& value : *objs) {
            const ::Zarel::Util::JSONObject* obj = value.Obj();
            if (!obj)
                continue;
            std::string error;
            Record record;
            // A record that cannot be built, an id out of range say, is rejected like any other.
            try {
                record = GenerateContent(*obj, error);
            } catch (const std::exception& failure) {
                error = failure.what();
            }
            if (!error.empty())
                ContentListFile::LogRejected(error);
            else if (record)
                list.push_back(std::move(record));
        }
        if constexpr (requires(const TContent& a, const TContent& b) { a.CompareTo(b); })
            std::ranges::stable_sort(list, [](const Record& a, const Record& b) { return a->CompareTo(*b) < 0; });
        return list;
    }

    /// Ends at once, telling the list "Disabled".
    Base::Task DoDownload(float /*timeout*/) {
        DownloadCanceled(DownloadDisabled);
        co_return;
    }

    /// Records are matched by `ID`: the new ones take over the state of the current ones with the same id.
    void MergeContent(std::vector<Record> newContent) {
        ContentListFile::EvictDropped(Views(ContentList), Views(newContent));
        for (const Record& fresh : newContent) {
            const auto kept =
                std::ranges::find_if(ContentList, [&fresh](const Record& old) { return old->ID == fresh->ID; });
            if (kept != ContentList.end())
                fresh->MergeWith(**kept);
        }
        ContentList = std::move(newContent);
    }

protected:
    virtual Record GenerateContent(const ::Zarel::Util::JSONObject& obj, std::string& error) = 0;
    virtual std::string GetContentRequestURL() const = 0;
    virtual std::string GetContentTag() const = 0;
    virtual std::filesystem::path GetContentPath() const = 0;
    virtual void WriteCustomRequestParameters(::Zarel::Util::ExtendedDataOutputStream& /*stream*/) {}
    virtual void WriteCustomJSONData(::Zarel::Util::JSONObject& /*sourceObject*/) {}
    virtual void DownloadCanceled(const std::string& /*error*/) {}
    virtual void ContentLoadComplete(const ::Zarel::Util::JSONObject& /*sourceObject*/, bool /*downloaded*/,
                                     bool /*retry*/) {}

private:
    static std::vector<const ContentListItem*> Views(const std::vector<Record>& records) {
        std::vector<const ContentListItem*> views;
        for (const Record& record : records)
            views.push_back(record.get());
        return views;
    }
};

}  // namespace Zarel::Ondrel
