#include "foundation/codecs/GZipUtil.h"

#include "base/Errors.h"
#include "base/io/Gzip.h"
#include "engine/core/Log.h"

std::optional<Base::Bytes> GZipUtil::Decompress(Base::ByteView data) {
    try {
        return Base::Gunzip(data);
    } catch (const std::exception& error) {
        Motor::Log::Warning("Error while decompressing. " + Base::ErrorText(error));
        return std::nullopt;
    }
}
