/*
 * Checks how a configuration dictionary becomes named values, global variables and item databases.
 * Nested keys are flattened into dotted names, numbers and formulas are published to the shared
 * evaluator variables, and the getters read a name with an optional context and a default.
 * Creating a file only reads it; loading it publishes its names and unloading removes them. The
 * tests also cover design console overrides, missing data, a subclass that replaces a database,
 * and the nesting limit.
 */
#include "config/ConfigurationFile.h"
#include "base/Limits.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/items/PromoCodeDatabase.h"
#include "config/store/StoreItemDatabase.h"
#include "foundation/constants/DefaultGameplayConfigurationConstants.h"
#include "script/EvaluatorVariables.h"
#include "script/ExpressionParser.h"
#include "support/config/Configuration.h"
#include "support/engine/World.h"

#include <gmock/gmock.h>

#include <limits>

namespace Zarel::Config {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Gives the overrides an instance to live in. Loading hands back the constants it was given.
struct Constants final : Util::DefaultGameplayConfigurationConstants {
    std::shared_ptr<IConstants> ResetToDefaults() override { return nullptr; }
    std::shared_ptr<IConstants> LoadFromInstance(std::shared_ptr<IConstants> loaded) override { return loaded; }
};

// Published values land in this one shared set, so names left by an earlier file would show up
// here.
Util::EvaluatorVariables& Globals() {
    return Util::EvaluatorVariables::Instance();
}

TEST(ConfigurationFileTest, FlattensAndPublishesItsValues) {
    Testing::World world;
    const auto file = Testing::UseConfiguration(R"({"revision": 7, "values": {
        "a": {"b": 2, "c": {"d": false}}, "x.y": 1, "z": 2, "price": "3 * 4", "flag": true, "greeting": "\"hi\"",
        "broken": "3 *", "list": [1], "double": "Level * 2", "Math": {"PI": 3}, "bad name": 5}})");
    EXPECT_EQ(file->Revision, 7);
    EXPECT_EQ(ConfigurationFile::Instance(), file);
    EXPECT_FALSE(file->DefinesValue("a"));
    EXPECT_TRUE(file->DefinesValue("a.b"));
    // A dot separates nested keys, so a key that contains one could be confused with "y" inside
    // "x". It is refused with an error and the other values are kept.
    EXPECT_FALSE(file->DefinesValue("x.y"));
    // The order is by character code, which puts the capital of "Math.PI" first. Names that could
    // not be published, such as "bad name" and "broken", are still defined in the file.
    EXPECT_THAT(file->EnumerateSortedVariables(), ElementsAre("Math.PI", "a.b", "a.c.d", "bad name", "broken", "double",
                                                              "flag", "greeting", "list", "price", "z"));

    EXPECT_EQ(Globals()["a.b"], 2);
    // Booleans are published as numbers, so false reads as 0.
    EXPECT_EQ(Globals()["a.c.d"], 0);
    EXPECT_EQ(Globals()["z"], 2);
    EXPECT_EQ(file->GetValue("price", nullptr, -1), 12);
    // The formula yields a number, not a string, so the string getter returns its raw text.
    // "greeting" holds a quoted literal inside the JSON string and comes back without its quotes.
    EXPECT_EQ(file->GetStringValue("price", nullptr, "none"), "3 * 4");
    EXPECT_TRUE(file->GetBoolValue("flag", nullptr, false));
    EXPECT_EQ(file->GetStringValue("greeting", nullptr, "none"), "hi");
    EXPECT_FALSE(Globals().HasVariable("greeting"));
    EXPECT_FALSE(Globals().HasVariable("broken"));
    // Text that does not parse gives the numeric getter nothing to evaluate, so the default comes
    // back, while the string getter still returns the text.
    EXPECT_EQ(file->GetValue("broken", nullptr, -1), -1);
    EXPECT_EQ(file->GetStringValue("broken", nullptr, "none"), "3 *");
    EXPECT_EQ(file->GetStringValue("z", nullptr, "none"), "none");
    // A list has no numeric value, yet its name is published, as NaN.
    EXPECT_TRUE(std::isnan(Globals()["list"]));

    // Formulas are evaluated at every read, in the reader's context.
    Util::EvaluatorVariables context;
    context.SetVariable("Level", 5);
    EXPECT_EQ(file->GetValue("double", &context, -1), 10);
    // Without a context "Level" is unknown and counts as 0, so the result is 0 * 2 = 0 and not the
    // default of -1.
    EXPECT_EQ(file->GetValue("double", nullptr, -1), 0);

    // A file that names a reserved variable or an invalid one still publishes the rest, every time it is installed.
    EXPECT_DOUBLE_EQ(Globals()["Math.PI"], std::numbers::pi);
    EXPECT_FALSE(Globals().HasVariable("bad name"));
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Invalid configuration file variable name: x.y",
                                                HasSubstr("Configuration value Math.PI is not published"),
                                                HasSubstr("Configuration value bad name is not published")));
    Testing::UseConfiguration(R"({"values": {"Math": {"PI": 3}, "z": 9}})");
    EXPECT_DOUBLE_EQ(Globals()["Math.PI"], std::numbers::pi);
    EXPECT_EQ(Globals()["z"], 9);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Configuration value Math.PI is not published")));
}

TEST(ConfigurationFileTest, InstallingAnotherFileRemovesTheNamesOfTheFirst) {
    Testing::World world;
    Testing::UseConfiguration(R"({"values": {"first": 1, "both": 1}})");
    // The formula must see the new value of "both": 2 + 1 = 3. The value left by the first file
    // would give 2.
    const auto second = Testing::UseConfiguration(R"({"values": {"both": 2, "second": "both + 1"}})");
    EXPECT_FALSE(Globals().HasVariable("first"));
    EXPECT_EQ(Globals()["both"], 2);
    EXPECT_EQ(second->GetValue("second", nullptr, 0), 3);
    EXPECT_EQ(second->GetValue("first", nullptr, -4), -4);
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The boolean follows
// the rounded number, so 0.5 is false and 0.6 is true. Values too large for an int stop at its
// maximum. NaN counts as 0 and false, not as a missing value, so the defaults are not used.
TEST(ConfigurationFileTest, RoundsWholeNumbersHalfToEven) {
    Testing::World world;
    const auto file = Testing::UseConfiguration(R"({"values": {"a": 2.5, "b": 3.5, "c": -2.5, "d": 0.5, "e": 0.6,
                                                               "f": 1.5, "huge": 1e12, "nan": "0 / 0"}})");
    struct Case {
        const char* Name;
        int Whole;
        bool Truth;
    };
    for (const auto& [name, whole, truth] :
         {Case{"a", 2, true}, Case{"b", 4, true}, Case{"c", -2, true}, Case{"d", 0, false}, Case{"e", 1, true},
          Case{"f", 2, true}, Case{"huge", std::numeric_limits<int>::max(), true}, Case{"nan", 0, false}}) {
        EXPECT_EQ(file->GetIntValue(name, nullptr, 99), whole) << name;
        EXPECT_EQ(file->GetBoolValue(name, nullptr, true), truth) << name;
    }
    EXPECT_EQ(file->GetIntValue("undefined", nullptr, 99), 99);
    EXPECT_TRUE(file->GetBoolValue("undefined", nullptr, true));
    EXPECT_FALSE(file->GetBoolValue("undefined", nullptr, false));
}

TEST(ConfigurationFileTest, OverridesReachTheGettersButNotFormulas) {
    Testing::World world;
    const auto file = Testing::UseConfiguration(R"({"values": {"x": 3}})");
    // With no constants installed the override is dropped with a log message, not an error.
    ConfigurationFile::SetDesignConsoleOverride("x", 7);
    EXPECT_THAT(world.TakeErrors(), testing::IsEmpty());
    EXPECT_TRUE(world.Logged("There are no gameplay constants to hold an override of x"));
    EXPECT_FALSE(ConfigurationFile::HasDesignConsoleOverride("x"));

    Util::GameplayConfigurationConstantsManager::SetInstance(std::make_shared<Constants>());
    ConfigurationFile::SetDesignConsoleOverride("x", 7);
    // An override also works for a name the file does not define. The whole-number getter rounds
    // it like any other value, 1.5 to 2.
    ConfigurationFile::SetDesignConsoleOverride("unset", 1.5);
    EXPECT_TRUE(ConfigurationFile::HasDesignConsoleOverride("x"));
    EXPECT_EQ(file->GetValue("x", nullptr, 0), 7);
    EXPECT_EQ(file->GetIntValue("unset", nullptr, 0), 2);
    // Formulas read the published value, so this is 3 + 1 = 4. With the override it would be 8.
    EXPECT_EQ(Util::ExpressionParser::ParseInfixToFunction<double>("x + 1", true)(), 4);
    ConfigurationFile::RemoveDesignConsoleOverride("x");
    EXPECT_FALSE(ConfigurationFile::HasDesignConsoleOverride("x"));
    EXPECT_EQ(file->GetValue("x", nullptr, 0), 3);
}

TEST(ConfigurationFileTest, AFileWithoutDataIsEmpty) {
    Testing::World world;
    // Even without a root the file gets all its databases, empty, so they can be used without null
    // checks.
    const auto file = ConfigurationFile::Create(nullptr);
    EXPECT_EQ(file->Revision, 0);
    EXPECT_EQ(file->RawValues, nullptr);
    for (const int count :
         {file->Inventory->Count(), file->Expirables->Count(), file->Store->Count(), file->UniversalCodes->Count()})
        EXPECT_EQ(count, 0);
    EXPECT_THAT(world.TakeErrors(),
                ElementsAre("No config file available for ConfigurationFile. Many things will not work correctly.",
                            "Invalid configuration file. No value data."));
    EXPECT_EQ(world.Messages(Motor::LogLevel::Warning).size(), 4u);

    // A revision that is not a number reads as 0, and values that are not a dictionary count as no
    // data. The first error above is absent because there is a root this time.
    const auto unversioned = ConfigurationFile::Create(Testing::DictionaryOf(R"({"revision": "new", "values": 3})"));
    EXPECT_EQ(unversioned->Revision, 0);
    EXPECT_THAT(world.TakeErrors(), ElementsAre("Invalid configuration file. No value data."));
    // Creating a file does not install it as the current instance.
    EXPECT_EQ(ConfigurationFile::Instance(), nullptr);
}

/// A game's own file, which reads one more section and keeps a shop of its own.
struct GameFile final : ConfigurationFile {
    struct Shop final : StoreItemDatabase {
        // Points into the file that owns the shop, so the shop must not be unloaded once that file
        // is gone. LoadStore sets it before handing the shop over.
        std::vector<std::string>* Unloads = nullptr;
        void Unload() override { Unloads->push_back("shop"); }
    };

    using ConfigurationFile::Load;

    std::string Motto;
    std::vector<std::string> Unloads;

protected:
    // Declaring this overload hides the base's Load without arguments, which the using declaration
    // brings back for the test.
    void Load(const Base::Dictionary& root) override {
        ConfigurationFile::Load(root);
        Motto = Util::DictionaryExtensions::Get<std::string>(root, "motto");
    }
    // The section passed in is ignored, so the bundle listed in the test's data is not read and
    // the count stays 0.
    std::shared_ptr<StoreItemDatabase> LoadStore(const Base::Dictionary&) override {
        auto shop = std::make_shared<Shop>();
        shop->Unloads = &Unloads;
        return shop;
    }
};

TEST(ConfigurationFileTest, AGameCanReadMoreAndReplaceADatabase) {
    Testing::World world;
    const auto file = ConfigurationFile::Create<GameFile>(Testing::DictionaryOf(R"({"values": {"v": 1}, "motto": "Hi",
        "store": [{"type": "bundle", "id": "x", "tags": "t", "price": "Ask"}]})"));
    EXPECT_EQ(file->Motto, "Hi");
    EXPECT_EQ(file->Store->Count(), 0);
    // The motto and store were read on creation; this call is what publishes "v".
    file->Load();
    EXPECT_TRUE(Globals().HasVariable("v"));
    file->Unload();
    EXPECT_FALSE(Globals().HasVariable("v"));
    EXPECT_THAT(file->Unloads, ElementsAre("shop"));
}

TEST(ConfigurationFileTest, RefusesValuesNestedBeyondTheLimit) {
    Testing::World world;
    // Readers stop at the limit themselves; a root made in code, such as one that holds itself, need not.
    const auto values = std::make_shared<Base::Dictionary>();
    // The dictionary holds itself, so following "self" would never end without a limit.
    values->Set("self", values);
    values->Set("kept", 1);
    const auto root = std::make_shared<Base::Dictionary>();
    root->Set("values", values);
    const auto file = ConfigurationFile::Create(root);
    // Breaks the reference cycle, which would otherwise keep the dictionary alive for good. The
    // names checked below were already flattened during creation.
    values->Remove("self");
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("Values nest deeper than 128")));
    EXPECT_TRUE(file->DefinesValue("kept"));
    std::string deepest;
    // The values dictionary is level 1, so a limit of 128 leaves room for 127 steps through
    // "self". "kept" is defined there, and one step further it is not.
    for (int depth = 1; depth < Base::MaxNestingDepth; ++depth)
        deepest += "self.";
    EXPECT_TRUE(file->DefinesValue(deepest + "kept"));
    EXPECT_FALSE(file->DefinesValue(deepest + "self.kept"));
}

}  // namespace
}  // namespace Zarel::Config
