#include "saving/serializer/ReflectionUtils.h"

#include "base/Reflection.h"
#include "saving/serializer/ReflectionSerializable.h"

namespace Zarel::Saving::ReflectionUtils {

using Category = Base::Type::Category;

const Base::Type& UnderlyingType(const Base::Type& type) {
    return type.Sort == Category::Optional || type.Sort == Category::Pointer ? UnderlyingType(type.Element()) : type;
}

const Base::Type& ActualType(const Base::Variant& value, const Base::Type& declared) {
    const Base::Type& type = UnderlyingType(declared);
    return type.Sort == Category::Any || type.Sort == Category::Class ? value.GetType() : type;
}

bool IsTypeList(const Base::Type& type) {
    return type.Sort == Category::List || type.ScalarKind == Base::Variant::Kind::Bytes;
}

bool IsTypeDictionary(const Base::Type& type) {
    return type.Sort == Category::Map;
}

bool HasTextKeys(const Base::Type& dictionaryType) {
    return dictionaryType.Key().ScalarKind == Base::Variant::Kind::Text;
}

const Base::Type& ElementType(const Base::Type& type) {
    return type.Element ? type.Element() : Base::TypeOf<std::uint8_t>();
}

Base::ListPtr ElementsOf(const Base::Variant& list) {
    if (const Base::Bytes* bytes = list.AsBytes())
        return std::make_shared<Base::List>(bytes->begin(), bytes->end());
    if (Base::ListPtr elements = list.AsList())
        return elements;
    throw Base::CastError("The value is not a list");
}

Base::OrderedMap<Base::Variant, Base::Variant> EntriesOf(const Base::Variant& dictionary) {
    return dictionary.To<Base::OrderedMap<Base::Variant, Base::Variant>>();
}

ReflectionSerializable* AsSavedData(const Base::Variant& value) {
    return value.AsObject().As<ReflectionSerializable>();
}

}  // namespace Zarel::Saving::ReflectionUtils
