/*
 * Supplies the defaults for streams that lack an ability: each of these methods throws
 * InvalidOperationError until a derived class overrides it, so a stream implements just what it
 * can do.
 */
#include "base/io/Stream.h"

#include "base/Errors.h"

namespace Base {

std::size_t Stream::Read(std::span<std::uint8_t>) {
    throw InvalidOperationError("The stream cannot be read");
}

void Stream::Write(ByteView) {
    throw InvalidOperationError("The stream cannot be written");
}

std::int64_t Stream::Length() const {
    throw InvalidOperationError("The stream has no length");
}

std::int64_t Stream::Position() const {
    throw InvalidOperationError("The stream has no position");
}

void Stream::SetPosition(std::int64_t) {
    throw InvalidOperationError("The stream cannot seek");
}

}  // namespace Base
