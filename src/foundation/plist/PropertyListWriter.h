#pragma once

#include "base/Variant.h"
#include "base/io/Stream.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zarel::Util {

/// Writes a tree of plain values as a binary property list, each in its smallest form and equal values only once.
class PropertyListWriter {
public:
    static void WriteObjectToStream(const Base::Variant& root, Base::Stream& stream);

    /// Numbers the objects. A root of none raises NullError. A tree beyond the depth limit, such as one that contains
    /// itself, raises ArgumentError.
    explicit PropertyListWriter(const Base::Variant& root);

    /// Raises ArgumentError on reaching a value that the format cannot hold.
    void WriteToStream(Base::Stream& outputStream) const;

    /// The date's kind is ignored: its clock reading counts as UTC.
    static double PListDateFromDateTime(Base::DateTime dateTime);

private:
    struct Object {
        Base::Variant Value;
        std::vector<std::size_t> References;  ///< The numbers of the elements, or of the keys and then the values.
    };

    std::vector<Object> objects;
};

}  // namespace Zarel::Util
