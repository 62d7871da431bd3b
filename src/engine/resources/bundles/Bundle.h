#pragma once

#include "engine/resources/AssetStore.h"

namespace Motor {

class Template;

/// A zip archive of templates, scenes and assets (see docs/formats.md). From `Open` until `Unload` it stays in memory
/// and `Scene::Load` finds its scenes. An asset can be asked for with or without its folder and its extension.
class Bundle : public AssetStore {
public:
    static constexpr std::string_view Extension = ".bundle";

    /// Whether the bytes begin as a bundle does.
    static bool HasSignature(Base::ByteView bytes);

    /// Raises `FormatError` for an archive that is damaged, too large, or holds a path that leads outside it.
    static std::shared_ptr<Bundle> Open(Base::ByteView archive, std::string name);

    /// In the order they were opened.
    static std::vector<std::shared_ptr<Bundle>> AllLoaded();

    const std::string& Name() const { return name; }

    /// With their extensions, in alphabetical order.
    std::vector<std::string> AssetPaths() const;
    std::vector<std::string> ScenePaths() const;
    bool Contains(std::string_view assetName) const;

    /// The template named "main", or else the only one; otherwise null.
    std::shared_ptr<Template> MainTemplate();

    /// What was loaded from it stays good for those who hold it. With `withAssets`, its templates can no longer get at
    /// its other files.
    void Unload(bool withAssets);
    using AssetStore::Unload;
    bool Loaded() const { return !Closed(); }

    std::optional<Base::Bytes> ReadFile(const std::string& path) const override;

private:
    Bundle() = default;

    std::string FullName(std::string_view assetName, const AssetKind& kind) const override;
    std::vector<std::string> PathsEndingIn(std::string_view ending) const;

    std::string name;
    std::map<std::string, Base::Bytes> files;
};

}  // namespace Motor
