/*
 * Cuts a binary answer into segments, checking each against the answer's size before its payload
 * can be read. The constructor does that checking, so `Payload` slices without looking again. A
 * walk holds one segment at a time and finds the next from where the current one ends.
 */
#include "backend/transport/ResponseObject.h"

#include "base/io/BinaryReader.h"
#include "base/io/Endian.h"

#include <fmt/format.h>

namespace Zarel::Ondrel::Util {

ResponseObject::ResponseObject(std::shared_ptr<const Base::Bytes> originalData, std::size_t start)
    : OriginalData(std::move(originalData)), Start(start) {
    const Base::Bytes& data = *OriginalData;
    if (Start >= data.size())
        throw Base::EndOfStreamError("A segment begins beyond the end of the answer");
    // An end segment is its type byte alone, so it may be the answer's last byte; its length stays
    // 0.
    if (Type() == ResponseTypeEnd)
        return;
    if (data.size() - Start < HeadSize)
        throw Base::EndOfStreamError(fmt::format("The head of the segment at {} is cut short", Start));
    length =
        static_cast<std::int32_t>(Base::LoadUnsigned(Base::ByteView(data).subspan(Start + 1, 4), Base::Endian::Big));
    if (length < 0)
        throw Base::EndOfStreamError(fmt::format("The segment at {} has a negative length", Start));
    // The checks above keep this subtraction from wrapping. In a 12-byte answer, a segment at 0
    // has 12 - 0 - 5 = 7 bytes left: length 7 passes, 8 raises.
    if (static_cast<std::size_t>(length) > data.size() - Start - HeadSize)
        throw Base::EndOfStreamError(fmt::format("The segment at {} runs beyond the answer", Start));
}

ResponseObject::Walk ResponseObject::ReadResponseObjects(std::shared_ptr<const Base::Bytes> bytes) {
    return Walk(std::move(bytes));
}

Base::ByteView ResponseObject::Payload() const {
    return Type() == ResponseTypeEnd ? Base::ByteView()
                                     : Base::ByteView(*OriginalData).subspan(Start + HeadSize, length);
}

std::string ResponseObject::PayloadAsString() const {
    PayloadReader reader(Payload());
    reader.BeginSegment(length);
    return reader.ReadUTF();
}

ResponseObject::Walk::iterator& ResponseObject::Walk::iterator::operator++() {
    Settle(current->Start + HeadSize + static_cast<std::size_t>(current->Length()));
    return *this;
}

void ResponseObject::Walk::iterator::Settle(std::size_t offset) {
    current.reset();
    // An answer that stops right after a segment ends the walk just as an end segment does.
    if (offset >= bytes->size())
        return;
    ResponseObject next(bytes, offset);
    if (next.Type() != ResponseTypeEnd)
        current = std::move(next);
}

}  // namespace Zarel::Ondrel::Util
