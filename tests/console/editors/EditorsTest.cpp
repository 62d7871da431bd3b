/*
 * Checks the editors that build their controls from the described fields of an object. The fixture
 * opens an item screen on a shared sample object; simple values are edited in place, while
 * collections and nested objects open further screens through buttons. Changes made there are
 * carried back to the owner, so tests compare the sample's own members as well as the titles
 * redrawn after going back. Two further types cover members defined by hand and a component
 * destroyed while its editors are open.
 */
#include "base/Reflection.h"
#include "console/editors/DesignConsoleEditorScreen.h"
#include "support/console/ConsoleFixture.h"
#include "ui/RegisterTypes.h"

#include <gmock/gmock.h>

#include <array>
#include <map>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;
using testing::HasSubstr;

enum class Mood { Calm, Cross };

void Describe(Base::TypeBuilder<Mood>& type) {
    type.Enumerators({"Calm", "Cross"});
}

struct Part {
    static void Describe(Base::TypeBuilder<Part>& type) {
        // Allows the console to make a new one, which Add Item on the Parts list relies on.
        type.Constructible(Base::Audience::Console);
        type.For(Base::Audience::Console).Field("Name", &Part::Name);
    }

    // The list editor puts this text on the element's button, as in "[0] part x", so it changes
    // with the name.
    std::string ToString() const { return "part " + Name; }

    std::string Name;
};

struct Sample {
    // A Mark applies to the field named just before it: Unit is held to 0 to 1 and Ranged to 0 to
    // 10. Moving a field between the two would shift the range to another member.
    static void Describe(Base::TypeBuilder<Sample>& type) {
        type.For(Base::Audience::Console)
            .Field("Name", &Sample::Name)
            .Field("ID", &Sample::ID)
            .Field("IconResource", &Sample::IconResource)
            .Field("Description", &Sample::Description)
            .Field("On", &Sample::On)
            .Field("Free", &Sample::Free)
            .Field("Unit", &Sample::Unit)
            .Mark(Base::ValueRange{0, 1})
            .Field("Plain", &Sample::Plain)
            .Field("Ranged", &Sample::Ranged)
            .Mark(Base::ValueRange{0, 10})
            .Field("Wide", &Sample::Wide)
            .Field("Feeling", &Sample::Feeling)
            .Field("Numbers", &Sample::Numbers)
            .Field("Fixed", &Sample::Fixed)
            .Field("Table", &Sample::Table)
            .Field("Shared", &Sample::Shared)
            .Field("Child", &Sample::Child)
            .Field("Parts", &Sample::Parts);
        // Described for another audience, so the editor must leave it out.
        type.For(Base::Audience::Templates).Field("Hidden", &Sample::Hidden);
    }

    std::string Name = "n", ID = "i", IconResource = "r", Description = "d";
    bool On = false;
    float Free = 0;
    float Unit = 0;
    int Plain = 0;
    int Ranged = 0;
    double Wide = 1.5;
    Mood Feeling = Mood::Cross;
    std::vector<int> Numbers{1, 2, 3};
    std::array<int, 3> Fixed{4, 5, 6};
    std::map<std::string, int> Table{{"a", 1}};
    // Held by pointer, so unlike the vector Numbers this list can also be null.
    Base::ListPtr Shared = std::make_shared<Base::List>(Base::List{Base::Variant(1)});
    // Starts null, to show what the nested editor says when there is no object.
    std::shared_ptr<Part> Child;
    std::vector<std::shared_ptr<Part>> Parts{std::make_shared<Part>(Part{"x"})};
    int Hidden = 0;
};

class Editors : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The sample must exist before the screen, as the reference is made from both the object and
    // its shared pointer. The Root screen underneath gives the item screen something to go back
    // to.
    Editors() : ConsoleFixture([] { Ui::RegisterTypes(); }) {
        sample = std::make_shared<Sample>();
        Open(std::make_shared<DesignConsoleScreen>("Root"))
            .PushScreen(std::make_shared<DesignConsoleConfigurationFileItemScreen>(
                "Sample", Base::Variant(Base::ObjectRef::To(*sample, sample))));
        world.Step();
    }

    // The index counts text fields in drawing order, which follows the field names and not their
    // declaration.
    void Type(const std::string& text, int index) {
        gui.Enter(text, index);
        world.StepFrames(2);
    }

    std::shared_ptr<Sample> sample;
};

TEST_F(Editors, AnObjectShowsItsFieldsByNameEachWithTheControlOfItsType) {
    // Sorted by name: Child comes first although it is declared near the end. Simple fields have
    // no button here.
    EXPECT_THAT(gui.Texts(Kind::Button),
                ElementsAre("Child", "Fixed (array of 3 items)", "Numbers (list of 3 items)", "Parts (list of 1 items)",
                            "Shared (list of 1 items)", "Table (dictionary of 1 items)", "Back", "Dismiss"));
    EXPECT_FALSE(gui.Shows("Hidden"));
    // An enum and a double get no input control; they are shown as text with the name of their
    // type.
    EXPECT_TRUE(gui.Shows("Feeling (" + Base::TypeOf<Mood>().Name + "): Cross"));
    EXPECT_TRUE(gui.Shows("Wide (" + Base::TypeOf<double>().Name + "): 1.5"));
    // Description, Free, IconResource, ID, Name, Plain, Unit, and the slider of Ranged.
    EXPECT_THAT(gui.Texts(Kind::TextField), ElementsAre("d", "0", "r", "i", "n", "0", "0"));

    // Index 1 is Free, which has no range and takes 2.5. The same text is refused by Unit at index
    // 6, where 0.5 is within 0 to 1.
    Type("2.5", 1);
    EXPECT_EQ(sample->Free, 2.5f);
    Type("2.5", 6);
    EXPECT_EQ(sample->Unit, 0) << "Outside its range";
    Type("0.5", 6);
    EXPECT_EQ(sample->Unit, 0.5f);
    Type("-5", 5);
    EXPECT_EQ(sample->Plain, -5);
    Type("renamed", 4);
    EXPECT_EQ(sample->Name, "renamed");
    // The integer slider drops the fraction, so 7.6 is stored as 7 and not 8.
    gui.Slide(7.6f);
    world.StepFrames(2);
    EXPECT_EQ(sample->Ranged, 7);
    Press("On");
    EXPECT_TRUE(sample->On);
}

TEST_F(Editors, ListsGrowShrinkAndVanishAndTheOwnerSeesEachChange) {
    Press("Numbers (list of 3 items)");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Sample->Numbers");
    Type("20", 1);
    EXPECT_THAT(sample->Numbers, ElementsAre(1, 20, 3));

    // The new element is a zero at the end, and the vector in the sample has grown before the
    // editor is left.
    Press("Add Item");
    EXPECT_THAT(sample->Numbers, ElementsAre(1, 20, 3, 0));
    EXPECT_EQ(gui.Texts(Kind::TextField).size(), 4u);
    EXPECT_FALSE(gui.Shows("Delete [0]"));
    // Delete buttons appear after this switch. Deleting [1] takes out the 20 and moves the later
    // elements down, so 1, 20, 3, 0 becomes 1, 3, 0.
    Press("Enable Item Deletion");
    Press("Delete [1]");
    EXPECT_THAT(sample->Numbers, ElementsAre(1, 3, 0));
    EXPECT_FALSE(gui.Shows("Delete [0]")) << "The rebuilt screen starts with deletion off";
    Press("Back");
    EXPECT_TRUE(gui.Shows("Numbers (list of 3 items)"));

    // A shared list can be set to none and made again.
    Press("Shared (list of 1 items)");
    // Null and empty are different states: this clears the pointer itself, and Create Empty List
    // later stores a list without elements.
    Press("Delete list (set to null)");
    EXPECT_TRUE(gui.Shows("List is null"));
    EXPECT_FALSE(sample->Shared);
    Press("Back");
    EXPECT_TRUE(gui.Shows("Shared (null list)"));
    Press("Shared (null list)");
    Press("Create Empty List");
    ASSERT_TRUE(sample->Shared);
    EXPECT_TRUE(sample->Shared->empty());
}

TEST_F(Editors, ArraysDictionariesAndNestedObjectsAreEditedInTheirOwnersPlace) {
    Press("Fixed (array of 3 items)");
    EXPECT_FALSE(gui.Shows("Add Item")) << "Its length is fixed";
    Type("9", 2);
    EXPECT_EQ(sample->Fixed[2], 9);
    Press("Back");

    Press("Table (dictionary of 1 items)");
    // Field 0 is the value stored under "a"; the last field, here 1, takes the key for a new
    // entry.
    Type("5", 0);
    EXPECT_EQ(sample->Table.at("a"), 5);
    // Adding a key that is already there must not overwrite its value: "a" keeps 5 and the size
    // stays 1.
    Type("a", 1);
    Press("Add Item");
    EXPECT_EQ(sample->Table.size(), 1u);
    EXPECT_THAT(gui.Texts(Kind::TextField), ElementsAre("5", "")) << "The known key is cleared";
    Type("b", 1);
    Press("Add Item");
    // A new key starts with the zero value of its type.
    EXPECT_EQ(sample->Table.at("b"), 0);
    Press("Back");
    EXPECT_TRUE(gui.Shows("Table (dictionary of 2 items)"));

    Press("Parts (list of 1 items)");
    Press("[0] part x");
    // The list holds shared pointers, so the nested editor changes the same object that the sample
    // holds, and its button reads "part y" after going back.
    Type("y", 0);
    EXPECT_EQ(sample->Parts[0]->Name, "y");
    Press("Back");
    EXPECT_TRUE(gui.Shows("[0] part y"));
    Press("Add Item");
    ASSERT_EQ(sample->Parts.size(), 2u);
    EXPECT_TRUE(sample->Parts[1]) << "A new object of a class that can be made";

    Press("Back");
    // There is no object to list fields of, so the screen shows its text for null.
    Press("Child");
    EXPECT_TRUE(gui.Shows(DesignConsoleConfigurationFileItemScreen::NullText));
}

/// Members made by hand, to see what the editors do with reading and writing.
class Counted : public DesignConsoleEditorScreen {
public:
    // Both callbacks of the first member keep references to the caller's variables, which
    // therefore have to stay alive while the screen is in use.
    Counted(Base::Variant& text, int& writes) : DesignConsoleEditorScreen("Counted") {
        AddField(
            "Text", Base::TypeOf<std::string>(), [&text] { return text; },
            [&text, &writes](const Base::Variant& value) {
                text = value;
                // Counting the calls also reveals a store that writes back an equal value, which
                // comparing the text alone would miss.
                ++writes;
            },
            NAN, NAN);
        // The empty setter makes this member read-only. Its collection can still be opened, while
        // the read-only string below is drawn as plain text.
        AddField(
            "Numbers", Base::TypeOf<std::vector<int>>(),
            [] {
                return Base::ToVariant(std::vector<int>{1, 2, 3});
            },
            {}, NAN, NAN);
        AddField(
            "Fixed text", Base::TypeOf<std::string>(), [] { return Base::Variant("shown"); }, {}, NAN, NAN);
    }
};

TEST_F(Editors, ViewingStoresNothingAndReadOnlyMembersAreShownAsText) {
    // The word null is ordinary text here and must survive being shown without turning into an
    // empty value.
    Base::Variant text("null");
    int writes = 0;
    Open().PushScreen(std::make_shared<Counted>(text, writes));
    // Several passes without input, as a control that stored what it displays would raise the
    // count here.
    world.StepFrames(5);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(text, Base::Variant("null"));
    EXPECT_TRUE(gui.Shows("Fixed text: shown"));
    EXPECT_TRUE(gui.Shows("Numbers (list of 3 items)")) << "A read-only collection still has its button";
    Type("typed", 0);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(text, Base::Variant("typed"));
}

/// A scene object's component, which can go while its editors are open.
class Tally final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Tally>& type) {
        type.Extends<Motor::Component>();
        type.For(Base::Audience::Console).Field("Counts", &Tally::Counts).Field("Title", &Tally::Title);
    }

    std::vector<int> Counts{1, 2};
    std::string Title = "t";
};

TEST_F(Editors, AnObjectThatGoesWhileItsEditorsAreOpenIsSaidToBeGoneAndNothingIsWrittenToIt) {
    // The fixture does not register this type, so it has to be added before its fields can be
    // edited.
    Base::TypeRegistry::Instance().Add<Tally>();
    Tally& tally = Motor::SceneObject::Create("Tally").AddComponent<Tally>();
    // The reference is made from the component alone, without a shared pointer, so the open
    // screens do not keep it alive.
    Open().PushScreen(
        std::make_shared<DesignConsoleConfigurationFileItemScreen>("Tally", Base::Variant(Base::ObjectRef::To(tally))));
    world.Step();
    Press("Counts (list of 2 items)");
    // The list editor is on top at this point, with the item screen of the destroyed component
    // below it.
    tally.Object().Destroy();
    world.StepFrames(2);
    // The list editor holds its own copy, which it still edits and rebuilds; what it stores has nowhere to go.
    Type("5", 0);
    // Editing continues on the copy: 1, 2 became 5, 2 and now gets a zero at the end.
    Press("Add Item");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Tally->Counts");
    EXPECT_THAT(gui.Texts(Kind::TextField), ElementsAre("5", "2", "0"));
    Press("Back");
    // At least one error must be there, since an empty list alone would satisfy Each. Every one
    // names the member whose value could not be stored.
    EXPECT_THAT(world.TakeErrors(), testing::AllOf(testing::Not(testing::IsEmpty()),
                                                   testing::Each(HasSubstr("could not store Tally->Counts"))));
    // The item screen has dropped its fields and shows the single message, but it keeps Back so
    // that it can be left.
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre(std::string(DesignConsoleConfigurationFileItemScreen::GoneText)));
    EXPECT_TRUE(gui.Shows("Back"));
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
