/*
 * Resolves the type names that formulas use. The registry is asked first and the table of plain
 * types last, so a visible class wins over a plain type of the same name.
 */
#include "script/tree/GenericClassInstantiator.h"

namespace Zarel::Util::GenericClassInstantiator {
namespace {

// Holds functions instead of types, so a type is fetched only when an entry is compared or
// returned.
constexpr std::pair<std::string_view, Base::LazyType> PlainTypes[] = {
    {"Object", &Base::TypeOf<Base::Variant>}, {"String", &Base::TypeOf<std::string>},
    {"Boolean", &Base::TypeOf<bool>},         {"Double", &Base::TypeOf<double>},
    {"Single", &Base::TypeOf<float>},         {"Byte", &Base::TypeOf<std::uint8_t>},
    {"Int16", &Base::TypeOf<std::int16_t>},   {"UInt16", &Base::TypeOf<std::uint16_t>},
    {"Int32", &Base::TypeOf<std::int32_t>},   {"UInt32", &Base::TypeOf<std::uint32_t>},
    {"Int64", &Base::TypeOf<std::int64_t>},   {"UInt64", &Base::TypeOf<std::uint64_t>},
};

const Base::Type* FindVisibleClass(const std::string& fullName) {
    constexpr auto Asker = Base::Audience::Expressions;
    const Base::Type* type = Base::TypeRegistry::Instance().Find(fullName);
    // A type found under a name other than its own does not count, so the text must equal its full
    // Name.
    if (!type || type->Name != fullName || (type->AllMembers(Asker).empty() && type->AllMethods(Asker).empty()))
        return nullptr;
    return type;
}

}  // namespace

const Base::Type* FindType(std::string_view typeName) {
    // For Foo this tries Foo and then Motor.Foo, so a class without the prefix comes first.
    for (const char* scope : {"", "Motor."})
        if (const Base::Type* type = FindVisibleClass(scope + std::string(typeName)))
            return type;
    // They also answer to the names that warnings call them by.
    for (const auto& [name, type] : PlainTypes)
        if (typeName == name || typeName == type().Name)
            return &type();
    return nullptr;
}

}  // namespace Zarel::Util::GenericClassInstantiator
