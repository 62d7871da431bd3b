#pragma once

#include "engine/resources/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Motor {

struct Blueprint;

/// A tree of scene objects described in a file (see docs/formats.md), of which any number of copies can be made.
/// A component refers to one through a `std::shared_ptr<Template>` field.
class Template : public Asset {
public:
    static void Describe(Base::TypeBuilder<Template>& type);

    static constexpr std::string_view Extensions[] = {".template"};
    static std::shared_ptr<Template> Load(const AssetFile& file);

    /// From JSON text whose names refer to the built-in resources.
    static std::shared_ptr<Template> Parse(std::string_view json, std::string name = "Template");

    /// `store` is where the assets that it names are looked for first.
    Template(Blueprint blueprint, AssetStore& store);
    ~Template() override;

    /// Builds the tree under `parent`, with the template's values as its local ones. All fields are set before the
    /// first `OnCreate`. A mistake raises `FormatError`, naming file, object and field, and leaves nothing behind.
    SceneObject& Instantiate(const Ref<SceneObject>& parent = nullptr) const;

    /// A copy outside the scene that never becomes active, for reading what the template holds.
    SceneObject& Prototype();

    /// While one lives, templates loaded from files are read when first used, or by `ReadPutOff` after the frame is
    /// shown, whichever comes first: a scene's first frame need not wait for the screens that it only names. Main
    /// thread only.
    class PutOff {
    public:
        PutOff();
        ~PutOff();
        PutOff(const PutOff&) = delete;
        PutOff& operator=(const PutOff&) = delete;
    };

    /// Reads the template that was put off first, if one is still unread. A broken one is logged, and raises again
    /// when it is used.
    static void ReadPutOff();

protected:
    static Blueprint ReadBlueprint(const AssetFile& file);

private:
    /// A file kept until it is read.
    struct Unread {
        std::string Name;
        std::string Extension;
        Base::Bytes Contents;
    };

    Template(Unread file, AssetStore& store);
    const Blueprint& Read() const;

    mutable std::unique_ptr<const Blueprint> blueprint;
    mutable std::unique_ptr<const Unread> unread;
    std::shared_ptr<AssetStore> store;
    Ref<SceneObject> prototype;
};

/// `Template::Instantiate`, raising `NullError` if there is no template.
SceneObject& Instantiate(const std::shared_ptr<Template>& original, const Ref<SceneObject>& parent = nullptr);

/// Copies a tree with the fields that templates may set. References into the tree lead into the copy.
SceneObject& Instantiate(SceneObject& original, const Ref<SceneObject>& parent = nullptr);

}  // namespace Motor
