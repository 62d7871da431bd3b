/*
 * Reads the stored answer through Open, which raises after disposal, so each reader is checked in
 * one place.
 */
#include "content/web/LoomWebResponse.h"

#include "base/io/MemoryStream.h"

namespace Zarel::Util::Net {

std::unique_ptr<Base::Stream> LoomWebResponse::GetResponseStream() const {
    return std::make_unique<Base::MemoryStream>(Open().Body);
}

const Motor::HttpResponse& LoomWebResponse::Open() const {
    ThrowIfDisposed();
    return response;
}

}  // namespace Zarel::Util::Net
