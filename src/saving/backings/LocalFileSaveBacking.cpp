/*
 * Keeps the save record in one file below the persistent data path. Writing puts a UTF-8 byte
 * order mark in front of the record and reading strips it, so callers never see it. File errors
 * are caught here and reach the caller only as an absent record or a false result.
 */
#include "saving/backings/LocalFileSaveBacking.h"

#include "base/Errors.h"
#include "base/io/Files.h"
#include "engine/core/DamagedFiles.h"
#include "engine/core/Log.h"
#include "foundation/system/SaveUtil.h"

namespace Zarel::Saving {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::filesystem::path FakeCognitoFilePath(std::string_view dataset, std::string_view record) {
    return Util::SaveUtil::PersistentDataPath() / "FakeCognito" / dataset / record;
}

}  // namespace

std::filesystem::path LocalFileSaveBacking::FilePath() {
    return FakeCognitoFilePath("Main", "Main");
}

void LocalFileSaveBacking::WipeData() {
    Motor::Log::Guard([] { Base::DeleteFile(FilePath()); });
}

std::optional<std::string> LocalFileSaveBacking::GetData() {
    const std::filesystem::path path = FilePath();
    try {
        if (const std::optional<Base::Bytes> contents = Base::ReadFileIfExists(path)) {
            const std::string_view text = Base::AsText(*contents);
            // The text is a view into the bytes just read, so it is copied out before they go. A
            // file without the mark is returned whole.
            return std::string(text.substr(text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0));
        }
        DebugLog("Save file " + path.string() + " not found.");
    } catch (const Base::IOError& error) {
        Motor::Log::Exception(error);
        // Only a failed read gets here; a file that does not exist is no error and is left at the
        // log line above.
        Motor::SetAsideDamagedFile(path);
    }
    return std::nullopt;
}

bool LocalFileSaveBacking::PutData(std::string_view toWrite) {
    const std::filesystem::path path = FilePath();
    const bool written =
        Motor::Log::Guard([&] { Base::WriteFileAtomically(path, std::string(ByteOrderMark).append(toWrite)); });
    if (!written)
        DebugLog("Saving to file " + path.string() + " failed");
    return written;
}

}  // namespace Zarel::Saving
