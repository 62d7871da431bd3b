#pragma once

#include "saving/serializer/ReflectionSerialization.h"

namespace Zarel::Saving {

/// Rebuilds saved data from a tree. The type that the caller expects drives every step, so a tree cannot choose what
/// is made. A tree that does not fit raises a `Base::Error`.
class ReflectionDeserializer final : public IDeserializer {
public:
    /// Raises `FormatError` unless the text is a JSON object. Null only if a creation rule of T gives none.
    template <class T>
    static std::shared_ptr<T> DeserializeFromJSON(std::string_view json) {
        return DeserializeFromJSON(json, Base::TypeOf<T>()).template To<std::shared_ptr<T>>();
    }

    /// What a creation rule returns once it has chosen a class: `return DeserializeObject<AwardEntryCurrency>(tree);`
    template <class T>
    static Base::Variant DeserializeObject(const Base::Variant& tree) {
        return DeserializeObject(tree, Base::TypeOf<T>());
    }

    /// None, or a value that is ready to be converted to `type`.
    static Base::Variant DeserializeObject(const Base::Variant& tree, const Base::Type& type);
    static Base::Variant DeserializeFromJSON(std::string_view json, const Base::Type& type);

    /// The dictionary must outlive it.
    explicit ReflectionDeserializer(const Base::Dictionary& tree) : values(tree) {}

    Base::Variant Deserialize(std::string_view key, const Base::Type& type) override;

private:
    const Base::Dictionary& values;
};

}  // namespace Zarel::Saving
