// Instantiating a tree that is already there.

#include "base/Reflection.h"
#include "engine/resources/Template.h"
#include "engine/resources/templates/Staging.h"

#include <unordered_map>

namespace Motor {
namespace {

using Base::ObjectRef;
using Base::Type;
using Base::Variant;

// Copying takes two passes. `Shape` builds the whole tree and notes which copy belongs to which
// original, and only then does `CopyFields` set values. A field can refer to an object or
// component further along in the tree, so no reference can be turned before all copies exist.
class Copier {
public:
    void Copy(SceneObject& original, SceneObject& copy) {
        Shape(original, copy);
        for (const auto& [from, to] : components)
            CopyFields(from, to);
    }

private:
    void Shape(SceneObject& original, SceneObject& copy) {
        copy.Name = original.Name;
        copy.Tag = original.Tag;
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        copies.emplace(&original, ObjectRef::To(copy));

        for (const Ref<Component>& component : original.GetComponents()) {
            const auto from = ObjectRef::To(*component);
            // A new object already has its transform, so the original's is paired with that one
            // and only the others are attached.
            const auto to =
                ObjectRef::To(component == &original.GetTransform()
                                  ? copy.GetTransform()
                                  : copy.Attach(from.GetType().CreateUnique<Component>(Base::Audience::Templates)));
            components.emplace_back(from, to);
            copies.emplace(from.Address(), to);
        }
        for (const Ref<SceneObject>& child : original.Children())
            Shape(*child, SceneObject::Create({}, copy));
    }

    // `Redirect` also calls this with the same structure on both sides, to turn the references
    // within it.
    void CopyFields(const ObjectRef& from, const ObjectRef& to) const {
        for (const Base::Member* member : from.GetType().AllMembers(Base::Audience::Templates))
            if (member->CanSet())
                member->Set(to, Redirect(member->Get(from), member->ValueType()));
    }

    /// The value with its references into the original tree turned to the copy.
    Variant Redirect(const Variant& value, const Type& type) const {
        if (type.Sort == Type::Category::Optional)
            return Redirect(value, type.Element());

        if (const ObjectRef object = value.AsObject()) {
            // A reference to something outside the tree is not found here and stays shared with
            // the original.
            if (const auto copy = copies.find(object.Address()); copy != copies.end())
                return copy->second;
            if (type.Sort == Type::Category::Class && object.Owner())
                CopyFields(object, object);  // A structure was read as a copy, so it can be edited in place.
        } else if (const Base::ListPtr list = value.AsList()) {
            // A new list is built because `AsList` gives a pointer, through which a change could
            // reach the original's value.
            Base::List redirected;
            for (const Variant& element : *list)
                redirected.push_back(Redirect(element, type.Sort == Type::Category::List ? type.Element() : type));
            return redirected;
        } else if (const Base::DictionaryPtr map = value.AsDictionary()) {
            Base::Dictionary redirected;
            for (const auto& [key, element] : *map)
                redirected.Set(key, Redirect(element, type.Sort == Type::Category::Map ? type.Element() : type));
            return redirected;
        }
        return value;
    }

    // A parent's components come before its children's.
    std::vector<std::pair<ObjectRef, ObjectRef>> components;
    std::unordered_map<const void*, ObjectRef> copies;
};

}  // namespace

// The fields are set before the copy moves under `parent`, so `OnCreate` finds them complete.
SceneObject& Instantiate(SceneObject& original, const Ref<SceneObject>& parent) {
    return BuildBackstage(parent, [&](SceneObject& copy) { Copier().Copy(original, copy); });
}

}  // namespace Motor
