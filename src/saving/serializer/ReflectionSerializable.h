#pragma once

#include "base/reflection/Forward.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Saving {

class IDeserializer;
class ISerializer;
struct CollectDifferencesContext;
struct Difference;

/// The base of saved data. Each operation walks the members that the object's own class describes (see Saved.h), and
/// raises `SerializationError` if that class has not been registered.
class ReflectionSerializable {
public:
    /// What has failed validation since the log was cleared, joined by "; ". Any thread may use the log.
    static std::string ValidationLog();
    static void AddValidationLog(std::string_view message);
    static void ClearValidationLog();

    virtual ~ReflectionSerializable() = default;

    /// An object of another class always differs.
    virtual bool DiffersFrom(const ReflectionSerializable& other) const;

    /// Whether it holds anything worth keeping.
    virtual bool HasNontrivialData() const;

    /// Checks an object that was just loaded, and may tidy it. The first member that fails is logged.
    virtual bool Validate();

    /// Appends what has changed since `earlier`, which is of the same class, with paths that begin with `prefix`.
    virtual void CollectDifferences(const ReflectionSerializable& earlier, std::vector<Difference>& differences,
                                    std::string_view prefix, const CollectDifferencesContext& context) const;

    virtual void Serialize(ISerializer& serializer) const;
    virtual void Deserialize(IDeserializer& deserializer);

protected:
    ReflectionSerializable() = default;
    ReflectionSerializable(const ReflectionSerializable&) = default;
    ReflectionSerializable& operator=(const ReflectionSerializable&) = default;
};

}  // namespace Zarel::Saving
