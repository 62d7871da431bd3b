#pragma once

#include "base/Variant.h"

#include <optional>

namespace Zarel::Saving {

/// One piece of a record, held as an object, as the bytes of its JSON, or as both. The missing form is made when it is
/// first asked for and then kept: bytes do not follow later changes to the object.
class Blob {
public:
    /// `content` is an object of the type, its bytes, or none.
    Blob(const Base::Type& type, Base::Variant content);

    /// Both raise `NullError` if neither form is there, and pass on the serializer's errors.
    const Base::Bytes& Bytes() const;
    const Base::Variant& Object() const;

    bool HasBytes() const { return !bytes.IsNone(); }
    bool HasObject() const { return !object.IsNone(); }
    void DropBytes() { bytes = {}; }
    void DropObject() { object = {}; }

private:
    void RequireContent() const;

    const Base::Type* type;
    mutable Base::Variant bytes;
    mutable Base::Variant object;
};

}  // namespace Zarel::Saving
