#pragma once

#include "base/Delegate.h"
#include "base/Variant.h"
#include "base/reflection/Forward.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Motor {
class Asset;
class CanvasImage;
class CanvasRawImage;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace Motor

namespace Zarel::Config {

/// The definition of one entry in a configuration file's lists, with its pictures, which load on demand. Main thread
/// only.
class Item : public std::enable_shared_from_this<Item> {
public:
    template <class T>
    using ResourceCallback = Base::Delegate<void(const std::shared_ptr<T>&)>;
    /// Takes a resource from the root of a template.
    template <class T>
    using ResourceExtractor = Base::Delegate<std::shared_ptr<T>(Motor::SceneObject&)>;

    static void Describe(Base::TypeBuilder<Item>& type);

    /// `defaultID` serves an entry that has no "id". With neither, raises `ArgumentError`.
    Item(const Base::Dictionary& dict, int sortOrder, std::string defaultID = {});
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    virtual ~Item() = default;

    std::string ID;
    std::string Name;
    std::string IconResource;  ///< The name of a template with `ItemResources`; may be empty.
    std::string Description;
    int SortOrder;
    int NumericID;

    virtual std::string ToString() const { return Name; }

    /// Null until it has been loaded.
    std::shared_ptr<Motor::Sprite> Icon() const;

    /// The callback, which may be empty, gets null if there is no icon.
    void LoadIcon(ResourceCallback<Motor::Sprite> callback);
    /// These show the icon, or none if there is no icon, and leave a target alone that is destroyed before it arrives.
    /// With `activate`, the target's object is then activated.
    void LoadIcon(Motor::SpriteRenderer& target, bool activate);
    void LoadIcon(Motor::CanvasImage& target, bool activate);
    /// The icon's texture.
    void LoadIcon(Motor::CanvasRawImage& target, bool activate);
    /// Over the image's own sprite, which comes back once the override is cleared. The object is left as it is.
    void LoadOverrideIcon(Motor::CanvasImage& target);
    void UnloadIcon() { UnloadResource(IconResource); }

    /// Loads the template once for all who ask, and keeps what the extractor takes from it, or without one the template
    /// itself. The callback gets null if that fails or is no T.
    template <class T>
    void LoadResource(const std::string& resourceName, ResourceExtractor<T> resourceExtractor,
                      ResourceCallback<T> callback, bool asynchronous) {
        const auto answer = [callback](const std::shared_ptr<Motor::Asset>& asset) {
            if (callback)
                callback(std::dynamic_pointer_cast<T>(asset));
        };
        using Untyped = ResourceExtractor<Motor::Asset>;
        LoadAsset(resourceName, resourceExtractor ? Untyped(resourceExtractor) : Untyped(), answer, asynchronous);
    }

    template <class T>
    std::shared_ptr<T> GetResource(std::string_view resourceScene) const {
        return std::dynamic_pointer_cast<T>(LoadedAsset(resourceScene));
    }

    /// A load that is under way then delivers null.
    void UnloadResource(std::string_view resourceScene);

private:
    struct ResourceInfo;

    void LoadAsset(const std::string& name, ResourceExtractor<Motor::Asset> extractor,
                   ResourceCallback<Motor::Asset> callback, bool asynchronous);
    std::shared_ptr<Motor::Asset> LoadedAsset(std::string_view name) const;

    std::map<std::string, std::shared_ptr<ResourceInfo>, std::less<>> resources;
};

}  // namespace Zarel::Config
