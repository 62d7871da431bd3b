/*
 * Applies a dictionary of optional keys to whichever canvas components the object has.
 * ApplyConfiguration wraps the dictionary in a Restyler, whose call reads one key into one field,
 * and passes that to a Restyle function for each kind of component. Text, layout and effects
 * change at once. A picture goes through URLLoader instead, and SetupImage finishes the work in
 * the callback, using ExtractSprite to reduce the loaded asset to a sprite. The callback can run
 * after ApplyConfiguration has returned, so it holds its own copies of what it needs.
 */
#include "ui/configurable/ConfigurableUIComponent.h"

#include "base/Reflection.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Shadow.h"
#include "engine/graphics/Renderer.h"
#include "engine/resources/Template.h"
#include "engine/scene/SceneObject.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "foundation/threading/ThreadingUtil.h"
#include "ui/configurable/IItemResources.h"
#include "ui/configurable/URLLoader.h"

namespace Zarel::Util {
namespace {

using Configurable = ConfigurableUIComponent;

/// Overwrites a field with its key's value, if the configuration has a usable one.
struct Restyler {
    /// Far beyond any screen, and small enough to add up safely.
    static constexpr double Largest = 1e6;

    const Base::Dictionary& Values;

    // The field's type picks the reader, and the field's own value is the fallback, so an absent
    // key writes back what was there. Numbers are read as double and checked against Largest
    // before the cast, because casting an out-of-range double to an integer is undefined. NaN
    // fails the comparison too and leaves the field alone. A whole-number field drops the
    // fraction: 12.7 becomes 12.
    template <class Field>
    void operator()(std::string_view key, Field& field) const {
        if constexpr (std::is_same_v<Field, std::string>)
            field = Configurable::GetString(Values, key, field);
        else if constexpr (std::is_same_v<Field, bool>)
            field = Configurable::GetBool(Values, key, field);
        else if constexpr (std::is_same_v<Field, Motor::Color>)
            field = Configurable::GetColor(Values, key, field);
        else if constexpr (std::is_enum_v<Field>)
            field = Configurable::GetEnum(Values, key, field);
        else if (const double number = Configurable::GetNumber(Values, key, field); std::abs(number) <= Largest)
            field = static_cast<Field>(number);
    }
};

void RestyleText(Motor::CanvasText& text, Restyler read) {
    read("Text", text.Text);
    read("TextColor", text.Color);
    read("TextSize", text.FontSize);
    // The clamp applies only to a size that the configuration names: 900 becomes 500 and -5
    // becomes 0. Without the key, a larger size set in the template stays as it is.
    if (read.Values.Contains("TextSize"))
        text.FontSize = std::clamp(text.FontSize, 0, Configurable::MaxTextSize);
    read("LineSpacing", text.LineSpacing);
    read("TextAlignment", text.Alignment);
    read("HorizontalOverflow", text.HorizontalOverflow);
    read("VerticalOverflow", text.VerticalOverflow);
}

void RestyleImage(const Motor::Ref<Motor::CanvasImage>& image, Restyler read) {
    read("ImageColor", image->Color);
    read("PreserveAspect", image->PreserveAspect);
    const std::string url = Configurable::GetString(read.Values, "ImageURL", {});
    if (url.empty())
        return;

    // The border is worked out now, from the sprite that is about to be replaced. The border keys
    // adjust an existing border and count for nothing if the present sprite has none; then it
    // stays unset, and a sprite made from a texture gets a default one.
    Configurable::Border border;
    if (image->Sprite && !image->Sprite->Border.Empty()) {
        border = image->Sprite->Border;
        read("ImageBorderLeft", border->Left);
        read("ImageBorderBottom", border->Bottom);
        read("ImageBorderRight", border->Right);
        read("ImageBorderTop", border->Top);
    }
    // By default the object is hidden until SetupImage activates it again. With "DeactivateImage"
    // set to false the old picture stays visible while the new one loads.
    if (Configurable::GetBool(read.Values, "DeactivateImage", true))
        image->Object().SetActive(false);
    const auto show = [image, border](const URLLoadResult& result) { Configurable::SetupImage(image, result, border); };
    ThreadingUtil::Instance().RunLater(URLLoader::Instance().PerformTask(url, show));
}

void RestyleLayout(Motor::LayoutElement& element, Restyler read) {
    read("IgnoreLayout", element.IgnoreLayout);
    // An element outside the layout has no use for sizes, so the remaining keys are not read. The
    // flag may come from the configuration or have been set before.
    if (element.IgnoreLayout)
        return;
    read("MinWidth", element.MinWidth);
    read("MinHeight", element.MinHeight);
    read("PreferredWidth", element.PreferredWidth);
    read("PreferredHeight", element.PreferredHeight);
    read("FlexibleWidth", element.FlexibleWidth);
    read("FlexibleHeight", element.FlexibleHeight);
}

void RestyleGroup(Motor::LayoutGroup& group, Restyler read) {
    read("ExpandWidth", group.ExpandWidth);
    read("ExpandHeight", group.ExpandHeight);
    read("Spacing", group.Spacing);
    read("LayoutChildAlignment", group.ChildAlignment);
    read("LeftPadding", group.LeftPadding);
    read("RightPadding", group.RightPadding);
    read("TopPadding", group.TopPadding);
    read("BottomPadding", group.BottomPadding);
}

/// The last effect of exactly that class. If there is none, only its colour key adds one.
template <class Effect>
void RestyleEffect(Motor::SceneObject& object, const std::string& prefix, Restyler read) {
    Motor::Shadow* effect = nullptr;
    // An outline is also found as a Shadow, so the exact class is compared; otherwise the "Shadow"
    // keys could restyle an outline. The loop runs on after a match, which makes the last one win.
    for (const auto& candidate : object.GetComponents<Motor::Shadow>())
        if (Motor::Shadow& shadow = *candidate; typeid(shadow) == typeid(Effect))
            effect = &shadow;
    if (!effect && read.Values.Contains(prefix + "Color"))
        effect = &object.AddComponent<Effect>();
    if (!effect)
        return;
    read(prefix + "Color", effect->EffectColor);
    read(prefix + "DistanceX", effect->EffectDistance.x);
    read(prefix + "DistanceY", effect->EffectDistance.y);
    read(prefix + "UseGraphicAlpha", effect->UseGraphicAlpha);
}

/// A graphic brings its rectangle only once it is active, which a prototype never is.
bool IsCanvasElement(const Motor::SceneObject& object) {
    return object.GetComponent<Motor::RectTransform>() || object.GetComponent<Motor::Graphic>();
}

}  // namespace

void ConfigurableUIComponent::Describe(Base::TypeBuilder<ConfigurableUIComponent>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

void ConfigurableUIComponent::ApplyConfiguration(const Base::DictionaryPtr& configuration) {
    if (!configuration)
        return;
    const Restyler read{*configuration};
    if (const auto text = GetComponent<Motor::CanvasText>())
        RestyleText(*text, read);
    // The image is touched only if one of these three keys is present. "DeactivateImage" or a
    // border key alone does nothing, as both matter only along with "ImageURL".
    if (const auto image = GetComponent<Motor::CanvasImage>();
        CanApplyConfig(image, *configuration, {"ImageColor", "PreserveAspect", "ImageURL"}))
        RestyleImage(image, read);
    if (const auto element = GetComponent<Motor::LayoutElement>())
        RestyleLayout(*element, read);
    if (const auto group = GetComponent<Motor::LayoutGroup>())
        RestyleGroup(*group, read);
    // Effects are considered only where the object already has some shadow or outline. One kind
    // can then bring in the other through its colour key, but an object with neither never gains
    // an effect here.
    if (GetComponent<Motor::Shadow>()) {
        RestyleEffect<Motor::Outline>(Object(), "Outline", read);
        RestyleEffect<Motor::Shadow>(Object(), "Shadow", read);
    }
}

std::string ConfigurableUIComponent::GetString(const Base::Dictionary& configuration, std::string_view key,
                                               std::string current) {
    return DictionaryExtensions::Get<std::string>(configuration, key, std::move(current));
}

double ConfigurableUIComponent::GetNumber(const Base::Dictionary& configuration, std::string_view key, double current) {
    return DictionaryExtensions::Get<double>(configuration, key, current);
}

bool ConfigurableUIComponent::GetBool(const Base::Dictionary& configuration, std::string_view key, bool current) {
    return DictionaryExtensions::Get<bool>(configuration, key, current);
}

Motor::Color ConfigurableUIComponent::GetColor(const Base::Dictionary& configuration, std::string_view key,
                                               Motor::Color current) {
    // The text is lowercased before parsing, so letter case does not matter, and text that does
    // not parse yields the current colour.
    return Motor::Color::Parse(Base::ToLowerAscii(GetString(configuration, key, {}))).value_or(current);
}

std::shared_ptr<Motor::Sprite> ConfigurableUIComponent::ExtractSprite(const std::shared_ptr<Motor::Asset>& loaded,
                                                                      Border border) {
    // Containers are unwrapped step by step: a template leads to its prototype, that to a
    // renderer's material, and the material to its main texture, which ends up here. Only a
    // texture gets the border; a finished sprite is returned with its own. A null at any step
    // fails every cast and comes out as null.
    if (const auto texture = std::dynamic_pointer_cast<Motor::Texture>(loaded); texture && !texture->IsTarget()) {
        auto sprite = Motor::Sprite::Create(texture);
        sprite->Border = border.value_or(Motor::SpriteBorder());
        return sprite;
    }
    if (const auto material = std::dynamic_pointer_cast<Motor::Material>(loaded))
        return ExtractSprite(material->MainTexture, border);
    if (const auto prefab = std::dynamic_pointer_cast<Motor::Template>(loaded))
        return ExtractSprite(prefab->Prototype(), border);
    return std::dynamic_pointer_cast<Motor::Sprite>(loaded);
}

std::shared_ptr<Motor::Sprite> ConfigurableUIComponent::ExtractSprite(const Motor::SceneObject& object, Border border) {
    // An item's icon takes precedence, even when it is null: the renderer is not tried as a
    // substitute.
    if (const auto item = object.GetComponentInChildren<IItemResources>())
        return item->Icon();
    const auto renderer = object.GetComponentInChildren<Motor::Renderer>();
    return renderer ? ExtractSprite(renderer->SharedMaterial(), border) : nullptr;
}

void ConfigurableUIComponent::SetupImage(const Motor::Ref<Motor::CanvasImage>& image,
                                         const std::shared_ptr<Motor::Asset>& result, Border border) {
    // The image may have been destroyed while its picture was loading.
    if (!image)
        return;
    Motor::SceneObject& object = image->Object();
    auto element = object.GetComponent<Motor::LayoutElement>();
    if (const auto prefab = std::dynamic_pointer_cast<Motor::Template>(result)) {
        // Any template costs the image its layout element, including one that is then shown as a
        // sprite. The element can still be found afterwards, only marked as doomed, which is why
        // the code below checks for that before reusing it.
        if (element)
            element->Destroy();
        if (IsCanvasElement(prefab->Prototype())) {
            prefab->Instantiate(object);
            // The image must stay active for its new child to show, so it is made transparent
            // rather than hidden. This overrides any "ImageColor" applied earlier.
            image->Color = Motor::Color::Clear;
            return object.SetActive(true);
        }
    }

    const auto sprite = ExtractSprite(result, border);
    // A failed load arrives as null and ends here, before the layout or the sprite is touched.
    if (!sprite)
        return;
    if (!element || element->Doomed())
        element = object.AddComponent<Motor::LayoutElement>();
    // A sprite of 64 by 32 gives minimum sizes of 64 and 32, replacing any the element had.
    element->MinWidth = sprite->Rect.Width;
    element->MinHeight = sprite->Rect.Height;
    image->Sprite = sprite;
    object.SetActive(true);
}

}  // namespace Zarel::Util
