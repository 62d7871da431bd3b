#include "config/items/Item.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "config/items/ItemResources.h"
#include "content/PrefabLoader.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasRawImage.h"
#include "engine/core/Log.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "foundation/collections/DictionaryExtensions.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

std::string ReadID(const Base::Dictionary& dict, std::string defaultID) {
    std::string id = Dict::Get(dict, "id", std::move(defaultID));
    if (id.empty())
        throw Base::ArgumentError("ID is missing");
    return id;
}

/// What a target that shows that kind of thing takes of the icon.
template <class Shown>
std::shared_ptr<Shown> PartOf(const std::shared_ptr<Motor::Sprite>& icon) {
    if constexpr (std::is_same_v<Shown, Motor::Texture>)
        return icon ? icon->Texture() : nullptr;
    else
        return icon;
}

/// Sets what a component shows once the icon is in, unless the component has gone by then.
template <class Target, class Shown>
Item::ResourceCallback<Motor::Sprite> Showing(Target& target, bool activate, std::shared_ptr<Shown> Target::*shown) {
    return [target = Base::Ref<Target>(target), activate, shown](const std::shared_ptr<Motor::Sprite>& icon) {
        if (!target)
            return;
        (*target).*shown = PartOf<Shown>(icon);
        if (activate)
            target->Object().SetActive(true);
    };
}

}  // namespace

/// One named resource: loaded, or being loaded for those who wait.
struct Item::ResourceInfo {
    std::shared_ptr<Motor::Asset> LoadedResource;
    std::vector<ResourceCallback<Motor::Asset>> Callbacks;
    bool Loading = false;

    /// A callback may ask for the same resource again, so the list is taken out before anyone is answered.
    void Finish() {
        Loading = false;
        const std::vector<ResourceCallback<Motor::Asset>> waiting = std::exchange(Callbacks, {});
        const std::shared_ptr<Motor::Asset> resource = LoadedResource;
        for (const auto& callback : waiting)
            Motor::Log::Guard([&] { callback(resource); });
    }
};

void Item::Describe(Base::TypeBuilder<Item>& type) {
    type.For(Base::Audience::Console)
        .Field("ID", &Item::ID)
        .Field("Name", &Item::Name)
        .Field("IconResource", &Item::IconResource)
        .Field("Description", &Item::Description)
        .Field("SortOrder", &Item::SortOrder)
        .Field("NumericID", &Item::NumericID);
}

Item::Item(const Base::Dictionary& dict, int sortOrder, std::string defaultID)
    : ID(ReadID(dict, std::move(defaultID))), Name(Dict::Get<std::string>(dict, "name")),
      IconResource(Dict::Get<std::string>(dict, "icon")),
      Description(Dict::Get(dict, "description", "description not provided")), SortOrder(sortOrder),
      NumericID(Dict::Get<int>(dict, "numericID", sortOrder)) {}

std::shared_ptr<Motor::Sprite> Item::Icon() const {
    return GetResource<Motor::Sprite>(IconResource);
}

void Item::LoadIcon(ResourceCallback<Motor::Sprite> callback) {
    const ResourceExtractor<Motor::Sprite> extractor = [name = Name, id = ID](Motor::SceneObject& root) {
        const auto resources = root.GetComponent<ItemResources>();
        std::shared_ptr<Motor::Sprite> icon = resources ? resources->Icon() : nullptr;
        if (!icon)
            Motor::Log::Error("Item " + name + " (" + id + ") is missing its icon resource.");
        return icon;
    };
    LoadResource<Motor::Sprite>(IconResource, extractor, std::move(callback), true);
}

void Item::LoadIcon(Motor::SpriteRenderer& target, bool activate) {
    LoadIcon(Showing(target, activate, &Motor::SpriteRenderer::Sprite));
}

void Item::LoadIcon(Motor::CanvasImage& target, bool activate) {
    LoadIcon(Showing(target, activate, &Motor::CanvasImage::Sprite));
}

void Item::LoadIcon(Motor::CanvasRawImage& target, bool activate) {
    LoadIcon(Showing(target, activate, &Motor::CanvasRawImage::Texture));
}

void Item::LoadOverrideIcon(Motor::CanvasImage& target) {
    LoadIcon(Showing(target, false, &Motor::CanvasImage::OverrideSprite));
}

void Item::UnloadResource(std::string_view resourceScene) {
    const auto found = resources.find(resourceScene);
    if (found == resources.end())
        return;
    // A load under way finds its info forgotten and answers its callbacks with null. What was loaded is not handed back
    // to its asset store: the template it came from still holds it, so that would free nothing and only make the store
    // read a second copy for the next one who asks for it by name.
    found->second->Loading = false;
    resources.erase(found);
}

void Item::LoadAsset(const std::string& name, ResourceExtractor<Motor::Asset> extractor,
                     ResourceCallback<Motor::Asset> callback, bool asynchronous) {
    if (name.empty()) {
        if (callback)
            callback(nullptr);
        return;
    }
    std::shared_ptr<ResourceInfo>& slot = resources[name];
    if (!slot)
        slot = std::make_shared<ResourceInfo>();
    const std::shared_ptr<ResourceInfo> info = slot;
    if (callback)
        info->Callbacks.push_back(std::move(callback));
    if (info->LoadedResource) {
        info->Finish();
        return;
    }
    if (info->Loading)
        return;
    info->Loading = true;
    const auto arrived = [info, extractor](const std::shared_ptr<Motor::Template>& prefab) {
        if (prefab && info->Loading)
            Motor::Log::Guard([&] { info->LoadedResource = extractor ? extractor(prefab->Prototype()) : prefab; });
        info->Finish();
    };
    Util::PrefabLoader::Load(name, arrived, asynchronous);
}

std::shared_ptr<Motor::Asset> Item::LoadedAsset(std::string_view name) const {
    const auto found = resources.find(name);
    return found != resources.end() ? found->second->LoadedResource : nullptr;
}

}  // namespace Zarel::Config
