/*
 * Serves the built-in assets from a folder on disk, with files held in memory laid over it.
 * `Store` gives access to the one folder; `LoadNear` falls back on it after a file's own store.
 * The palette is read through the same store, so an added file can replace it if it comes before
 * the first colour is asked for.
 */
#include "engine/resources/Resources.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "base/io/Files.h"
#include "engine/core/Application.h"
#include "engine/resources/Json.h"

#include <fmt/format.h>

namespace Motor::Resources {
namespace {

class AssetFolder : public AssetStore {
public:
    std::optional<Base::Bytes> ReadFile(const std::string& path) const override {
        // Added files match by their exact path, before the path check and the disk.
        if (const auto added = Overlay.find(path); added != Overlay.end())
            return added->second;
        if (!Base::IsSafeRelativePath(path))
            return std::nullopt;
        const std::filesystem::path file = Application::Instance().Directories().Assets / path;
        return Base::FileExists(file) ? std::optional(Base::ReadFile(file)) : std::nullopt;
    }

    std::map<std::string, Base::Bytes> Overlay;
};

struct BuiltIn {
    // The store holds its templates and they hold the store; clearing the map breaks that circle.
    ~BuiltIn() { Folder->Close(); }

    // Must be owned by a `shared_ptr`, because templates call `shared_from_this` on their store.
    const std::shared_ptr<AssetFolder> Folder = std::make_shared<AssetFolder>();
};

struct Palette {
    Palette() {
        if (const auto file = Store().ReadFile("art/palette.json"))
            Colors = ParseJson(Base::AsText(*file));
    }

    Json Colors;
};

}  // namespace

AssetStore& Store() {
    return *Base::Services::Get<BuiltIn>().Folder;
}

std::shared_ptr<Asset> LoadNear(AssetStore& nearest, std::string_view name, const AssetKind& kind) {
    // Only a missing asset leads to the fallback; an error raised by the nearer store passes
    // through.
    const std::shared_ptr<Asset> asset = nearest.Load(name, kind);
    return asset ? asset : Store().Load(name, kind);
}

void RaiseMissing(std::string_view name, const AssetKind& kind) {
    throw Base::IOError(fmt::format("There is no asset \"{}\" ({})", name, fmt::join(kind.Extensions, ", ")));
}

std::optional<Color> PaletteColor(std::string_view name) {
    const Json& colors = Base::Services::Get<Palette>().Colors;
    // Without a palette file `Colors` is null, and `find` on null gives `end()`.
    const auto entry = colors.find(std::string(name));
    return entry != colors.end() && entry->is_string() ? Color::Parse(entry->get<std::string>()) : std::nullopt;
}

void AddFile(std::string path, std::string_view contents) {
    // An asset already loaded from this path stays as it is until it is unloaded.
    Base::Services::Get<BuiltIn>().Folder->Overlay.insert_or_assign(std::move(path), Base::ToBytes(contents));
}

}  // namespace Motor::Resources
