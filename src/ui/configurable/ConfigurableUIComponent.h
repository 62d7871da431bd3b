#pragma once

#include "base/Variant.h"
#include "base/text/Text.h"
#include "engine/core/Color.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Component.h"
#include "foundation/EnumUtil.h"

#include <algorithm>

namespace Motor {
class CanvasImage;
}

namespace Zarel::Util {

/// Restyles the canvas element on its object from a remote configuration: its text, image, layout and effects. Every
/// key is optional, and one that is absent or unreadable leaves things as they are. docs/formats.md lists them.
class ConfigurableUIComponent final : public Motor::Component {
public:
    using Border = std::optional<Motor::SpriteBorder>;

    static constexpr int MaxTextSize = 500;

    static void Describe(Base::TypeBuilder<ConfigurableUIComponent>& type);

    /// Null changes nothing. An image may arrive frames later; if it never does, an element hidden for it stays hidden.
    void ApplyConfiguration(const Base::DictionaryPtr& configuration);

    /// Whether the component exists and any of the keys is present.
    template <class T>
    static bool CanApplyConfig(const Motor::Ref<T>& component, const Base::Dictionary& configuration,
                               std::initializer_list<std::string_view> keys) {
        return component && std::ranges::any_of(keys, [&](auto key) { return configuration.Contains(key); });
    }

    static std::string GetString(const Base::Dictionary& configuration, std::string_view key, std::string current);
    static double GetNumber(const Base::Dictionary& configuration, std::string_view key, double current);
    static bool GetBool(const Base::Dictionary& configuration, std::string_view key, bool current);
    static Motor::Color GetColor(const Base::Dictionary& configuration, std::string_view key, Motor::Color current);

    /// By an enumerator's name, in any letter case.
    template <class Enum>
    static Enum GetEnum(const Base::Dictionary& configuration, std::string_view key, Enum current) {
        const std::string given = GetString(configuration, key, {});
        const auto isGiven = [&](const std::string& name) { return Base::EqualsIgnoreCase(name, given); };
        return std::ranges::any_of(EnumUtil::GetNames<Enum>(), isGiven) ? *EnumUtil::TryParse<Enum>(given, true)
                                                                        : current;
    }

    /// The picture in a sprite, texture, material or template, or null. `border` goes to a sprite made of a texture.
    static std::shared_ptr<Motor::Sprite> ExtractSprite(const std::shared_ptr<Motor::Asset>& loaded, Border border);
    /// An item's icon, or else the texture of the first renderer.
    static std::shared_ptr<Motor::Sprite> ExtractSprite(const Motor::SceneObject& object, Border border);
    static std::shared_ptr<Motor::Sprite> ExtractSprite(const Motor::Component& component, Border border) {
        return ExtractSprite(component.Object(), border);
    }

    /// Shows what was loaded: a template of canvas elements below the image, and anything else as its sprite.
    static void SetupImage(const Motor::Ref<Motor::CanvasImage>& image, const std::shared_ptr<Motor::Asset>& result,
                           Border border);
};

}  // namespace Zarel::Util
