#include "base/reflection/Member.h"

#include "base/reflection/Type.h"

namespace Base {

Variant Member::Get(const ObjectRef& object) const {
    return Getter(object.Require(*DeclaringType));
}

void Member::Set(const ObjectRef& object, const Variant& value) const {
    if (!CanSet())
        throw InvalidOperationError(DeclaringType->Name + "." + Name + " is read-only");
    Setter(object.Require(*DeclaringType), value);
}

Variant Method::Invoke(const ObjectRef& object, std::span<const Variant> arguments) const {
    if (arguments.size() != Parameters.size())
        throw ArgumentError(DeclaringType->Name + "." + Name + " takes " + std::to_string(Parameters.size()) +
                            " arguments, not " + std::to_string(arguments.size()));
    return Invoker(object.Require(*DeclaringType), arguments);
}

}  // namespace Base
