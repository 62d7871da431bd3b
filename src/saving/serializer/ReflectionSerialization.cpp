/*
 * Holds the custom rules for single types and the default walk that writes or fills an object's
 * members. Serialize and Deserialize follow the same member table, so both use the same names and
 * order, and both treat a missing value as an error unless the member is optional.
 */
#include "saving/serializer/ReflectionSerialization.h"

#include "base/Services.h"
#include "base/text/Format.h"
#include "saving/serializer/ReflectionInclusionStrategy.h"

namespace Zarel::Saving::ReflectionSerialization {
namespace {

// Keyed by the address of the type's description, so a rule for a base class is not found for a
// class derived from it.
struct CustomRules {
    Base::OrderedMap<const Base::Type*, Serializer> Serializers;
    Base::OrderedMap<const Base::Type*, Deserializer> Deserializers;
};

CustomRules& Rules() {
    return Base::Services::Get<CustomRules>();
}

}  // namespace

void SetSerializer(const Base::Type& type, Serializer converter) {
    Rules().Serializers.Set(&type, std::move(converter));
}

void SetDeserializer(const Base::Type& type, Deserializer rule) {
    Rules().Deserializers.Set(&type, std::move(rule));
}

Serializer GetSerializer(const Base::Type& type) {
    const Serializer* converter = Rules().Serializers.Find(&type);
    // The caller gets a copy, or an empty function that it can test like a bool.
    return converter ? *converter : nullptr;
}

Deserializer GetDeserializer(const Base::Type& type) {
    const Deserializer* rule = Rules().Deserializers.Find(&type);
    return rule ? *rule : nullptr;
}

void Serialize(const Base::ObjectRef& input, ISerializer& serializer) {
    if (!input)
        throw Base::ArgumentError("There is no input to serialize");
    for (const auto& [name, member] : MembersOf(input)) {
        // An optional member without a value leaves no key in the output. For a required one the
        // walk stops, with the earlier members already written.
        if (const Base::Variant value = member.Get(input); !value.IsNone())
            serializer.AddObject(name, value, member.Type());
        else if (!member.Optional)
            throw SerializationError(
                Base::Format("Required member {0} of type {1} has no value.", name, input.GetType().Name));
    }
}

void Deserialize(const Base::ObjectRef& constructedInstance, IDeserializer& deserializer) {
    if (!constructedInstance)
        throw Base::ArgumentError("There is no constructedInstance to fill");
    for (const auto& [name, member] : MembersOf(constructedInstance)) {
        // An optional member that was not saved keeps what construction gave it. If a required one
        // is missing, the instance stays partly filled; in ReadMembers the exception discards it.
        if (const Base::Variant value = deserializer.Deserialize(name, member.Type()); !value.IsNone())
            member.Set(constructedInstance, value);
        else if (!member.Optional)
            throw SerializationError(
                Base::Format("No serialized value for {0} in {1}", name, constructedInstance.GetType().ShortName()));
    }
}

}  // namespace Zarel::Saving::ReflectionSerialization
