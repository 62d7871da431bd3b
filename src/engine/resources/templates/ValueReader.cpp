/*
 * Turns the JSON of one setting into the value that a reflected field takes. `SetField` finds the
 * member, and `Read` chooses a reader by the category of its type; lists, maps, optionals and
 * structures come back to it for their parts. An owning pointer gets an object made on the spot or
 * an asset from the store, any other pointer gets an object or component of the tree being built.
 * The setting also supplies the file, field name and depth that inlined templates and paths need.
 */
#include "engine/resources/templates/ValueReader.h"

#include "base/Errors.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

#include <fmt/core.h>

namespace Motor {
namespace {

using Base::Type;
using Base::Variant;

constexpr auto Templates = Base::Audience::Templates;

void Expect(bool met, std::string_view wanted, const Json& json) {
    // The dump escapes everything beyond ASCII, so cutting it at 60 bytes cannot split a
    // character.
    constexpr std::size_t MaxShown = 60;
    if (!met)
        throw Base::FormatError(
            fmt::format("expected {}, not {}", wanted, json.dump(-1, ' ', true).substr(0, MaxShown)));
}

Variant ReadPlain(const Json& json) {
    if (json.is_boolean())
        return json.get<bool>();
    // Unsigned comes first because the signed test is true for unsigned numbers too, and those
    // above the signed range would not survive it.
    if (json.is_number_unsigned())
        return json.get<std::uint64_t>();
    if (json.is_number_integer())
        return json.get<std::int64_t>();
    if (json.is_number())
        return json.get<double>();
    Expect(json.is_string() || json.is_null(), "a single value", json);
    return json.is_string() ? Variant(json.get<std::string>()) : Variant();
}

/// Stricter than a variant's conversions, which would let a slip of the pen pass as another value.
Variant ReadScalar(const Json& json, Variant::Kind kind) {
    using enum Variant::Kind;
    // A floating-point field takes 3 as well as 3.5, but a field for whole numbers refuses 3.0.
    // The range test below relies on the integer kinds standing together in `Kind`.
    if (kind == Bool)
        Expect(json.is_boolean(), "true or false", json);
    else if (kind == Float || kind == Double)
        Expect(json.is_number(), "a number", json);
    else if (kind >= Int8 && kind <= UInt64)
        Expect(json.is_number_integer(), "a whole number", json);
    else
        Expect(json.is_string(), "a text", json);
    return ReadPlain(json);
}

/// A list stands for flags that are combined.
Base::EnumValue ReadEnum(const Json& json, const Type& type) {
    if (json.is_array()) {
        // Flags of 1 and 4 give 5, and an empty list gives 0. Each element goes through this
        // function again, so it is checked like a single value.
        Base::EnumValue flags{&type, 0};
        for (const Json& flag : json)
            flags.Number |= ReadEnum(flag, type).Number;
        return flags;
    }
    const std::optional<Base::EnumValue> value = type.ToEnum(ReadPlain(json));
    Expect(value.has_value(), "a value of " + type.Name, json);
    return *value;
}

}  // namespace

// The palette is asked first, so its names win over those that `Color::Parse` knows. "ink 0.5" is
// split at the space into the name "ink" and the opacity 0.5; without a space, `name` is the whole
// text and the colour keeps its own opacity.
Color ReadColor(const Json& json) {
    const std::string text = json;
    const std::string name = text.substr(0, text.find(' '));
    std::optional<Color> color = Resources::PaletteColor(name);
    if (!color)
        color = Color::Parse(name);
    Expect(color.has_value(), "a colour", json);
    return name == text ? *color : color->WithAlpha(Variant(text.substr(name.size() + 1)).To<float>());
}

std::shared_ptr<Asset> ReadAsset(std::string_view name, const AssetKind& kind, AssetStore& nearest) {
    const std::shared_ptr<Asset> asset = Resources::LoadNear(nearest, name, kind);
    if (!asset)
        Resources::RaiseMissing(name, kind);
    return asset;
}

// The class must both descend from `base` and be open to templates; an unregistered name is
// reported apart from an unsuitable class.
const Type& FindTemplateType(std::string_view name, const Type& base) {
    const Type* type = Base::TypeRegistry::Instance().Find(name);
    if (!type)
        throw Base::FormatError(fmt::format("no class \"{}\" is registered, or more than one", name));
    if (!type->IsA(base) || !type->CanCreate(Templates))
        throw Base::FormatError(fmt::format("{} is no {} that templates may make", type->Name, base.ShortName()));
    return *type;
}

void ValueReader::SetField(const Base::ObjectRef& object, std::string_view field, const Json& json) const {
    const Base::Member* member = object.GetType().FindMember(field, Templates);
    if (!member || !member->CanSet())
        throw Base::FormatError(fmt::format("{} has no field \"{}\" for templates", object.GetType().Name, field));

    // Fields that are named leave the structure's others as they are.
    if (member->ValueType().Sort == Type::Category::Class && json.is_object()) {
        // `Get` gives a copy of the structure, so the edits reach the object only through the
        // `Set` below. If the field holds x 1, y 2 and z 3, then {"y": 5} leaves 1, 5 and 3. A
        // list instead goes through `Read`, which starts from a newly made structure.
        const Variant structure = member->Get(object);
        SetFields(structure.AsObject(), json);
        member->Set(object, structure);
    } else {
        member->Set(object, Read(json, member->ValueType()));
    }
}

void ValueReader::SetFields(const Base::ObjectRef& object, const Json& json) const {
    if (json.is_object()) {
        for (const auto& [field, value] : json.items())
            SetField(object, field, value);
        return;
    }
    // A list fills the members by position, and those beyond its end keep their values. Reordering
    // a type's described members therefore changes what such lists in templates mean.
    const std::vector<const Base::Member*> members = object.GetType().AllMembers(Templates);
    Expect(json.is_array() && json.size() <= members.size(),
           fmt::format("a {}: its fields by name, or a list of up to {}", object.GetType().ShortName(), members.size()),
           json);
    // Going by name through `SetField` repeats its check that the member can be set, so a
    // read-only member in the list's reach raises an error.
    for (std::size_t i = 0; i < json.size(); ++i)
        SetField(object, members[i]->Name, json[i]);
}

Variant ValueReader::Read(const Json& json, const Type& type) const {
    switch (type.Sort) {
    case Type::Category::Scalar: return ReadScalar(json, type.ScalarKind);
    case Type::Category::Enum: return ReadEnum(json, type);
    case Type::Category::Optional: return json.is_null() ? Variant() : Read(json, type.Element());
    case Type::Category::List: return ReadList(json, type);
    case Type::Category::Map: return ReadMap(json, type);
    case Type::Category::Pointer: return ReadPointer(json, type);
    case Type::Category::Class: return ReadStructure(json, type);
    // Types of no category above take a single value as it comes; lists and objects are refused.
    default: return ReadPlain(json);
    }
}

Variant ValueReader::ReadList(const Json& json, const Type& type) const {
    Expect(json.is_array(), "a list", json);
    Base::List list;
    for (const Json& element : json)
        list.push_back(Read(element, type.Element()));
    return list;
}

Variant ValueReader::ReadMap(const Json& json, const Type& type) const {
    Expect(json.is_object(), "keys with their values, in braces", json);
    Base::Dictionary map;
    for (const auto& [key, element] : json.items())
        map.Set(key, Read(element, type.Element()));
    return map;
}

// Colours and rotations have short forms of their own. A colour that is not a text is read field
// by field, like any other structure.
Variant ValueReader::ReadStructure(const Json& json, const Type& type) const {
    if (type == Base::TypeOf<Color>() && json.is_string())
        return Base::ToVariant(ReadColor(json));
    if (type == Base::TypeOf<Quaternion>()) {
        // A number alone is a turn about z: 90 is read as [0, 0, 90]. Angles may also be given by
        // name, since they pass through the reader for a `Vector3`.
        const Json degrees = json.is_number() ? Json{0, 0, json} : json;
        return Base::ToVariant(FromEuler(ReadStructure(degrees, Base::TypeOf<Vector3>()).To<Vector3>()));
    }
    const Base::ObjectRef structure = type.Create(Templates);
    SetFields(structure, json);
    return structure;
}

// Null clears a pointer of either kind. Braces are accepted only for an owning one, because a
// reference must point at something that already exists.
Variant ValueReader::ReadPointer(const Json& json, const Type& type) const {
    if (json.is_null())
        return {};
    if (type.Owning && json.is_object())
        return ReadOwnedObject(json, type.Element());

    Expect(json.is_string(), type.Owning ? "an asset's name" : "an object's path", json);
    const std::string text = json;
    return type.Owning ? ReadAsset(text, type.Element()) : ReadReference(text, type.Element());
}

// `json` is taken by value because the "class" entry is removed from it below.
Variant ValueReader::ReadOwnedObject(Json json, const Type& declared) const {
    if (declared == Base::TypeOf<Template>()) {
        // An inlined template is read as part of the file it stands in, under the name of its
        // field, so its mistakes can be traced to both.
        auto inlined = std::make_shared<Template>(Blueprint::Read(json, setting.File, setting.Field, store), store);
        inlined->Name = setting.Field;
        return Base::ToVariant(inlined);
    }

    const Type* type = &declared;
    if (json.contains("class")) {
        type = &FindTemplateType(ReadPlain(json["class"]).ToString(), declared);
        // `SetFields` would otherwise take "class" for a field and raise an error.
        json.erase("class");
    }
    // Tested once the class is settled, so it covers the declared type as well as a named one. A
    // component made here would have no owner, and `Component::Object` raises an error without
    // one.
    if (type->IsA(Base::TypeOf<Component>()))
        throw Base::FormatError("a component belongs on an object");
    const Base::ObjectRef object = type->Create(Templates);
    SetFields(object, json);
    return object;
}

Variant ValueReader::ReadAsset(std::string_view name, const Type& type) const {
    const AssetKind* kind = FindAssetKind(type.Info);
    if (!kind)
        throw Base::FormatError(type.Name + " is not loaded from files; is a RegisterAsset missing?");
    // Qualified because the member of the same name hides the free function.
    return Base::ToVariant(Motor::ReadAsset(name, *kind, store));
}

// "/Door:Hinge" is split into the path "/Door" and the class "Hinge". Without a colon, the first
// component that fits the field's type is taken.
Variant ValueReader::ReadReference(std::string_view reference, const Type& type) const {
    const std::string_view path = reference.substr(0, reference.find(':'));
    SceneObject& object = FindObject(path);
    if (type == Base::TypeOf<SceneObject>())
        return Base::ObjectRef::To(object);

    const std::string_view wanted = path == reference ? type.ShortName() : reference.substr(path.size() + 1);
    for (const Ref<Component>& component : object.GetComponents()) {
        const auto candidate = Base::ObjectRef::To(*component);
        // A class that is named must be the component's own, not one it derives from, and must
        // still fit the field.
        if (candidate.As(type) && (path == reference || candidate.GetType().ShortName() == wanted))
            return candidate;
    }
    throw Base::FormatError(fmt::format("\"{}\" has no {}", object.Path(), wanted));
}

SceneObject& ValueReader::FindObject(std::string_view path) const {
    // A path with a leading slash is meant from the root of the file the setting was written in,
    // not of the whole tree. With a depth of 2, the search starts at the holder's grandparent, so
    // an included template works wherever it is placed.
    Ref<SceneObject> start = holder;
    if (path.starts_with('/'))
        for (int level = 0; level < setting.Depth; ++level)
            start = start->Parent();

    const Ref<SceneObject> found = start->Find(path);
    // A path may climb, but a result outside `root` counts as not found.
    if (!found || !found->IsWithin(root))
        throw Base::FormatError(fmt::format("there is no object \"{}\"", path));
    return *found;
}

}  // namespace Motor
