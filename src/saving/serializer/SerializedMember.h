#pragma once

#include "base/reflection/Member.h"

namespace Zarel::Saving {

/// A saved member, with its markers read once.
class SerializedMember {
public:
    explicit SerializedMember(const Base::Member& described);

    const Base::Type& Type() const { return member->ValueType(); }
    Base::Variant Get(const Base::ObjectRef& object) const { return member->Get(object); }
    void Set(const Base::ObjectRef& object, const Base::Variant& value) const { member->Set(object, value); }

    bool Optional;
    bool IgnoreDifferences;
    bool AlwaysTrivial;
    bool NullEntriesAllowed;
    bool CollectsDifferences;
    Base::Variant Trivial;  ///< The value that is not worth keeping.

private:
    const Base::Member* member;
};

}  // namespace Zarel::Saving
