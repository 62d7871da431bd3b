#include "saving/game/Blob.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "saving/serializer/ReflectionDeserializer.h"
#include "saving/serializer/ReflectionSerializer.h"

namespace Zarel::Saving {

Blob::Blob(const Base::Type& type, Base::Variant content) : type(&type) {
    if (content.AsBytes())
        bytes = std::move(content);
    else
        object = std::move(content);
}

const Base::Bytes& Blob::Bytes() const {
    if (bytes.IsNone()) {
        RequireContent();
        bytes = Base::ToBytes(ReflectionSerializer::SerializeToJSON(object, *type));
    }
    return *bytes.AsBytes();
}

const Base::Variant& Blob::Object() const {
    if (object.IsNone()) {
        RequireContent();
        object = ReflectionDeserializer::DeserializeFromJSON(Base::AsText(*bytes.AsBytes()), *type);
        if (object.IsNone())
            throw Base::NullError("A " + type->Name + " in a record read back as none");
    }
    return object;
}

void Blob::RequireContent() const {
    if (bytes.IsNone() && object.IsNone())
        throw Base::NullError("A " + type->Name + " in a record has neither its object nor its bytes");
}

}  // namespace Zarel::Saving
