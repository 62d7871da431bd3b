#pragma once

#include "base/Reflection.h"
#include "engine/core/Color.h"
#include "engine/resources/Asset.h"
#include "engine/resources/templates/Blueprint.h"
#include "engine/scene/SceneObject.h"

namespace Motor {

/// Interprets the value of one setting by the type of the field it is for. A mistake raises `Base::Error` with the
/// reason alone; the caller knows where it was.
class ValueReader {
public:
    /// Paths start at `holder` and cannot leave the tree of `root`.
    ValueReader(const Blueprint::Setting& setting, SceneObject& holder, SceneObject& root, AssetStore& store)
        : setting(setting), holder(holder), root(root), store(store) {}

    void SetField(const Base::ObjectRef& object, std::string_view field, const Json& json) const;

private:
    Base::Variant Read(const Json& json, const Base::Type& type) const;
    Base::Variant ReadList(const Json& json, const Base::Type& type) const;
    Base::Variant ReadMap(const Json& json, const Base::Type& type) const;
    Base::Variant ReadStructure(const Json& json, const Base::Type& type) const;
    Base::Variant ReadPointer(const Json& json, const Base::Type& type) const;
    Base::Variant ReadOwnedObject(Json json, const Base::Type& declared) const;
    Base::Variant ReadAsset(std::string_view name, const Base::Type& type) const;
    Base::Variant ReadReference(std::string_view reference, const Base::Type& type) const;

    void SetFields(const Base::ObjectRef& object, const Json& json) const;
    SceneObject& FindObject(std::string_view path) const;

    const Blueprint::Setting& setting;
    SceneObject& holder;
    SceneObject& root;
    AssetStore& store;
};

/// A palette's or a plain name or hexadecimal digits, with an optional opacity: "brass", "#204060", "ink 0.5".
Color ReadColor(const Json& json);

/// The asset that a file of the store `nearest` names. Raises `IOError` if there is none.
std::shared_ptr<Asset> ReadAsset(std::string_view name, const AssetKind& kind, AssetStore& nearest);

template <class T>
std::shared_ptr<T> ReadAsset(const std::string& name, AssetStore& nearest) {
    return std::static_pointer_cast<T>(ReadAsset(name, AssetKind::Of<T>(), nearest));
}

/// The registered class of that name that templates may make. Raises `FormatError` unless it is a `base`.
const Base::Type& FindTemplateType(std::string_view name, const Base::Type& base);

}  // namespace Motor
