/*
 * Works out which members of a class are saved and keeps the answer for each type. MembersOf is
 * the way in for an object: it checks that reflection knows the object's real class, then asks the
 * current strategy for the table.
 */
#include "saving/serializer/ReflectionInclusionStrategy.h"

#include "base/Services.h"
#include "base/TypeName.h"
#include "base/reflection/Type.h"
#include "saving/serializer/SerializationError.h"

#include <algorithm>

namespace Zarel::Saving {

ReflectionInclusionStrategy& ReflectionInclusionStrategy::Instance() {
    return Base::Services::Get<ReflectionInclusionStrategy>();
}

ReflectionInclusionStrategy::ReflectionInclusionStrategy()
    : memberCache([this](const Base::Type* type) { return MemberValueFactory(*type); }) {}

MemberTable ReflectionInclusionStrategy::MemberValueFactory(const Base::Type& type) const {
    std::vector<const Base::Member*> members = type.AllMembers(Base::Audience::Saves);
    // The partition must be stable: an unstable one could reorder members, and with them the keys
    // of a saved tree.
    std::ranges::stable_partition(members, &Base::Member::IsProperty);

    MemberTable table;
    for (const Base::Member* member : members)
        if (member->CanSet())
            table.Set(member->Name, SerializedMember(*member));
    return table;
}

const MemberTable& MembersOf(const Base::ObjectRef& object) {
    const Base::Type& type = object.GetType();
    // A type without DynamicInfo is compared with itself, so for it the check below passes.
    const std::type_info& actual = type.DynamicInfo ? type.DynamicInfo(object.Require(type)) : type.Info;
    if (actual != type.Info)
        throw SerializationError(Base::TypeName(actual) + " is not known to be a " + type.Name +
                                 "; describe it with Saved and add it to the TypeRegistry");
    return ReflectionInclusionStrategy::Instance().Members(type);
}

}  // namespace Zarel::Saving
