#pragma once

#include "base/Bytes.h"
#include "base/io/MemoryStream.h"
#include "foundation/streams/ExtendedDataInputStream.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel::Util {

/// A big-endian reader that holds the bytes it reads.
class PayloadReader : private Base::MemoryStream, public Zarel::Util::ExtendedDataInputStream {
public:
    explicit PayloadReader(Base::ByteView payload)
        : Base::MemoryStream(payload), ExtendedDataInputStream(static_cast<Base::MemoryStream&>(*this)) {}
    PayloadReader(const PayloadReader&) = delete;
    PayloadReader& operator=(const PayloadReader&) = delete;
};

/// One segment of a binary answer of the backend: a type byte, a signed 32-bit big-endian length, then the payload.
/// Copies share the answer.
class ResponseObject {
public:
    static constexpr std::uint8_t ResponseTypeEnd = 0;
    static constexpr std::uint8_t ResponseTypeError = 1;
    static constexpr std::size_t HeadSize = 5;

    class Walk;

    /// Raises `EndOfStreamError` unless the whole segment lies inside the answer.
    ResponseObject(std::shared_ptr<const Base::Bytes> originalData, std::size_t start);

    /// The answer's segments up to the end segment, which is not among them. They are read as the walk goes on, and
    /// one that does not fit the answer ends it with `EndOfStreamError`.
    static Walk ReadResponseObjects(std::shared_ptr<const Base::Bytes> bytes);

    std::uint8_t Type() const { return (*OriginalData)[Start]; }
    std::int32_t Length() const { return length; }
    /// Empty for the end segment, which has no length.
    Base::ByteView Payload() const;
    /// The payload as one text of the data streams; raises if it holds none.
    std::string PayloadAsString() const;
    PayloadReader OpenStream() const { return PayloadReader(Payload()); }

    std::shared_ptr<const Base::Bytes> OriginalData;
    std::size_t Start = 0;

private:
    std::int32_t length = 0;
};

class ResponseObject::Walk {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ResponseObject;
        using difference_type = std::ptrdiff_t;
        using pointer = const ResponseObject*;
        using reference = const ResponseObject&;

        iterator() = default;
        explicit iterator(std::shared_ptr<const Base::Bytes> bytes) : bytes(std::move(bytes)) { Settle(0); }

        const ResponseObject& operator*() const { return *current; }
        const ResponseObject* operator->() const { return &*current; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return current.has_value() == other.current.has_value(); }

    private:
        void Settle(std::size_t offset);

        std::shared_ptr<const Base::Bytes> bytes;
        std::optional<ResponseObject> current;
    };

    explicit Walk(std::shared_ptr<const Base::Bytes> bytes) : bytes(std::move(bytes)) {}

    /// Every walk starts again at the first segment.
    iterator begin() const { return bytes ? iterator(bytes) : iterator(); }
    iterator end() const { return {}; }

private:
    std::shared_ptr<const Base::Bytes> bytes;
};

}  // namespace Zarel::Ondrel::Util
