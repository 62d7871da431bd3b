#include "saving/serializer/TypeInfo.h"

#include "saving/serializer/ReflectionInclusionStrategy.h"
#include "saving/serializer/ReflectionSerializable.h"
#include "saving/serializer/ReflectionUtils.h"

#include <algorithm>

namespace Zarel::Saving::TypeInfo {
namespace {

using Base::Type;
using Base::Variant;
using ReflectionUtils::ActualType;
using ReflectionUtils::AsSavedData;
using ReflectionUtils::ElementsOf;
using ReflectionUtils::ElementType;
using ReflectionUtils::EntriesOf;
using ReflectionUtils::IsTypeDictionary;
using ReflectionUtils::IsTypeList;

bool ListsDiffer(const Type& elementType, const Variant& a, const Variant& b) {
    return !std::ranges::equal(*ElementsOf(a), *ElementsOf(b), [&](const Variant& left, const Variant& right) {
        return !DiffersFrom(elementType, left, right);
    });
}

bool DictionariesDiffer(const Type& valueType, const Variant& a, const Variant& b) {
    const auto left = EntriesOf(a);
    const auto right = EntriesOf(b);
    return left.size() != right.size() || std::ranges::any_of(left, [&](const auto& entry) {
               const Variant* other = right.Find(entry.first);
               return !other || DiffersFrom(valueType, entry.second, *other);
           });
}

/// Whether `test(type, entry)` holds for every element of a list, or for every key and value of a dictionary.
bool AllEntries(const Type& type, const Variant& collection, const auto& test) {
    if (IsTypeList(type))
        return std::ranges::all_of(*ElementsOf(collection),
                                   [&](const Variant& element) { return test(ElementType(type), element); });
    return std::ranges::all_of(EntriesOf(collection), [&](const auto& entry) {
        return test(type.Key(), entry.first) && test(type.Element(), entry.second);
    });
}

bool IsCollection(const Type& type) {
    return IsTypeList(type) || IsTypeDictionary(type);
}

/// Loading takes any number for an enumeration; this is where one that it does not name is refused. An enumeration
/// that names none of its values is not checked.
bool IsNamed(const Base::EnumValue& value) {
    const auto& names = value.EnumType->Enumerators;
    return names.empty() || std::ranges::find(names, value.Number, &Type::Enumerator::Number) != names.end();
}

}  // namespace

bool DiffersFrom(const Type& type, const Variant& a, const Variant& b) {
    if (a.IsNone() || b.IsNone())
        return a.IsNone() != b.IsNone();
    const Type& actual = ActualType(a, type);
    if (actual != ActualType(b, type))
        return true;
    if (const ReflectionSerializable* data = AsSavedData(a))
        return data->DiffersFrom(*AsSavedData(b));
    if (IsTypeList(actual))
        return ListsDiffer(ElementType(actual), a, b);
    if (IsTypeDictionary(actual))
        return DictionariesDiffer(ElementType(actual), a, b);
    return actual.Sort == Type::Category::Class ? MembersDiffer(a.AsObject(), b.AsObject()) : a != b;
}

bool IsTrivial(const Type& type, const Variant& value, const Variant& trivial) {
    if (value == trivial)
        return true;
    if (value.IsNone())
        return trivial.IsNone() || IsCollection(type);
    if (const ReflectionSerializable* data = AsSavedData(value))
        return !data->HasNontrivialData();
    if (const Type& actual = ActualType(value, type); IsCollection(actual))
        return AllEntries(actual, value, &IsTrivialDefault);
    return type.Sort == Type::Category::Class && MembersAreTrivial(value.AsObject());
}

bool IsTrivialDefault(const Type& type, const Variant& value) {
    return value.IsNone() || IsTrivial(type, value, ActualType(value, type).DefaultValue(Base::Audience::Nobody));
}

bool Validate(const Type& type, const Variant& value, bool nullAllowed, bool nullEntriesAllowed) {
    if (value.IsNone())
        return nullAllowed;
    if (ReflectionSerializable* data = AsSavedData(value))
        return data->Validate();
    if (const Base::EnumValue* number = value.AsEnum())
        return IsNamed(*number);
    const Type& actual = ActualType(value, type);
    return !IsCollection(actual) || AllEntries(actual, value, [&](const Type& entryType, const Variant& entry) {
        return Validate(entryType, entry, nullEntriesAllowed, nullEntriesAllowed);
    });
}

void AddIfDifferent(std::vector<Difference>& differences, std::string_view prefix, std::string_view name,
                    const Type& type, const Variant& earlier, const Variant& newer,
                    const CollectDifferencesContext& context) {
    const Type& actual = ActualType(earlier.IsNone() ? newer : earlier, type);
    const bool alike = !earlier.IsNone() && !newer.IsNone() && actual == ActualType(newer, type);
    const auto addEntry = [&](auto& found, auto path, auto key, const Variant& before, const Variant& after) {
        AddIfDifferent(found, path, key, ElementType(actual), before, after, context);
    };

    if (const ReflectionSerializable* data = alike ? AsSavedData(newer) : nullptr) {
        data->CollectDifferences(*AsSavedData(earlier), differences, Difference::AppendPath(prefix, name), context);
    } else if (IsCollection(actual) && (alike || earlier.IsNone() || newer.IsNone())) {
        const std::string path = Difference::AppendPath(prefix, name);
        if (IsTypeList(actual))
            Difference::CollectEnumerableDifferences(differences, path, earlier, newer, {}, addEntry);
        else
            Difference::CollectDictionaryDifferences(differences, path, earlier, newer, {}, {}, addEntry);
    } else if (DiffersFrom(type, earlier, newer)) {
        Difference::AddNewIfDifferent(differences, prefix, name, earlier, newer);
    }
}

bool MembersDiffer(const Base::ObjectRef& a, const Base::ObjectRef& b) {
    return std::ranges::any_of(
        MembersOf(a),
        [&](const SerializedMember& member) {
            return !member.IgnoreDifferences && DiffersFrom(member.Type(), member.Get(a), member.Get(b));
        },
        &MemberTable::value_type::second);
}

bool MembersAreTrivial(const Base::ObjectRef& object) {
    return std::ranges::all_of(
        MembersOf(object),
        [&](const SerializedMember& member) {
            return member.AlwaysTrivial || IsTrivial(member.Type(), member.Get(object), member.Trivial);
        },
        &MemberTable::value_type::second);
}

}  // namespace Zarel::Saving::TypeInfo
