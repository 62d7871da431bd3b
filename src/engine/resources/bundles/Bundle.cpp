/*
 * Keeps the unpacked files of zip archives in memory and finds them by full or shortened names.
 * `Open` unpacks an archive and puts the bundle on a shared list, which holds a reference of its
 * own, so a bundle lives on until `Unload` takes it out, even if the caller drops it. `FullName`
 * settles a loose name to a path without its extension, while `ReadFile` wants the exact path.
 */
#include "engine/resources/bundles/Bundle.h"

#include "base/Services.h"
#include "engine/resources/SceneFile.h"
#include "engine/resources/bundles/Zip.h"

#include <algorithm>

namespace Motor {
namespace {

struct LoadedBundles {
    ~LoadedBundles() {
        for (const auto& bundle : List)
            bundle->Close();
    }

    std::vector<std::shared_ptr<Bundle>> List;
};

// Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole path comes back.
std::string_view WithoutFolder(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string_view WithoutExtension(std::string_view path) {
    // The dot is sought only after the last slash: "v1.2/card.png" becomes "v1.2/card", and
    // "v1.2/card" stays whole.
    const std::size_t dot = WithoutFolder(path).rfind('.');
    return dot == path.npos ? path : path.substr(0, path.size() - WithoutFolder(path).size() + dot);
}

bool AnswersTo(std::string_view path, std::string_view name) {
    // A name without a folder is compared with the file's name alone, so "card" matches
    // "ui/card.png".
    const std::string_view compared = WithoutFolder(name) == name ? WithoutFolder(path) : path;
    return name == compared || name == WithoutExtension(compared);
}

}  // namespace

bool Bundle::HasSignature(Base::ByteView bytes) {
    return Base::AsText(bytes).starts_with("PK\x03\x04");
}

std::shared_ptr<Bundle> Bundle::Open(Base::ByteView archive, std::string name) {
    std::shared_ptr<Bundle> bundle(new Bundle);
    bundle->name = std::move(name);
    bundle->files = Unzip(archive);
    Base::Services::Get<LoadedBundles>().List.push_back(bundle);
    return bundle;
}

std::vector<std::shared_ptr<Bundle>> Bundle::AllLoaded() {
    return Base::Services::Get<LoadedBundles>().List;
}

std::vector<std::string> Bundle::PathsEndingIn(std::string_view ending) const {
    std::vector<std::string> paths;
    for (const auto& [path, contents] : files)
        if (path.ends_with(ending))
            paths.push_back(path);
    return paths;
}

std::vector<std::string> Bundle::AssetPaths() const {
    return PathsEndingIn({});
}

std::vector<std::string> Bundle::ScenePaths() const {
    return PathsEndingIn(SceneFile::Extensions[0]);
}

bool Bundle::Contains(std::string_view assetName) const {
    return std::ranges::any_of(files, [&](const auto& file) { return AnswersTo(file.first, assetName); });
}

std::shared_ptr<Template> Bundle::MainTemplate() {
    // A lone template is loaded whatever its name; with none or several, "main" is asked for.
    const std::vector<std::string> templates = PathsEndingIn(Template::Extensions[0]);
    return Load<Template>(templates.size() == 1 ? templates.front() : "main");
}

void Bundle::Unload(bool withAssets) {
    // The list may hold the last reference, so this one keeps the bundle alive until the call is
    // over.
    const auto keptForTheCall = shared_from_this();
    Close();
    if (withAssets)
        files.clear();
    if (auto* loaded = Base::Services::Find<LoadedBundles>())
        std::erase(loaded->List, keptForTheCall);
}

std::optional<Base::Bytes> Bundle::ReadFile(const std::string& path) const {
    const auto file = files.find(path);
    return file != files.end() ? std::optional(file->second) : std::nullopt;
}

std::string Bundle::FullName(std::string_view assetName, const AssetKind& kind) const {
    // An exact path wins over a loose match. After that the extensions count in their order, and
    // then the alphabetically first path: of "a/card.png" and "b/card.png", "card" finds the
    // first.
    for (const std::string_view extension : kind.Extensions)
        if (files.contains(std::string(assetName).append(extension)))
            return std::string(assetName);
    for (const std::string_view extension : kind.Extensions)
        for (const auto& [path, contents] : files)
            if (path.ends_with(extension) && AnswersTo(path, assetName))
                return std::string(WithoutExtension(path));
    return std::string(assetName);
}

}  // namespace Motor
