/*
 * Checks how JSON templates become objects: parsing, expanding includes with parameters and
 * overrides, resolving paths between objects, and instantiating, copying or loading the result as
 * a scene. Files are added to the resources, trees are built from text with `Build`, and `At`
 * reads the Specimen at a path. Mistakes in the JSON must end in an error that names the place,
 * and must leave the scene as it was.
 */
#include "base/Errors.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "support/engine/Specimen.h"
#include "support/engine/World.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>

namespace Motor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Specimen;

class TemplateTest : public testing::Test {
protected:
    static SceneObject& Build(std::string_view json) { return Template::Parse(json, "Root")->Instantiate(); }
    // Dereferences what it finds without a check, so the path must lead to an object with a
    // Specimen; "." is the root itself.
    static Specimen& At(SceneObject& root, std::string_view path) { return *root.Find(path)->GetComponent<Specimen>(); }

    Testing::World world{[] { Base::TypeRegistry::Instance().Add<Specimen>(); }};
    Scene& scene = Scene::Instance();
};

TEST_F(TemplateTest, SetsEveryKindOfFieldBeforeAnythingIsCreated) {
    Resources::AddFile("help/rules.txt", "Follow suit.");
    Resources::AddFile("art/palette.json", R"({"felt": "#00ff00"})");
    SceneObject& root = Build(R"({
        "tag": "table", "layer": 5, "position": [1, 2], "rotation": 90, "scale": 2,  // A comment.
        "Specimen": {"Edges": ["Right", "Top"], "Size": {"Y": 4}, "Tint": "felt 0.5", "Peer": "Pip",
                     "Objects": [".", null], "Notes": "help/rules", "Row": {"Specimen": {"Count": 3}}},
        "children": {"Pip#1": {"Specimen": {"Count": 7, "Enabled": false}}, "Pip#2": {"active": false}}})");

    EXPECT_EQ(root.Tag, "table");
    // The point is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (1, 2),
    // which gives (1, 4). The z of 1 stays, so a single number as scale leaves depth alone.
    EXPECT_TRUE(Approximately(root.GetTransform().TransformPoint({1, 0, 1}), Vector3(1, 4, 1)));
    const Specimen& specimen = At(root, ".");
    // The root sets no Count: the 7 is that of its peer, the first Pip, so the fields of both
    // objects were set before the root was created.
    EXPECT_EQ(specimen.CountAtCreate, 7);
    EXPECT_EQ(static_cast<int>(specimen.Edges), 6);
    // Naming only Y leaves X at the 1 it had.
    EXPECT_EQ(specimen.Size, Vector2(1, 4));
    EXPECT_EQ(specimen.Tint, Color(0, 1, 0, 0.5f));
    EXPECT_THAT(specimen.Objects, ElementsAre(&root, nullptr));
    EXPECT_EQ(specimen.Notes->Text, "Follow suit.");
    EXPECT_EQ(At(Instantiate(specimen.Row), ".").CountAtCreate, 3);
    // "Pip" finds the first of two children with that name, the one whose Specimen is disabled.
    // The "#1" and "#2" keep the JSON keys apart and are cut from the names.
    EXPECT_FALSE(specimen.Peer->Enabled());
    EXPECT_EQ(root.Child(1).Name, "Pip");
    EXPECT_EQ(root.Child(1).Layer(), 5);
    EXPECT_FALSE(root.Child(1).ActiveSelf());
}

TEST_F(TemplateTest, IncludesTakeParametersAndOverridesAndKeepTheirOwnRoot) {
    // "${count}" as the whole value still serves as a number, while inside a longer text it is put
    // in as characters.
    Resources::AddFile("ui/Badge.template", R"({
        "parameters": {"count": 1, "word": "new"},
        "Specimen": {"Count": "${count}", "Text": "${count} ${word}"},
        "children": {"Glow": {}, "Face": {"children": {"Label": {"Specimen": {"Peer": "/", "Count": 2}}}}}})");
    // A null takes an included child out, and a path such as "Face/Label" reaches a deeper one,
    // whose other fields stay as the badge set them.
    SceneObject& root = Build(R"({"children": {
        "Plain": {"include": "ui/Badge"},
        "Sale": {"include": "ui/Badge", "with": {"count": 9},
                 "children": {"Glow": null, "Face/Label": {"Specimen": {"Text": "Sale", "Objects": ["/Plain"]}}}}}})");

    EXPECT_EQ(At(root, "Plain").Text, "1 new");
    EXPECT_EQ(At(root, "Sale").Count, 9);
    EXPECT_TRUE(root.Find("Plain/Glow"));
    EXPECT_FALSE(root.Find("Sale/Glow"));
    const Specimen& label = At(root, "Sale/Face/Label");
    EXPECT_EQ(label.Count, 2);
    EXPECT_EQ(label.Text, "Sale");
    // "/" was written in the badge, so it means the badge's own root, Sale. "/Plain" was written
    // in the outer template and starts from the outer root.
    EXPECT_EQ(label.Peer, &At(root, "Sale"));
    EXPECT_THAT(label.Objects, ElementsAre(root.Find("Plain")));
}

TEST_F(TemplateTest, AnIncludeReadOnceForAllStillCostsItsSizeEachTime) {
    // Each level includes the one below twice: 1,024 copies of a leaf of 20 KB are more than a template may expand to.
    Resources::AddFile("fan/0.template", R"({"Specimen": {"Text": ")" + std::string(20'000, 'x') + R"("}})");
    // Level 1 includes fan/0 twice, level 2 includes fan/1 twice, and so on up to 2^10 leaves,
    // about 20 MB of text. The doubled braces are how fmt writes single ones.
    for (int level = 1; level <= 10; ++level)
        Resources::AddFile(
            fmt::format("fan/{}.template", level),
            fmt::format(R"({{"children": {{"A": {{"include": "fan/{0}"}}, "B": {{"include": "fan/{0}"}}}}}})",
                        level - 1));
    EXPECT_THAT([] { Resources::Require<Template>("fan/10"); },
                testing::ThrowsMessage<Base::FormatError>(HasSubstr("fan/0.template")));

    // A file is read afresh for each template that is not read with another.
    Resources::AddFile("fan/Leaf.template", R"({"Specimen": {"Count": 1}})");
    EXPECT_EQ(At(Build(R"({"include": "fan/Leaf"})"), ".").Count, 1);
    Resources::AddFile("fan/Leaf.template", R"({"Specimen": {"Count": 2}})");
    EXPECT_EQ(At(Build(R"({"include": "fan/Leaf"})"), ".").Count, 2);
}

/// Files in memory that tell how often each was read.
class CountingStore final : public AssetStore {
public:
    std::map<std::string, std::string> Files;
    mutable std::map<std::string, int> Reads;

    std::optional<Base::Bytes> ReadFile(const std::string& path) const override {
        // Counted before the lookup, so a request for an absent file counts too.
        ++Reads[path];
        const auto found = Files.find(path);
        return found == Files.end() ? std::nullopt : std::optional(Base::ToBytes(found->second));
    }
};

TEST_F(TemplateTest, AnIncludeIsReadOncePerTemplateReadOrInstantiated) {
    const auto store = std::make_shared<CountingStore>();
    store->Files["Leaf.template"] = R"({"Specimen": {"Count": 1}})";
    store->Files["Pair.template"] = R"({"children": {"A": {"include": "Leaf"}, "B": {"include": "Leaf"}}})";
    const std::string json = R"({"children": {"One": {"include": "Pair"}, "Two": {"include": "Pair"}}})";

    // Pair is named twice here and Leaf twice in each Pair, yet each file must be read once.
    const auto read = Template::Load({"Root", ".template", Base::ToBytes(json), *store});
    EXPECT_EQ(store->Reads["Leaf.template"], 1);
    EXPECT_EQ(store->Reads["Pair.template"], 1);
    SceneObject& made = read->Instantiate();
    EXPECT_EQ(At(made, "Two/B").Count, 1);
}

TEST_F(TemplateTest, ACopyPointsIntoItselfAndStillAtWhatLiesOutside) {
    SceneObject& outside = SceneObject::Create();
    SceneObject& original = Build(R"({"Specimen": {"Peer": "Child", "Objects": ["Child"]},
                                      "children": {"Child": {"position": [3, 0], "Specimen": {}}}})");
    // Lies outside the original, so the copy must go on pointing at this very object, which also
    // becomes the copy's parent.
    At(original, ".").Objects.emplace_back(outside);
    // Changed after the original was made: the copy must take the present value, and have it
    // before its own root is created, as the 4 in CountAtCreate shows.
    At(original, "Child").Count = 4;

    SceneObject& copy = Instantiate(original, outside);
    EXPECT_EQ(At(copy, ".").Peer, &At(copy, "Child"));
    EXPECT_EQ(At(copy, ".").CountAtCreate, 4);
    EXPECT_THAT(At(copy, ".").Objects, ElementsAre(copy.Find("Child"), &outside));
    EXPECT_EQ(copy.Find("Child")->GetTransform().LocalPosition().x, 3);
}

TEST_F(TemplateTest, APrototypeCanBeReadButNeverRuns) {
    const auto row = Template::Parse(R"({"Specimen": {"Count": 3}})");
    const Specimen& specimen = At(row->Prototype(), ".");
    world.Step();
    EXPECT_EQ(specimen.Count, 3);
    // Still -1, so creation has not run for the prototype, and the scene does not find it either.
    EXPECT_EQ(specimen.CountAtCreate, -1);
    EXPECT_FALSE(scene.FindComponent<Specimen>());
}

TEST_F(TemplateTest, AMistakeNamesFileObjectAndFieldAndLeavesNothingBehind) {
    Resources::AddFile("Loop.template", R"({"include": "Loop"})");
    // Pairs of a child's JSON and what the message must say after the word "field". 3000000000 is
    // past the 2147483647 that a 32-bit int can hold; ".." finds the root, but that has no
    // Specimen; "../.." leads above the root.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"Specimen": {"Count": 1.5}})", R"("Specimen.Count": expected a whole number)"},
        {R"({"Specimen": {"Count": 3000000000}})", R"("Specimen.Count")"},
        {R"({"Specimen": {"CountAtCreate": 1}})", R"("Specimen.CountAtCreate")"},
        {R"({"Specimen": {"Edges": "Middle"}})", R"("Specimen.Edges")"},
        {R"({"Specimen": {"Size": [1, 2, 3]}})", R"("Specimen.Size")"},
        {R"({"Specimen": {"Peer": ".."}})", R"("Specimen.Peer")"},
        {R"({"Specimen": {"Objects": ["../.."]}})", R"("Specimen.Objects": there is no object)"},
        {R"({"Specimen": {"Notes": "../assets/settings"}})", R"("Specimen.Notes": There is no asset)"},
        {R"({"Unheard": {}})", R"("Unheard")"},
        {R"({"TextAsset": {}})", R"("TextAsset")"},
        {R"({"layer": 32})", R"("layer")"},
        {R"({"postion": [1, 2]})", R"("postion")"},
        {R"({"include": "Missing"})", R"("include")"},
    };
    for (int number = 0; const auto& [child, complaint] : cases) {
        // A folder for each case gives each template a path of its own. The first message
        // contains: 0/Bad.template: object "Bad/Child", field "Specimen.Count": expected a whole
        // number.
        const std::string folder = std::to_string(number++);
        Resources::AddFile(folder + "/Bad.template", R"({"children": {"Child": )" + child + "}}");
        EXPECT_THAT([&] { Resources::Require<Template>(folder + "/Bad")->Instantiate(); },
                    testing::ThrowsMessage<Base::FormatError>(
                        HasSubstr(folder + R"(/Bad.template: object "Bad/Child", field )" + complaint)));
    }
    // Here the root itself is at fault: an endless include, a key given twice, a version that is
    // refused, a list instead of an object, and text cut short.
    for (const char* json : {R"({"include": "Loop"})", R"({"tag": "a", "tag": "b"})", R"({"version": 2})", "[]", "{"})
        EXPECT_THROW(Build(json), Base::FormatError) << json;
    EXPECT_THAT(scene.Roots(), testing::IsEmpty());
}

TEST_F(TemplateTest, ASceneLoadIsDeferredAndSparesSurvivors) {
    Resources::AddFile("scenes/Next.scene", R"({"children": {
        "A": {"Specimen": {"Peer": "/B"}}, "B": {"Specimen": {"Count": 2}}}})");
    const Ref<SceneObject> old = SceneObject::Create();
    const Ref<SceneObject> survivor = SceneObject::Create();
    survivor->SurviveSceneLoads();

    const auto load = scene.Load("Next");
    // Loading only makes a request: until a frame runs, nothing of the new scene is there and
    // nothing is logged.
    EXPECT_FALSE(load->IsDone() || scene.Find("A") || world.Logged("Showing scene"));
    world.StepFrames(2);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(old);
    EXPECT_THAT(scene.Roots(), ElementsAre(survivor, scene.Find("A"), scene.Find("B")));
    // A comes before B in the file but already sees B's Count of 2 when it is created, so the
    // fields of both were set first.
    EXPECT_EQ(At(*scene.Find("A"), ".").CountAtCreate, 2);
    EXPECT_THAT(world.Messages(), testing::Contains("Showing scene Next").Times(1));
}

TEST_F(TemplateTest, TheTemplatesASceneNamesAreReadAfterItsFirstFrameOneAFrame) {
    Resources::AddFile("rows/Good.template", R"({"Specimen": {"Count": 5}})");
    Resources::AddFile("rows/Broken.template", R"({"Specimen": )");
    Resources::AddFile("scenes/Named.scene", R"({"children": {
        "A": {"Specimen": {"Row": "rows/Good"}}, "B": {"Specimen": {"Row": "rows/Broken"}}}})");

    scene.Load("Named");
    // The broken row does not hold up the scene: the first step shows both objects and logs
    // nothing, and the fault is logged in the second.
    world.Step();
    ASSERT_TRUE(scene.Find("A") && scene.Find("B"));
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
    world.Step();
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("rows/Broken.template")));

    EXPECT_EQ(At(At(*scene.Find("A"), ".").Row->Instantiate(), ".").Count, 5);
    // The error logged earlier does not use up the fault; using the row throws and names the file
    // again.
    EXPECT_THAT([&] { At(*scene.Find("B"), ".").Row->Instantiate(); },
                testing::ThrowsMessage<Base::FormatError>(HasSubstr("rows/Broken.template: ")));
}

TEST_F(TemplateTest, AMissingOrBrokenSceneLeavesTheOldOne) {
    Resources::AddFile("scenes/Broken.scene", R"({"children": {"A": {"Unheard": {}}}})");
    const Ref<SceneObject> old = SceneObject::Create();
    // Missing has no file, and Broken names an unknown component. Each must log one error and
    // leave the old object in place.
    for (const char* name : {"Missing", "Broken"}) {
        scene.Load(name);
        world.Step();
        EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr(name)));
        EXPECT_THAT(scene.Roots(), ElementsAre(old));
    }
}

}  // namespace
}  // namespace Motor
