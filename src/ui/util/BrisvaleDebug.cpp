/*
 * Keeps a shared list of open message trails, each backed by its own small file. Trails are found
 * by path or category, take stamped messages and give them back as a report, until `Discard`
 * removes them from the list and closes the file. The mutex of a trail covers its file, not the
 * shared list.
 */
#include "ui/util/BrisvaleDebug.h"

#include "base/Services.h"
#include "base/io/Files.h"
#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "foundation/streams/ObjectUtil.h"

#include <algorithm>

namespace Zarel::Util {
namespace {

/// Oldest first.
std::vector<std::shared_ptr<BrisvaleDebug>>& OpenTrails() {
    return Base::Services::Get<std::vector<std::shared_ptr<BrisvaleDebug>>>();
}

}  // namespace

std::shared_ptr<BrisvaleDebug> BrisvaleDebug::FindOrCreateDebug(const std::filesystem::path& filePath,
                                                                std::string category) {
    auto& trails = OpenTrails();
    // Paths are compared as written, so "logs/a.txt" and "logs/./a.txt" are two trails.
    if (const auto found = std::ranges::find(trails, filePath, &BrisvaleDebug::filePath); found != trails.end())
        return *found;
    return trails.emplace_back(std::make_shared<BrisvaleDebug>(filePath, std::move(category)));
}

std::vector<std::shared_ptr<BrisvaleDebug>> BrisvaleDebug::GetDebugForCategory(std::string_view category) {
    // This is a copy, so the filter below leaves the shared list alone.
    auto trails = OpenTrails();
    std::erase_if(trails, [&](const auto& trail) { return trail->category != category; });
    return trails;
}

// The file is opened with the member, because the parameter has been moved from by then. This
// needs `filePath` to be declared before `file`.
BrisvaleDebug::BrisvaleDebug(std::filesystem::path filePath, std::string category)
    : filePath(std::move(filePath)), category(std::move(category)), file(this->filePath, MaxEntries) {}

void BrisvaleDebug::AddMessage(std::string_view message) {
    const Base::Bytes entry = ObjectUtil::GetBytes(Base::Format("{0:G} - {1}", Base::DateTime::Now(), message));
    const std::scoped_lock lock(mutex);
    // Reopening does not put a discarded trail back in the list.
    if (!file.CanWrite())
        file = LimitedEntryFile(filePath, MaxEntries);
    file.WriteBytes(entry);
}

std::string BrisvaleDebug::GetEntriesToReportToServer() const {
    std::string report = "Debug objects for " + filePath.string() + "\n";
    const std::scoped_lock lock(mutex);
    for (int number = 0; const auto entry = file.ReadEntry(number); ++number)
        report += ObjectUtil::GetString(*entry) + "\n";
    return report;
}

void BrisvaleDebug::Discard(bool deleteFile) {
    const auto self = weak_from_this().lock();  // The list may be its last owner.
    std::erase(OpenTrails(), self);

    // Declared after `self`, so the lock is released first. The other way round, the mutex could
    // be destroyed while still held.
    const std::scoped_lock lock(mutex);
    file.FlushAndClose();
    if (deleteFile)
        Base::DeleteFile(filePath);
}

}  // namespace Zarel::Util
