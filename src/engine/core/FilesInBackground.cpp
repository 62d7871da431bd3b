/*
 * Splits a replacement between two threads: constructing the FileReplacement here lets its errors
 * reach the caller, while PutInPlace runs later under Log::Guard.
 */
#include "engine/core/FilesInBackground.h"

#include "base/io/BackgroundWrites.h"
#include "base/io/Files.h"
#include "engine/core/Log.h"

#include <memory>

namespace Motor {

std::shared_future<void> ReplaceFileInBackground(const std::filesystem::path& path, Base::ByteView contents,
                                                 Base::FileAccess access) {
    // The posted lambda holds a copy of this pointer, which keeps the replacement alive after the
    // function has returned.
    auto replacement = std::make_shared<Base::FileReplacement>(path, contents, access);
    return Base::BackgroundWrites::Instance().Post([replacement] { Log::Guard([&] { replacement->PutInPlace(); }); });
}

std::shared_future<void> ReplaceFileInBackground(const std::filesystem::path& path, std::string_view text,
                                                 Base::FileAccess access) {
    return ReplaceFileInBackground(path, Base::AsBytes(text), access);
}

}  // namespace Motor
