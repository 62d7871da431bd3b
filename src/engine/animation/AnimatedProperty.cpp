/*
 * Ties a track's target to a live property and converts between that property's type and
 * Track::Value. The constructor finds the object, component and member once; Read and Write then
 * use them at each call. Values made of numbers travel in Numbers, and all others travel whole in
 * Other.
 */
#include "engine/animation/AnimatedProperty.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "engine/core/Color.h"
#include "engine/scene/SceneObject.h"

namespace Motor {
namespace {

Track::Value FromVariant(const Base::Variant& value) {
    // A single number fills all four places, so 2 becomes (2, 2, 2, 2), and AsType takes it back
    // from x.
    if (value.IsNumber())
        return {Vector4(value.To<float>())};
    if (const auto vector = value.TryTo<Vector2>())
        return {Vector4(*vector, 0, 0)};
    if (const auto vector = value.TryTo<Vector3>())
        return {Vector4(*vector, 0)};
    // Rotations are held as Euler angles, so a channel such as Z changes an angle and not a part
    // of the quaternion.
    if (const auto rotation = value.TryTo<Quaternion>())
        return {Vector4(ToEuler(*rotation), 0)};
    if (const auto color = value.TryTo<Color>())
        return {{color->R, color->G, color->B, color->A}};
    return {{}, value};
}

Base::Variant AsType(const Track::Value& value, const Base::Type& type) {
    const Vector4 numbers = value.Numbers;
    // A nullable type gets Other even when it is empty, so that clearing a reference does not turn
    // into writing a number.
    if (!value.Other.IsNone() || type.Nullable)
        return value.Other;
    if (type == Base::TypeOf<Vector2>())
        return Base::ToVariant(Vector2(numbers));
    if (type == Base::TypeOf<Vector3>())
        return Base::ToVariant(Vector3(numbers));
    if (type == Base::TypeOf<Quaternion>())
        return Base::ToVariant(FromEuler(numbers));
    if (type == Base::TypeOf<Color>())
        return Base::ToVariant(Color{numbers.r, numbers.g, numbers.b, numbers.a});
    return numbers.x;
}

}  // namespace

AnimatedProperty::AnimatedProperty(SceneObject& root, const Track::Target& target)
    : object(root.Find(target.Path)), channel(target.Channel) {
    if (!object || !object->IsWithin(root))
        throw Base::ArgumentError("\"" + root.Path() + "\" has no object \"" + target.Path + "\" to animate");
    // Leaves member null, which is how Read and Write recognise "Active".
    if (target.Property == "Active")
        return;
    // Without a component name in the target, the first component with a settable property of that
    // name is taken. Both members are overwritten in each round and hold the match on return.
    for (const Ref<Component>& candidate : object->GetComponents()) {
        component = Base::ObjectRef::To(*candidate);
        member = component.GetType().FindMember(target.Property, Base::Audience::Templates);
        if (member && member->CanSet() &&
            (target.Component.empty() || target.Component == component.GetType().ShortName()))
            return;
    }
    throw Base::ArgumentError("\"" + object->Path() + "\" has no property \"" + target.Property + "\" to animate");
}

Track::Value AnimatedProperty::Read() const {
    if (!member)
        return {{}, object && object->ActiveSelf()};
    return component ? FromVariant(member->Get(component)) : Track::Value();
}

void AnimatedProperty::Write(const Track::Value& value) const {
    if (!member && object)
        object->SetActive(value.Other.To<bool>());
    if (!member || !component)
        return;
    // The property can only be set whole, so the other channels are read back first. With a
    // position of (1, 2, 3) and channel 1, a value of 5 writes (1, 5, 3).
    Track::Value whole = channel ? Read() : value;
    if (channel)
        whole.Numbers[*channel] = value.Numbers[*channel];
    member->Set(component, AsType(whole, member->ValueType()));
}

}  // namespace Motor
