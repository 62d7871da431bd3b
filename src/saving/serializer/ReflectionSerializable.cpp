/*
 * Gives saved objects their default comparison, validation and serialization by walking the member
 * table of their own class. Each operation wraps the object in an ObjectRef; TypeInfo judges the
 * single values, and ReflectionSerialization moves members to and from a tree. Validation failures
 * from all objects gather in one shared text, guarded by a mutex.
 */
#include "saving/serializer/ReflectionSerializable.h"

#include "base/Reflection.h"
#include "base/Services.h"
#include "base/text/Format.h"
#include "engine/core/Log.h"
#include "saving/serializer/ReflectionInclusionStrategy.h"
#include "saving/serializer/ReflectionSerialization.h"
#include "saving/serializer/TypeInfo.h"

#include <mutex>

namespace Zarel::Saving {
namespace {

struct ValidationFailures {
    std::mutex Mutex;
    std::string Text;
};

}  // namespace

std::string ReflectionSerializable::ValidationLog() {
    auto& log = Base::Services::Get<ValidationFailures>();
    const std::scoped_lock lock(log.Mutex);
    // The copy is made while the lock is still held, so another thread cannot change the text
    // halfway through.
    return log.Text;
}

void ReflectionSerializable::AddValidationLog(std::string_view message) {
    // Written before the lock is taken, so other threads do not wait for the engine's log.
    Motor::Log::Info(message);
    auto& log = Base::Services::Get<ValidationFailures>();
    const std::scoped_lock lock(log.Mutex);
    // The separator goes in only when there is text before it: "a" and then "b" give "a; b".
    log.Text.append(log.Text.empty() ? "" : "; ").append(message);
}

void ReflectionSerializable::ClearValidationLog() {
    auto& log = Base::Services::Get<ValidationFailures>();
    const std::scoped_lock lock(log.Mutex);
    log.Text.clear();
}

bool ReflectionSerializable::DiffersFrom(const ReflectionSerializable& other) const {
    // The classes are compared first because the member walk needs two objects that have the same
    // members.
    return typeid(*this) != typeid(other) ||
           TypeInfo::MembersDiffer(Base::ObjectRef::To(*this), Base::ObjectRef::To(other));
}

bool ReflectionSerializable::HasNontrivialData() const {
    return !TypeInfo::MembersAreTrivial(Base::ObjectRef::To(*this));
}

bool ReflectionSerializable::Validate() {
    const auto self = Base::ObjectRef::To(*this);
    for (const auto& [name, member] : MembersOf(self)) {
        // The walk stops at the first failure, so later members are neither checked nor tidied,
        // and this object adds at most one line of its own.
        if (!TypeInfo::Validate(member.Type(), member.Get(self), member.Optional, member.NullEntriesAllowed)) {
            AddValidationLog(Base::Format("Validation failed for member {0} of {1}", name, self.GetType().ShortName()));
            return false;
        }
    }
    return true;
}

void ReflectionSerializable::CollectDifferences(const ReflectionSerializable& earlier,
                                                std::vector<Difference>& differences, std::string_view prefix,
                                                const CollectDifferencesContext& context) const {
    const auto self = Base::ObjectRef::To(*this);
    const auto before = Base::ObjectRef::To(earlier);
    // The table comes from this object but is used to read both, so an earlier object of another
    // class would not fit it.
    for (const auto& [name, member] : MembersOf(self))
        if (member.CollectsDifferences)
            TypeInfo::AddIfDifferent(differences, prefix, name, member.Type(), member.Get(before), member.Get(self),
                                     context);
}

void ReflectionSerializable::Serialize(ISerializer& serializer) const {
    ReflectionSerialization::Serialize(Base::ObjectRef::To(*this), serializer);
}

void ReflectionSerializable::Deserialize(IDeserializer& deserializer) {
    ReflectionSerialization::Deserialize(Base::ObjectRef::To(*this), deserializer);
}

}  // namespace Zarel::Saving
