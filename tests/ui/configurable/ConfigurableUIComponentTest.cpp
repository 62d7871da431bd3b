/*
 * Applies JSON configurations to canvas elements and checks the texts, layouts, effects and
 * pictures that result. Pictures come from a local HTTP server, inline data, resources, bundles or
 * an item's icon. Downloads finish later, so those tests wait in the world until the image becomes
 * active or the loader calls back, while plain properties and inline pictures are checked right
 * after `Apply`.
 */
#include "ui/configurable/ConfigurableUIComponent.h"

#include "base/io/Base64.h"
#include "base/io/Files.h"
#include "content/WWWCache.h"
#include "engine/canvas/CanvasImage.h"
#include "engine/canvas/CanvasText.h"
#include "engine/canvas/LayoutGroup.h"
#include "engine/canvas/Shadow.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/bundles/Bundle.h"
#include "foundation/json/JSONObject.h"
#include "foundation/threading/ThreadingUtil.h"
#include "support/engine/Archive.h"
#include "support/engine/HttpServer.h"
#include "support/engine/World.h"
#include "ui/configurable/IItemResources.h"
#include "ui/configurable/URLLoader.h"

#include <gtest/gtest.h>

namespace Zarel::Util {
namespace {

using Testing::HttpServer;

class ConfigurableUIComponentTest : public testing::Test {
protected:
    // Reuses the component on a second call, so that successive configurations act on the same
    // element.
    static void Apply(const Motor::Component& element, const std::string& json) {
        element.Object().GetOrAddComponent<ConfigurableUIComponent>().ApplyConfiguration(
            JSONObject::Parse(json)->ToDictionary());
    }

    // Gives each call an image of its own. The border setting goes along to show what becomes of
    // it on a downloaded picture.
    Motor::CanvasImage& ImageFrom(const std::string& url) {
        auto& image = world.Add<Motor::CanvasImage>();
        Apply(image, R"({"ImageBorderLeft": 2, "ImageURL": ")" + url + "\"}");
        return image;
    }

    // Relies on an image being inactive while its picture is still on the way.
    bool Appears(const Motor::CanvasImage& image) {
        return world.Await([&] { return image.Object().ActiveSelf(); });
    }

    URLLoadResult Load(const std::string& url) {
        // Empty until the callback comes, which tells a load still under way from one that ended
        // with nothing. The closing `value_or` turns a load that never answered into an empty
        // result as well.
        std::optional<URLLoadResult> result;
        ThreadingUtil::Instance().RunLater(
            URLLoader::Instance().PerformTask(url, [&](const URLLoadResult& loaded) { result = loaded; }));
        EXPECT_TRUE(world.Await([&] { return result.has_value(); }));
        return result.value_or(nullptr);
    }

    Testing::World world;
    HttpServer server;
    const std::string png{Base::AsText(Motor::EncodePng(Motor::Bitmap({12, 8})))};
};

TEST_F(ConfigurableUIComponentTest, ChangesOnlyWhatIsNamedAndReadable) {
    auto& text = world.Add<Motor::CanvasText>();
    auto& group = text.Object().AddComponent<Motor::LayoutGroup>();
    auto& element = text.Object().AddComponent<Motor::LayoutElement>();
    // Fractions are cut off, so 20.9 becomes 20 and 3.7 becomes 3, and the case of the alignment's
    // name does not matter.
    Apply(text, R"({"Text": "Hi", "TextColor": "#FF0000", "TextAlignment": "middleCENTER", "TextSize": 20.9,
                    "ExpandWidth": false, "TopPadding": 3.7, "MinWidth": 5})");
    // The colour, alignment, size and padding here cannot be used, so the earlier values stay;
    // 1e30 is far beyond an `int`. `MinWidth` is readable but has no effect beside `IgnoreLayout`,
    // so it stays 5.
    Apply(text, R"({"TextColor": "reddish", "TextAlignment": "7", "TextSize": NaN, "TopPadding": 1e30,
                    "IgnoreLayout": true, "MinWidth": 9})");
    EXPECT_EQ(text.Text, "Hi");
    EXPECT_EQ(text.Color, Motor::Color::Red);
    EXPECT_EQ(text.Alignment, Motor::TextAnchor::MiddleCenter);
    EXPECT_EQ(text.FontSize, 20);
    EXPECT_TRUE(!group.ExpandWidth && group.ExpandHeight);
    EXPECT_EQ(group.TopPadding, 3);
    EXPECT_EQ(element.MinWidth, 5);

    // A readable size beyond the limit is lowered to it rather than ignored.
    Apply(text, R"({"TextSize": 90000})");
    EXPECT_EQ(text.FontSize, ConfigurableUIComponent::MaxTextSize);
}

TEST_F(ConfigurableUIComponentTest, AddsAnEffectOnlyBesideAnother) {
    auto& text = world.Add<Motor::CanvasText>();
    Apply(text, R"({"OutlineColor": "blue"})");
    EXPECT_FALSE(text.GetComponent<Motor::Shadow>());

    const auto& shadow = text.Object().AddComponent<Motor::Shadow>();
    // A distance alone does not bring an outline into being, even with a shadow present; naming
    // its colour does.
    Apply(text, R"({"OutlineDistanceX": 3})");
    EXPECT_FALSE(text.GetComponent<Motor::Outline>());
    Apply(text, R"({"OutlineColor": "blue", "ShadowDistanceY": 4})");
    EXPECT_EQ(text.GetComponent<Motor::Outline>()->EffectColor, Motor::Color::Blue);
    // Naming the Y distance leaves X at 1.
    EXPECT_EQ(shadow.EffectDistance, Motor::Vector2(1, 4));
}

TEST_F(ConfigurableUIComponentTest, TwoElementsShareOneDownloadAndItsTexture) {
    server.Serve("/gift", HttpServer::Ok(png));
    auto& first = ImageFrom(server.Url("/gift"));
    auto& second = ImageFrom(server.Url("/gift"));
    EXPECT_FALSE(first.Object().ActiveSelf());
    ASSERT_TRUE(Appears(first) && Appears(second));
    // The border of 2 that `ImageFrom` asked for is not put on this downloaded sprite.
    EXPECT_TRUE(first.Sprite->Border.Empty());
    EXPECT_EQ(second.GetComponent<Motor::LayoutElement>()->MinWidth, 12);
    // A third load of the same address is answered without another request.
    EXPECT_TRUE(Load(server.Url("/gift")));
    EXPECT_EQ(server.Requests().size(), 1u);

    // Held weakly to show that the texture outlives the first image and goes with the second, its
    // last user.
    const std::weak_ptr texture = first.Sprite->Texture();
    first.Object().Destroy();
    world.Step();
    EXPECT_FALSE(texture.expired());
    second.Object().Destroy();
    world.Step();
    EXPECT_TRUE(texture.expired());
}

TEST_F(ConfigurableUIComponentTest, AnInlineImageTakesOverTheBorder) {
    auto& image = world.Add<Motor::CanvasImage>();
    image.Sprite = Motor::Sprite::Create(Motor::Texture::CreateTarget(4, 4));
    image.Sprite->Border = {1, 1, 1, 1};
    Apply(image,
          R"({"ImageBorderTop": 3, "ImageURL": "data:image/png;base64,)" + Base::ToBase64(Base::AsBytes(png)) + "\"}");
    EXPECT_EQ(image.Sprite->Rect.Width, 12);
    // The top edge is the last of the four; the other three keep the 1 of the sprite that was
    // replaced.
    EXPECT_EQ(image.Sprite->Border, (Motor::SpriteBorder{1, 1, 1, 3}));
}

TEST_F(ConfigurableUIComponentTest, ShowsResourcesBundlesAndIcons) {
    Motor::Resources::AddFile("gifts/box.png", png);
    // Resources are named without their extension: "gifts/box" finds "gifts/box.png".
    const auto& named = ImageFrom("res://gifts/box");
    ASSERT_TRUE(Appears(named));
    EXPECT_EQ(named.Sprite->Rect.Height, 8);

    server.Serve("/ad", HttpServer::Ok(Base::AsText(Testing::Archive({{"main.template", R"({"CanvasText": {}})"}}))));
    const auto& bundled = ImageFrom(server.Url("/ad"));
    ASSERT_TRUE(Appears(bundled));
    EXPECT_TRUE(bundled.Object().Child(0).GetComponent<Motor::CanvasText>());
    // The bundle's template becomes a child, and the image itself turns clear so that it does not
    // cover it. The bundle is unloaded again once that is done.
    EXPECT_EQ(bundled.Color, Motor::Color::Clear);
    EXPECT_TRUE(Motor::Bundle::AllLoaded().empty());

    struct Item : Motor::Component, IItemResources {
        std::shared_ptr<Motor::Sprite> Icon() const override {
            return Motor::Resources::Load<Motor::Sprite>("gifts/box");
        }
    };
    const Item& item = world.Add<Item>();
    // Without any configuration the sprite comes from the item. Comparing pointers works because
    // loading one resource twice gives the same sprite.
    EXPECT_EQ(ConfigurableUIComponent::ExtractSprite(item, {}), item.Icon());
}

TEST_F(ConfigurableUIComponentTest, BadSourcesGiveNothingAndAreNotCached) {
    const auto file = world.DataDirectory() / "private.png";
    Base::WriteFileAtomically(file, png);
    server.Serve("/short", HttpServer::Ok("12345678"));
    server.Serve("/cut.png", HttpServer::Ok(png.substr(0, 30)));
    // The picture at the front is whole; the zeros behind it push the response past `MaxBytes`.
    server.Serve("/long.png", HttpServer::Ok(png + std::string(URLLoader::MaxBytes, '\0')));
    server.Serve("/wide.png", HttpServer::Ok(Base::AsText(Motor::EncodePng(Motor::Bitmap({5000, 1})))));
    server.Serve("/broken.bundle", HttpServer::Ok("no archive at all"));

    for (const std::string& url : {server.Url("/absent.png"), server.Url("/short"), server.Url("/cut.png"),
                                   server.Url("/long.png"), server.Url("/wide.png"), server.Url("/broken.bundle"),
                                   "file://" + file.string(), std::string("data:image/png;base64,!!!")}) {
        EXPECT_FALSE(Load(url)) << url;
        EXPECT_FALSE(Base::FileExists(WWWCache::UrlToCachePath(url))) << url;
    }
    // All the sources above fail quietly; the absolute path given as a resource below is the one
    // that reports an error.
    EXPECT_TRUE(world.TakeErrors().empty());

    EXPECT_FALSE(Load("res://" + (world.DataDirectory() / "private").string()));
    EXPECT_EQ(world.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace Zarel::Util
