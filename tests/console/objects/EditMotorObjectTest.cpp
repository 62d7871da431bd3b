/*
 * Checks the console's object editors against a made-up component whose members cover the kinds
 * the editor treats differently. A test opens an editor on a live object, types or presses through
 * the scripted GUI, then compares the object's own fields with what is drawn. Member editors open
 * further screens for enumerations and sprites, stacked above the first, and these write back to
 * the same object. Several tests destroy that object while screens still refer to it. A frame must
 * be stepped after changing the object directly, before the drawn text is read again.
 */
#include "console/browser/DesignConsoleSceneBrowser.h"
#include "console/objects/DesignConsoleEditMotorObjectScreen.h"
#include "console/objects/DesignConsoleEditSpriteScreen.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/Texture.h"
#include "support/console/ConsoleFixture.h"

#include <gmock/gmock.h>

namespace Zarel::Util::DesignConsole {
namespace {

using Kind = Testing::ScriptedGui::Kind;
using testing::ElementsAre;
using testing::HasSubstr;

// Three names are few enough for a row of buttons in the editor itself, while the four of the next
// enumeration call for a screen of their own.
enum class Mode { Off, Slow, Fast };
enum class Suit { Clubs, Diamonds, Spades, Hearts };
// Values are single bits, so two can be combined into a number that has no name: Left and Right
// together make 3.
enum class Side : int { Left = 1, Right = 2, Top = 4 };

void Describe(Base::TypeBuilder<Mode>& type) {
    type.Enumerators({"Off", "Slow", "Fast"});
}
void Describe(Base::TypeBuilder<Suit>& type) {
    type.Enumerators({"Clubs", "Diamonds", "Spades", "Hearts"});
}
void Describe(Base::TypeBuilder<Side>& type) {
    // The values 1, 2 and 4 do not follow from position, so each name is given with its value.
    type.Enumerator("Left", Side::Left).Enumerator("Right", Side::Right).Enumerator("Top", Side::Top);
}

/// One member of each kind that the editor tells apart.
class Gadget final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<Gadget>& type) {
        type.Extends<Motor::Component>();
        // Described for the console audience. The same throwing getter is registered twice, as
        // "Broken" without a setter and as "Broken2" with one, so a failed read is tried for both
        // a read-only and an editable property.
        type.For(Base::Audience::Console)
            .Property("Total", &Gadget::Total)
            .Field("Lit", &Gadget::Lit)
            .Field("Label", &Gadget::Label)
            .Field("Count", &Gadget::Count)
            .Field("Speed", &Gadget::Speed)
            .Field("Small", &Gadget::Small)
            .Field("Mode", &Gadget::Mode)
            .Field("Suit", &Gadget::Suit)
            .Field("Side", &Gadget::Side)
            .Field("Picture", &Gadget::Picture)
            .Field("Secret", &Gadget::Secret)
            .Property("Broken", &Gadget::Broken)
            .Property("Broken2", &Gadget::Broken, &Gadget::SetBroken);
    }

    // Derived from Count, so the initial 12 is shown as "Total=24".
    int Total() const { return Count * 2; }
    int Broken() const { throw Base::InvalidOperationError("cannot be read"); }
    void SetBroken(int) {}

    bool Lit = false;
    // The word itself, not a missing value: the editor must not mistake it for none.
    std::string Label = "null";
    int Count = 12;
    // Has no exact binary form, so writing the displayed "1.1" back carelessly could change it.
    // The tests compare for exact equality.
    float Speed = 1.1f;
    // Holds at most 255, which makes 300 a number that parses but does not fit.
    std::uint8_t Small = 7;
    ::Zarel::Util::DesignConsole::Mode Mode = Mode::Slow;
    ::Zarel::Util::DesignConsole::Suit Suit = Suit::Clubs;
    ::Zarel::Util::DesignConsole::Side Side = static_cast<::Zarel::Util::DesignConsole::Side>(3);
    std::shared_ptr<Motor::Sprite> Picture;
    // OpenGadget passes this name in the list of members to hide.
    int Secret = 0;
};

class EditMotorObject : public testing::Test, protected Testing::ConsoleFixture {
protected:
    // The registration is handed to the base fixture as a callback; the editor finds Gadget's
    // members through the type registry.
    EditMotorObject() : ConsoleFixture([] { Base::TypeRegistry::Instance().Add<Gadget>(); }) {}

    /// The editor of a new gadget, as the scene browser opens it.
    Gadget& OpenGadget() {
        // The component belongs to its scene object, so the returned reference must not be used
        // once a test has destroyed that object.
        Gadget& gadget = Motor::SceneObject::Create("Thing").AddComponent<Gadget>();
        Open(std::make_shared<DesignConsoleScreen>("Root"))
            .PushScreen(std::make_shared<DesignConsoleEditMotorObjectScreen>(Base::ObjectRef::To(gadget), "Thing",
                                                                             std::vector<std::string>{"Secret"}));
        // The pushed editor has to be drawn once before its widgets can be read or pressed.
        world.Step();
        return gadget;
    }

    std::vector<std::string> Labels() const { return gui.Texts(Kind::Label); }
    // The field number counts text fields in drawing order from 0. The frames afterwards let the
    // editor take up the entry and draw the result.
    void Type(const std::string& text, int field = 0) {
        gui.Enter(text, field);
        world.StepFrames(2);
    }
    /// The fields in the order drawn: Label, Count, Speed, Small, then Broken2.
    static constexpr int LabelField = 0, CountField = 1, SpeedField = 2, SmallField = 3;
};

TEST_F(EditMotorObject, FieldsComeBeforePropertiesAndEachMemberGetsTheEditorOfItsType) {
    OpenGadget();
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Thing");
    EXPECT_THAT(gui.Texts(Kind::TextField), ElementsAre("null", "12", "1.1", "7"));
    EXPECT_THAT(gui.Texts(Kind::Toggle), testing::Contains("Lit"));
    // A read-only property is name=value; the hidden member is never shown; a member that fails says so alone.
    const auto labels = Labels();
    EXPECT_THAT(labels, testing::Contains("Total=24"));
    EXPECT_THAT(labels, testing::IsSupersetOf({"Broken=cannot be read", "Broken2=cannot be read"}));
    EXPECT_FALSE(gui.Shows("Secret"));
    const auto total = std::ranges::find(labels, "Total=24");
    const auto broken = std::ranges::find(labels, "Broken=cannot be read");
    EXPECT_THAT(gui.Texts(Kind::Button), testing::Contains("Picture : (null)"));
    // Both iterators point into the one copy in labels, so comparing them compares drawing order.
    EXPECT_LT(total, broken);
}

TEST_F(EditMotorObject, OnlyAnEditIsStoredAndTextThatDoesNotConvertIsLoggedOnce) {
    Gadget& gadget = OpenGadget();
    // Shown over many passes, a text "null" stays a text and the float keeps every digit.
    world.StepFrames(3);
    // Drawing alone must not write back: the text stays "null" and the float stays bit for bit
    // what it was.
    EXPECT_EQ(gadget.Label, "null");
    EXPECT_EQ(gadget.Speed, 1.1f);

    // The leading 12 is not accepted as a partial number. Exactly one error is expected although
    // Type steps two frames, so the same bad text must not be logged again on each pass.
    Type("12a", CountField);
    EXPECT_EQ(gadget.Count, 12);
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("12a")));
    Type("-5", CountField);
    EXPECT_EQ(gadget.Count, -5);
    Type("2.5", SpeedField);
    EXPECT_EQ(gadget.Speed, 2.5f);
    // Refused as a whole rather than wrapped, which would have stored 300 - 256 = 44.
    Type("300", SmallField);
    EXPECT_EQ(gadget.Small, 7);
    // Just one error again: the one for "12a" was taken out by the earlier call.
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("300")));
    Type("nothing", LabelField);
    EXPECT_EQ(gadget.Label, "nothing");
    // Text cannot be none here: "null" is the text.
    Type("null", LabelField);
    EXPECT_EQ(gadget.Label, "null");
    Press("Lit");
    EXPECT_TRUE(gadget.Lit);
}

TEST_F(EditMotorObject, EnumerationsUseOneRowBelowFourNamesAndAScreenFromFour) {
    Gadget& gadget = OpenGadget();
    // Three names and the combination of two flags, which has no name: four cells, the last selected.
    const auto buttons = gui.Texts(Kind::Button);
    // Side starts at 3, so besides its three names the row gets a cell "3" for the current value.
    EXPECT_THAT(buttons, testing::IsSupersetOf({"Off", "Slow", "Fast", "Left", "Right", "Top", "3"}));
    Press("Fast");
    EXPECT_EQ(gadget.Mode, Mode::Fast);
    // Picking a name replaces the value. Adding the flag to the old one would give 3 + 4 = 7.
    Press("Top");
    EXPECT_EQ(gadget.Side, Side::Top);

    Press("Suit=Clubs");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Edit Suit");
    Press("Hearts");
    EXPECT_EQ(gadget.Suit, Suit::Hearts);
    Press("Back");
    // The editor below reads the member afresh, so the new name shows on the button that opened
    // the grid.
    EXPECT_TRUE(gui.Shows("Suit=Hearts"));
}

TEST_F(EditMotorObject, ASpriteIsShownPickedAndSetToNone) {
    Gadget& gadget = OpenGadget();
    const auto card = Motor::Sprite::Create(Motor::Texture::CreateTarget(200, 100, "card_back"));
    const auto big = Motor::Sprite::Create(Motor::Texture::CreateTarget(10, 10, "big_card"));
    // Never picked: it is there to show that the filter tells upper from lower case.
    const auto front = Motor::Sprite::Create(Motor::Texture::CreateTarget(10, 10, "Card_front"));
    gadget.Picture = card;
    // The member was set from outside the GUI, so a pass is needed before its button carries the
    // new name.
    world.Step();
    Press("Picture : card_back");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Edit Picture");
    EXPECT_THAT(gui.Texts(Kind::Image), ElementsAre("card_back"));

    Press("View/Edit Sprite Values");
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Edit card_back");
    EXPECT_TRUE(gui.Shows("Packed=False"));
    Press("Back");

    Press("Pick New Sprite");
    EXPECT_TRUE(gui.Shows("Original Sprite"));
    gui.Enter("card");
    world.StepFrames(2);
    // The filter matches anywhere in a name and heeds case: "card" keeps big_card but drops
    // Card_front.
    EXPECT_THAT(gui.Texts(Kind::Image), ElementsAre("card_back", "big_card"));
    EXPECT_TRUE(gui.Shows("big_card: 10x10"));
    Press("Choose big_card");
    EXPECT_EQ(gadget.Picture, big);
    // Choosing also closes the picker, so the single image is the one on the "Edit Picture"
    // screen.
    EXPECT_THAT(gui.Texts(Kind::Image), ElementsAre("big_card"));

    Press("Pick New Sprite");
    Press("Set to null");
    EXPECT_EQ(gadget.Picture, nullptr);
    EXPECT_TRUE(gui.Texts(Kind::Image).empty());
    // Without a sprite there are no values to open, and a line says so for as long as it lasts.
    Press("View/Edit Sprite Values");
    // One more pass, to show that the line stays and is not just a message for the moment of the
    // press.
    world.Step();
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Edit Picture");
    EXPECT_TRUE(gui.Shows(DesignConsoleEditSpriteScreen::NoSpriteText));
    EXPECT_TRUE(world.TakeErrors().empty());
    Press("Back");
    EXPECT_TRUE(gui.Shows("Picture : (null)"));
}

TEST_F(EditMotorObject, APictureKeepsItsProportionsInItsBox) {
    const auto wide = Motor::Sprite::Create(Motor::Texture::CreateTarget(200, 100, "wide"));
    const auto screen = std::make_shared<DesignConsoleScreen>("Pictures");
    // A screen that only draws pictures, so the sizes found below come from these three calls
    // alone.
    class Pictures : public DesignConsoleScreen {
    public:
        explicit Pictures(std::shared_ptr<Motor::Sprite> sprite) : sprite(std::move(sprite)) {}
        void OnGUI(DesignConsoleDisplayer&) override {
            // Width is the tighter limit: 50/200 = 0.25, so 200x100 becomes 50x25.
            DesignConsoleEditSpriteScreen::DrawProportionalSpriteInRect(sprite.get(), 50, 50, true);
            // Height is the tighter limit: 100/100 = 1, so the picture stays 200x100 and leaves
            // half the width unused.
            DesignConsoleEditSpriteScreen::DrawProportionalSpriteInRect(sprite.get(), 400, 100, false);
            // Without a sprite no image is drawn, which is why two sizes are expected from three
            // calls.
            DesignConsoleEditSpriteScreen::DrawProportionalSpriteInRect(nullptr, 50, 50, true);
        }
        std::shared_ptr<Motor::Sprite> sprite;
    };
    Open(std::make_shared<Pictures>(wide));
    world.Step();
    std::vector<std::pair<float, float>> sizes;
    for (const auto& widget : gui.Widgets())
        if (widget.Kind == Kind::Image)
            sizes.emplace_back(widget.Style.Width, widget.Style.Height);
    EXPECT_THAT(sizes, ElementsAre(std::pair(50.0f, 25.0f), std::pair(200.0f, 100.0f)));
}

TEST_F(EditMotorObject, AnObjectDestroyedWhileItIsInspectedLeavesOneLineAndTheScreensAboveItStaySafe) {
    Gadget& gadget = OpenGadget();
    gadget.Picture = Motor::Sprite::Create(Motor::Texture::CreateTarget(4, 4, "dot"));
    world.Step();
    // Opens the grid above the editor, so two screens refer to the object when it goes.
    Press("Suit=Clubs");
    gadget.Object().Destroy();
    // From here gadget is a dangling reference; the test reads only the GUI.
    world.StepFrames(2);
    // The grid's screen outlives the object, and says so.
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre(std::string(DesignConsoleEditMotorObjectScreen::DestroyedText)));
    EXPECT_FALSE(gui.Shows("Hearts"));
    Press("Back");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre(std::string(DesignConsoleEditMotorObjectScreen::DestroyedText)));
    EXPECT_TRUE(gui.Texts(Kind::TextField).empty());
}

TEST_F(EditMotorObject, TheSpriteScreenOfAGoneObjectRefusesToPick) {
    Gadget& gadget = OpenGadget();
    gadget.Picture = Motor::Sprite::Create(Motor::Texture::CreateTarget(4, 4, "dot"));
    world.Step();
    Press("Picture : dot");
    Press("Pick New Sprite");
    gadget.Object().Destroy();
    world.StepFrames(2);
    // A bare click and a single step, so that the very next pass is examined. The step further
    // down must then draw the picker again.
    gui.Click("Set to null");
    world.Step();
    EXPECT_TRUE(gui.Shows("destroyed"));
    EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("destroyed")));
    world.Step();
    EXPECT_TRUE(gui.Shows("Original Sprite"));
    // Back leads to the sprite screen and then to the member editor; both must report the lost
    // object instead of reading it.
    Press("Back");
    EXPECT_THAT(gui.Texts(Kind::Label), ElementsAre(std::string(DesignConsoleEditMotorObjectScreen::DestroyedText)));
    Press("Back");
    EXPECT_TRUE(gui.Shows(DesignConsoleEditMotorObjectScreen::DestroyedText));
}

TEST_F(EditMotorObject, TheComponentEditorHidesTheEngineShortcutsAndFollowsTheRenderer) {
    Motor::SceneObject& object = Motor::SceneObject::Create("Card");
    auto& renderer = object.AddComponent<Motor::SpriteRenderer>();
    const auto face = Motor::Sprite::Create(Motor::Texture::CreateTarget(4, 4, "face"));
    Open(std::make_shared<DesignConsoleScreen>("Root"))
        .PushScreen(std::make_shared<DesignConsoleEditComponentScreen>(renderer));
    world.Step();
    EXPECT_EQ(gui.Texts(Kind::Window).at(0), "Card:SpriteRenderer");
    Press("Sprite : (null)");
    Press("Pick New Sprite");
    Press("Choose face");
    EXPECT_EQ(renderer.Sprite, face);
    Press("Back");
    EXPECT_TRUE(gui.Shows("Sprite : face"));
    // The toggle starts on, so one press turns the renderer off.
    Press("Enabled");
    EXPECT_FALSE(renderer.Enabled());
}

}  // namespace
}  // namespace Zarel::Util::DesignConsole
