#include "base/reflection/Type.h"

#include "base/TypeName.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace Base {
namespace {

/// Every type described so far. Like the types themselves it only records facts about the program, so it is no
/// service: a new world must find the same.
class DescribedTypes {
public:
    static DescribedTypes& Instance() {
        static DescribedTypes types;
        return types;
    }

    void Add(const Type& type) {
        const std::scoped_lock lock(mutex);
        byInfo.emplace(&type.Info, &type);
    }

    const Type* Find(const std::type_info& info) {
        const std::scoped_lock lock(mutex);
        const auto found = byInfo.find(&info);
        return found == byInfo.end() ? nullptr : found->second;
    }

private:
    std::mutex mutex;
    // By address: libstdc++ compares type_info by name where clang gives no mark of internal linkage, so two classes
    // of one name in unnamed namespaces would share an entry there. The program is linked statically, so the linker
    // merges the type_info objects of any other type into one.
    std::unordered_map<const std::type_info*, const Type*> byInfo;
};

template <class Entry>
const Entry* FindNamed(const Type& type, std::vector<Entry> Type::*entries, std::string_view name, Audience asker) {
    for (const Entry& entry : type.*entries)
        if (Overlap(entry.VisibleTo, asker) && entry.Name == name)
            return &entry;
    for (const Type::BaseClass& base : type.Bases)
        if (const Entry* inherited = FindNamed(*base.Class, entries, name, asker))
            return inherited;
    return nullptr;
}

template <class Entry>
std::vector<const Entry*> Collect(const Type& type, std::vector<Entry> Type::*entries, Audience asker,
                                  std::vector<const Entry*> found = {}) {
    for (const Entry& entry : type.*entries)
        if (Overlap(entry.VisibleTo, asker))
            found.push_back(&entry);
    for (const Type::BaseClass& base : type.Bases)
        found = Collect(*base.Class, entries, asker, std::move(found));
    return found;
}

void CheckConstructible(const Type& type, Audience asker) {
    if (!type.CanCreate(asker))
        throw InvalidOperationError(type.Name + " may not be made here; its Describe does not say Constructible");
}

Variant ZeroOf(Variant::Kind kind) {
    switch (kind) {
    case Variant::Kind::Text: return "";
    case Variant::Kind::Bytes: return Bytes();
    case Variant::Kind::Date: return DateTime();
    default: return Variant(0).ConvertedTo(kind).value();
    }
}

}  // namespace

Type::Type(const std::type_info& info, void (*describe)(Type&)) : Info(info), Name(TypeName(info)) {
    describe(*this);
    DescribedTypes::Instance().Add(*this);
}

const Type* Type::Of(const std::type_info& info) {
    return DescribedTypes::Instance().Find(info);
}

std::string_view Type::ShortName() const {
    return std::string_view(Name).substr(Name.rfind('.', Name.find('<')) + 1);
}

bool Type::IsA(const Type& other) const {
    return *this == other || std::ranges::any_of(Bases, [&](const BaseClass& base) { return base.Class->IsA(other); });
}

void* Type::Upcast(void* object, const Type& wanted) const {
    if (*this == wanted)
        return object;
    for (const BaseClass& base : Bases)
        if (void* found = base.Class->Upcast(base.Upcast(object), wanted))
            return found;
    return nullptr;
}

const Member* Type::FindMember(std::string_view name, Audience asker) const {
    return FindNamed(*this, &Type::Members, name, asker);
}

std::vector<const Member*> Type::AllMembers(Audience asker) const {
    return Collect(*this, &Type::Members, asker);
}

const Method* Type::FindMethod(std::string_view name, Audience asker) const {
    return FindNamed(*this, &Type::Methods, name, asker);
}

std::vector<const Method*> Type::AllMethods(Audience asker) const {
    return Collect(*this, &Type::Methods, asker);
}

ObjectRef Type::Create(Audience asker) const {
    CheckConstructible(*this, asker);
    const std::shared_ptr<void> object = MakeShared();
    return {object.get(), *this, object};
}

void* Type::CreateAs(const Type& owner, Audience asker) const {
    CheckConstructible(*this, asker);
    if (!IsA(owner))
        throw CastError("A " + Name + " is not a " + owner.Name);
    return Upcast(MakeUnowned(), owner);
}

Variant Type::DefaultValue(Audience asker) const {
    switch (Sort) {
    case Category::Scalar: return ZeroOf(ScalarKind);
    case Category::Enum: return EnumValue{this, 0};
    case Category::List: {
        List items(FixedLength.value_or(0));
        std::ranges::generate(items, [&] { return Element().DefaultValue(asker); });
        return items;
    }
    case Category::Map: return Key().ScalarKind == Variant::Kind::Text ? Variant(Dictionary()) : Variant(List());
    case Category::Class: return CanCreate(asker) ? Create(asker) : ObjectRef();
    default: return {};
    }
}

std::optional<EnumValue> Type::ToEnum(const Variant& value) const {
    if (const EnumValue* held = value.AsEnum())
        return held->EnumType == this ? std::optional(*held) : std::nullopt;
    if (const std::string* name = value.AsText())
        if (const auto found = std::ranges::find(Enumerators, *name, &Enumerator::Name); found != Enumerators.end())
            return EnumValue{this, found->Number};
    if (const auto number = value.ConvertedTo(ScalarKind); number && !value.IsBool())
        if (const auto wide = number->TryTo<std::int64_t>())
            return EnumValue{this, *wide};
    return std::nullopt;
}

std::string Type::EnumText(std::int64_t number) const {
    const auto found = std::ranges::find(Enumerators, number, &Enumerator::Number);
    return found == Enumerators.end() ? std::to_string(number) : found->Name;
}

std::string Type::TextOf(const ObjectRef& object) const {
    return Print && object ? Print(object.Require(*this)) : Name;
}

}  // namespace Base
