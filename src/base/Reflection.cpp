#include "base/Reflection.h"

namespace Base::Detail {

void DescribeScalar(Type& type, Variant::Kind kind) {
    type.Sort = Type::Category::Scalar;
    type.ScalarKind = kind;
    type.Name = KindName(kind);
}

void DescribeWrapper(Type& type, Type::Category sort, LazyType element, LazyType key) {
    using enum Type::Category;
    type.Sort = sort;
    type.Element = element;
    type.Key = key;
    type.Nullable = sort == Optional || sort == Pointer;

    // A description names its members' types lazily, so describing the element cannot come back to this type.
    const std::string& held = element().Name;
    if (sort == Map)
        type.Name = "Map<" + key().Name + ", " + held + ">";
    else if (sort == List)
        type.Name = "List<" + held + ">";
    else
        type.Name = sort == Optional ? held + "?" : held;
}

}  // namespace Base::Detail
