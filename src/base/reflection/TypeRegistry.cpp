#include "base/reflection/TypeRegistry.h"

#include "base/Services.h"

namespace Base {

TypeRegistry& TypeRegistry::Instance() {
    return Services::Get<TypeRegistry>();
}

void TypeRegistry::Add(const Type& type) {
    const std::scoped_lock lock(mutex);
    if (!byName.TryAdd(type.Name, &type)) {
        if (byName.At(type.Name) != &type)
            throw ArgumentError("Two types are named " + type.Name + "; give one another name in its Describe");
        return;
    }
    if (!byShortName.TryAdd(std::string(type.ShortName()), &type))
        byShortName[type.ShortName()] = nullptr;
}

const Type* TypeRegistry::Find(std::string_view name) const {
    const std::scoped_lock lock(mutex);
    const Type* const* found = byName.Find(name);
    if (!found)
        found = byShortName.Find(name);
    return found ? *found : nullptr;
}

std::vector<const Type*> TypeRegistry::All() const {
    const std::scoped_lock lock(mutex);
    std::vector<const Type*> types;
    for (const auto& [name, type] : byName)
        types.push_back(type);
    return types;
}

}  // namespace Base
