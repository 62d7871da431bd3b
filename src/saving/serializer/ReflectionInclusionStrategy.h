#pragma once

#include "saving/serializer/SerializedMember.h"
#include "saving/serializer/ThreadSafeDictionary.h"

namespace Zarel::Saving {

/// Its order is that of the keys in a tree, and of every walk over an object's members.
using MemberTable = Base::OrderedMap<std::string, SerializedMember>;

/// Decides which members of a class are saved. To replace it, provide another to `Base::Services`. Any thread.
class ReflectionInclusionStrategy {
public:
    static ReflectionInclusionStrategy& Instance();

    ReflectionInclusionStrategy();
    virtual ~ReflectionInclusionStrategy() = default;

    const MemberTable& Members(const Base::Type& type) { return memberCache.Get(&type); }

protected:
    /// The members that saves may see and that can be set: properties, then fields, each with those of the derived
    /// class first. A name that comes again keeps its place and takes the later member.
    virtual MemberTable MemberValueFactory(const Base::Type& type) const;

private:
    ThreadSafeDictionary<const Base::Type*, MemberTable> memberCache;
};

/// The table of the object's own class. Raises `SerializationError` if reflection knows only a base of that class,
/// whose table would silently leave out the rest.
const MemberTable& MembersOf(const Base::ObjectRef& object);

}  // namespace Zarel::Saving
