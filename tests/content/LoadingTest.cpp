/*
 * Tests how asset bundles are found, loaded, shared and dropped, and how start-up gets from them
 * to the first scene. Bundles are written as archives into a temporary folder that stands in for
 * the application's assets, or are opened from memory and registered directly when the loader is
 * not the subject. Requests run as tasks whose answers collect in one list, with null for a
 * failure, so a test steps the world until the list has the expected length. A manifest has to be
 * shipped before the bundles it names are requested.
 */
#include "base/Reflection.h"
#include "base/io/Files.h"
#include "base/text/Text.h"
#include "content/PrefabLoader.h"
#include "content/RegisterTypes.h"
#include "content/bundles/AssetBundleBuildInfo.h"
#include "content/bundles/AssetBundleLoader.h"
#include "content/startup/LoadMainScreen.h"
#include "content/startup/SimpleSceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/Scene.h"
#include "foundation/RegisterTypes.h"
#include "foundation/threading/ThreadingUtil.h"
#include "platform/MoviePlayer.h"
#include "support/engine/Archive.h"
#include "support/engine/HttpServer.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

namespace Zarel::Util {
namespace {

using Motor::TextAsset;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::NotNull;
using Files = std::map<std::string, std::string>;
using BundlePtr = std::shared_ptr<Motor::Bundle>;

/// A world whose assets are those that the test ships.
class LoadingTest : public testing::Test {
protected:
    LoadingTest() {
        // The present directories are copied and put back with one entry changed, so the others
        // keep their values. This runs after the members are built, as it needs the path of the
        // temporary folder.
        Motor::AppDirectories directories = Motor::Application::Instance().Directories();
        directories.Assets = assets.Path();
        Motor::Application::Instance().SetDirectories(directories);
        RegisterTypes();
        Content::RegisterTypes();
    }

    void Ship(const std::string& name, const Files& files) {
        Base::WriteFileAtomically(assets / "Bundles" / name, Testing::Archive(files));
    }

    /// Ships a manifest, and with it those bundles, each holding its own name as the text "name".
    void ShipManifest(const std::vector<std::string>& names) {
        // The hash is made from the name and not from the archive's bytes, so it differs between
        // bundles without describing what they hold.
        const auto entry = [](const std::string& name) {
            return '"' + name + "\":\"" + Motor::ContentHash::Of(Base::AsBytes(name)).ToString() + '"';
        };
        // The count is used as the index and then raised, so the first call writes "Bundles0" and
        // leaves a count of 1. Further calls add manifests and replace none.
        Ship("Bundles" + std::to_string(build.BundleManifestCount++),
             {{"AssetBundleManifest.manifest", R"({"version":1,"bundles":{)" + Base::Join(names, ",", entry) + "}}"}});
        for (const std::string& name : names)
            Ship(name, {{"name.txt", name}});
    }

    // The returned task lets a test cancel the request. The callback adds to the list as each load
    // ends, so the order is that of completion.
    Base::Task Request(const std::string& name) {
        return ThreadingUtil::Instance().RunLater(AssetBundleLoader::LoadAssetBundle(
            name, "", [this](const BundlePtr& bundle) { answers.push_back(bundle); }));
    }

    // The count covers the answers since the test began, not those since the last wait.
    bool AwaitAnswers(std::size_t count) {
        return world.Await([&] { return answers.size() == count; });
    }

    // Goes past the loader and its manifests: the archive is opened from memory and joins the
    // search at once. The name "test" is what error messages call it.
    static BundlePtr Register(const Files& files) {
        const BundlePtr bundle = Motor::Bundle::Open(Testing::Archive(files), "test");
        PrefabLoader::AddAssetBundle(bundle);
        return bundle;
    }

    static std::string TextNamed(const std::string& name) {
        const auto asset = PrefabLoader::LoadObject<TextAsset>(name);
        return asset ? asset->Text : "none";
    }

    // Declared before world and so destroyed after it, which keeps the folder in place while the
    // world shuts down.
    Testing::TemporaryDirectory assets;
    Testing::World world;
    AssetBundleBuildInfo& build = AssetBundleBuildInfo::Instance();
    std::vector<BundlePtr> answers;
};

TEST_F(LoadingTest, AssetsComeFromTheFirstBundleThatHasThemAndElseFromTheResources) {
    Motor::Resources::AddFile("ui/coin.txt", "built in");
    const BundlePtr first = Register({{"coin.txt", "first"}});
    const BundlePtr second = Register({{"art/coin.txt", "second"}, {"Row.template", "{}"}});
    // A bundle with a scene lists that scene but takes no part in the search for assets. Its coin
    // is never found, even once the other two bundles are gone.
    Register({{"Level.scene", "{}"}, {"coin.txt", "with a scene"}});
    EXPECT_THAT(PrefabLoader::GetScenes(), ElementsAre("Level.scene"));
    EXPECT_THAT(PrefabLoader::GetPrefabs(), ElementsAre("Row.template"));

    for (const char* unsafe : {"../ui/coin", "/ui/coin"})
        EXPECT_EQ(TextNamed(unsafe), "none");
    EXPECT_EQ(world.TakeErrors().size(), 2u);

    // Bundles are matched by file name alone, so "ui/coin" finds both "coin.txt" and
    // "art/coin.txt", and the one registered first wins. The resources are asked last and hold the
    // full path.
    EXPECT_EQ(TextNamed("ui/coin"), "first");
    PrefabLoader::RemoveAssetBundle(first);
    EXPECT_EQ(TextNamed("ui/coin"), "second");
    PrefabLoader::RemoveAssetBundle(second);
    EXPECT_EQ(TextNamed("ui/coin"), "built in");
}

TEST_F(LoadingTest, ADamagedAssetIsLoggedAndTheSearchGoesOn) {
    Register({{"Intro.template", "{"}});
    // The first bundle's template is cut off after its opening brace, so the value "Menu" can only
    // come from this one.
    Register({{"Intro.template", R"({"SimpleSceneLoader": {"NameOfLevelToLoad": "Menu"}})"}});
    EXPECT_EQ(PrefabLoader::GetPrefabComponent<Ui::SimpleSceneLoader>("Intro")->NameOfLevelToLoad, "Menu");
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("\"Intro\" from bundle test"), HasSubstr("Intro.template")));
}

TEST_F(LoadingTest, RequestsForOneAssetShareOneLoad) {
    Register({{"coin.txt", "gold"}});
    std::vector<std::string> texts;
    for (const char* name : {"coin", "gem", "coin", "gem"})
        PrefabLoader::LoadObject<TextAsset>(
            name, [&](const auto& asset) { texts.push_back(asset ? asset->Text : "none"); }, true);
    // While the load of "coin" is under way, a direct call does not wait for it and gets null,
    // without logging an error.
    EXPECT_EQ(TextNamed("coin"), "none");

    world.StepFrames(2);
    // The requests alternated, but the answers come grouped by asset, because later requests join
    // the load already begun. The missing "gem" is likewise logged once for its two requests.
    EXPECT_THAT(texts, ElementsAre("gold", "gold", "none", "none"));
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("Unable to load a game object named \"gem\" from any asset bundle or resources."));
}

TEST_F(LoadingTest, TheVariantIsTheSmallestThatIsSharpOnThisScreen) {
    build.BundleScales = {2, 1, 1.333f, 1.5f};
    // The scale needed is the height over 768. That is 1 for 768, about 1.17 for 900 (next is
    // 1.333) and about 1.41 for 1080 (next is 1.5). For 2048 it is about 2.67, above the largest
    // scale listed, and the variant becomes "1000".
    for (const auto& [height, variant] : {std::pair(768, "100"), {900, "133_3"}, {1080, "150"}, {2048, "1000"}}) {
        Motor::Screen::Configure(1000, height);
        AssetBundleLoader::SetDesignResolution(768);
        EXPECT_EQ(AssetBundleLoader::GetScaleVariant(), variant);
    }
}

TEST_F(LoadingTest, ABundleIsLoadedOnceUntilTheLoaderIsReset) {
    ShipManifest({"manual/cards"});
    Request("manual/cards");
    Request("manual/cards");
    ASSERT_TRUE(AwaitAnswers(2));
    // The bundle is loaded by now, so the answer arrives within the call and needs no waiting.
    Request("manual/cards");
    EXPECT_THAT(answers, ElementsAre(NotNull(), answers[0], answers[0]));
    EXPECT_EQ(Motor::Bundle::AllLoaded().size(), 1u);
    EXPECT_EQ(TextNamed("name"), "manual/cards");

    AssetBundleLoader::Reset();
    // The test still holds the pointer, so the object exists, but its contents have been unloaded.
    EXPECT_FALSE(answers[0]->Loaded());
    EXPECT_FALSE(AssetBundleLoader::GetAssetBundle("manual/cards"));
    EXPECT_FALSE(AssetBundleLoader::GetAssetBundleHash("manual/cards").IsValid());
}

TEST_F(LoadingTest, AFailedLoadAnswersEverybodyAndIsTriedAgain) {
    ShipManifest({});
    // The manifest does not list "late", so this setting is the one place where the build
    // information names it.
    build.AssetBundleCompressionSettings["late"] = AssetBundleCompression::LZ4;
    Request("late");
    Request("late");
    ASSERT_TRUE(AwaitAnswers(2));
    // Two requests and one message: the second waited for the first one's load and shared its
    // failure.
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Failed to load asset bundle \"late\" from .../Bundles/late."));

    Ship("late", {{"a.txt", "a"}});
    // A failure is not remembered, so once the file is there the same name loads.
    Request("late");
    ASSERT_TRUE(AwaitAnswers(3));
    EXPECT_THAT(answers, ElementsAre(nullptr, nullptr, NotNull()));
}

TEST_F(LoadingTest, StoppedLoadsReleaseThoseWhoWaitForThem) {
    ShipManifest({"cards"});
    const Base::Task readingManifests = Request("cards");
    Request("cards");
    // The first request is reading the manifests and the second waits for it. Cancelling the
    // reader gives it no answer of its own, but the waiting one goes on, finds no manifest and
    // answers null.
    readingManifests.Cancel();
    ASSERT_TRUE(AwaitAnswers(1));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Trying to load asset bundle \"cards\" but no manifest was found."));

    const Base::Task loading = Request("cards");
    // Waits until the bundle itself is loading, so that the cancellation hits this stage and not
    // the reading of manifests again.
    ASSERT_TRUE(world.Await([] { return AssetBundleLoader::GetLoadingAssetBundle("cards") != nullptr; }));
    Request("cards");
    loading.Cancel();
    ASSERT_TRUE(AwaitAnswers(2));

    // Neither cancellation leaves anything behind that blocks a new request.
    Request("cards");
    ASSERT_TRUE(AwaitAnswers(3));
    EXPECT_THAT(answers, ElementsAre(nullptr, nullptr, NotNull()));
}

TEST_F(LoadingTest, ABundlesNameMayBeAWebAddressButNoPathOutsideTheFolder) {
    ShipManifest({});
    // From the "Bundles" folder this leads one level up, so the archive does exist. The three
    // refusals below are therefore due to the names and not to a missing file.
    Ship("../secret", {{"a.txt", "a"}});
    const std::string secret = assets / "secret";
    for (const std::string& name : {std::string("../secret"), secret, "file://" + secret})
        Request(name);
    ASSERT_TRUE(AwaitAnswers(3));
    EXPECT_EQ(world.TakeErrors().size(), 3u);

    Testing::HttpServer server;
    // The same bytes load when they come over HTTP. The two dots sit inside a name here and are
    // not a step to the parent folder.
    server.Serve("/a..b", {.Body = Base::ReadFile(secret)});
    Request(server.Url("/a..b"));
    ASSERT_TRUE(AwaitAnswers(4));
    EXPECT_THAT(answers, ElementsAre(nullptr, nullptr, nullptr, NotNull()));
}

/// What start-up has done, in order.
struct Steps : Platform::MoviePlayer {
    // The cast holds only once Steps has been placed as the movie player, so a test has to do that
    // before the start-up scene runs.
    static void Add(std::string step) { static_cast<Steps&>(Instance()).Taken.push_back(std::move(step)); }
    void PlayFullScreen(const std::string& name, Motor::Color) override { Add(name); }

    std::vector<std::string> Taken;
};

// Stands for the game's own start-up code. Scene files create it by name, hence the template
// audience, and its methods are reached as messages by the names given here.
struct GameStartup : Motor::Component {
    static void Describe(Base::TypeBuilder<GameStartup>& type) {
        type.Extends<Component>().Constructible(Base::Audience::Templates);
        type.Message("DoInitialization", &GameStartup::Initialize)
            .Message("WillLoadInitialScene", &GameStartup::Choose);
    }

    void Initialize() { Steps::Add("initialize"); }
    // Replaces the scene that the loader was set up with, so "Other" must give way to "Menu".
    void Choose(LoadMainScreen& loader) { loader.SceneName = "Menu"; }
};

TEST_F(LoadingTest, StartUpLoadsTheLocalBundlesAndShowsTheChosenSceneOnceTheDeviceIsKnown) {
    build.BundleManifestCount = 1;  // The first manifest is missing.
    // Of the two variants of "local/cards" just the one for this screen is loaded, and
    // "manual/extra" is left alone because start-up takes the local bundles.
    ShipManifest({"local/sounds", "local/cards.100", "local/cards.200", "manual/extra"});
    Base::TypeRegistry::Instance().Add<GameStartup>();
    // The second scene has start-up objects too. "initialize" is still expected once, so arriving
    // there must not run the initialization again.
    Motor::Resources::AddFile("scenes/Menu.scene",
                              R"({"children": {"Again": {"InitializationScript": {}, "GameStartup": {}}}})");
    Motor::Resources::AddFile("scenes/Launch.scene", R"({"children": {"Start": {
        "InitializationScript": {},
        "GameStartup": {},
        "LoadMainScreen": {"DesignResolution": 720, "SceneName": "Other", "MovieName": "intro"}
    }}})");
    const Steps& steps = Base::Services::Emplace<Platform::MoviePlayer, Steps>();
    int timesAsked = 0;
    // The device becomes known at the fifth question. The count of exactly 5 below shows that
    // start-up keeps asking until then and stops afterwards.
    LoadMainScreen::Hooks::Instance() = {.CacheDeviceUIDNow = [] { Steps::Add("identify"); },
                                         .LogAppLaunch = [] { Steps::Add("funnel"); },
                                         .IsDeviceUIDKnown = [&] { return ++timesAsked == 5; }};

    Motor::Scene::Instance().Load("Launch");
    ASSERT_TRUE(world.Await([&] { return world.Logged("Showing scene Menu"); }));

    EXPECT_EQ(timesAsked, 5);
    EXPECT_THAT(steps.Taken, ElementsAre("initialize", "identify", "funnel", "intro"));
    EXPECT_THAT(Motor::Bundle::AllLoaded(), ElementsAre(AssetBundleLoader::GetAssetBundle("local/cards", "100"),
                                                        AssetBundleLoader::GetAssetBundle("local/sounds")));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Unable to load manifest asset bundle from Bundles0"));
}

TEST_F(LoadingTest, WithoutBundlesOrAnAnswerTheLoadersOwnSceneFollowsAtOnce) {
    Motor::Resources::AddFile("scenes/Menu.scene", "{}");
    Motor::Resources::AddFile("scenes/Splash.scene", R"({"children": {"Timer": {
        "SimpleSceneLoader": {"NameOfLevelToLoad": "Menu", "SecondsToWaitAndroid": 2}
    }}})");
    const Steps& steps = Base::Services::Emplace<Platform::MoviePlayer, Steps>();
    // No manifest is shipped and no object answers the message about the first scene, so the name
    // set here stands.
    world.Add<LoadMainScreen>().SceneName = "Splash";
    world.StepFrames(2);
    EXPECT_EQ(Motor::Scene::Instance().Name(), "Splash");
    EXPECT_THAT(steps.Taken, testing::IsEmpty()) << "no movie is named";

    // The wait is 2 seconds. 1.9 seconds must not be enough, and another 0.2 takes the total to
    // 2.1 and past it.
    world.StepFor(1.9f);
    EXPECT_EQ(Motor::Scene::Instance().Name(), "Splash");
    world.StepFor(0.2f);
    EXPECT_EQ(Motor::Scene::Instance().Name(), "Menu");
}

}  // namespace
}  // namespace Zarel::Util
