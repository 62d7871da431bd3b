#pragma once

#include "foundation/streams/LimitedEntryFile.h"

#include <mutex>
#include <string>
#include <string_view>

namespace Zarel::Util {

/// The last few debug messages on one subject, kept in a file so that a report can quote them after a crash. Any thread
/// may add messages and read the report; finding and discarding trails is for one thread at a time.
class BrisvaleDebug : public std::enable_shared_from_this<BrisvaleDebug> {
public:
    static constexpr int MaxEntries = 5;

    /// The open trail of that file, which keeps the category that it was opened with, or else a new one.
    static std::shared_ptr<BrisvaleDebug> FindOrCreateDebug(const std::filesystem::path& filePath,
                                                            std::string category);

    /// The category's open trails, oldest first.
    static std::vector<std::shared_ptr<BrisvaleDebug>> GetDebugForCategory(std::string_view category);

    BrisvaleDebug(std::filesystem::path filePath, std::string category);

    /// Stamps it with the local time. A discarded trail opens its file again. Raises `IOError`.
    void AddMessage(std::string_view message);

    /// A heading, then a line for each entry in the order of the file's slots. Raises `IOError` if the file is closed.
    std::string GetEntriesToReportToServer() const;

    /// Closes the trail: the static functions no longer find it.
    void Discard(bool deleteFile);

private:
    const std::filesystem::path filePath;
    const std::string category;
    mutable std::mutex mutex;  ///< Guards the file.
    LimitedEntryFile file;
};

}  // namespace Zarel::Util
