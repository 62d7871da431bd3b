/*
 * Turns the reflected members of one engine object into rows that show and change its live values.
 * The constructor wraps each member once; in each pass OnGUI walks those wrappers, asks EditorFor
 * for a function and calls it, and that function both draws the row and stores an edit. Editors
 * that need more room push another screen, which shares the wrapper through Held. The object can
 * be destroyed at any time, so its reference is tested before the rows are drawn and again after
 * each editor.
 */
#include "console/objects/DesignConsoleEditMotorObjectScreen.h"

#include "base/Errors.h"
#include "console/objects/DesignConsoleEditSpriteScreen.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "foundation/StringUtil.h"

#include <algorithm>
#include <cstdint>

namespace Zarel::Util::DesignConsole {
namespace {

using Category = Base::Type::Category;
using Kind = Base::Variant::Kind;

/// A member that points to an object is matched by the object's class.
const Base::Type& ClassOf(const Base::Type& type) {
    return type.Sort == Category::Pointer ? type.Element() : type;
}

/// What the tester typed, as a value of the member's type; none if it does not read as one.
std::optional<Base::Variant> Converted(const std::string& typed, const Base::Type& type) {
    // Tested before the text case, so a nullable text member takes a typed null as no value, not
    // as four letters. The result is an optional that holds an empty Variant, which the caller
    // tells apart from unreadable input.
    if (type.Nullable && typed == "null")
        return Base::Variant();
    if (type.ScalarKind == Kind::Text)
        return Base::Variant(typed);
    return Base::Variant(typed).ConvertedTo(type.ScalarKind);
}

/// The choices of an enumeration with many names, for as long as its object lives.
class EnumGridScreen final : public DesignConsoleScreen {
public:
    EnumGridScreen(std::string title, std::shared_ptr<DesignConsoleEditMotorObjectScreen::FieldOrProperty> member)
        : DesignConsoleScreen(std::move(title)), member(std::move(member)) {}

    void OnGUI(DesignConsoleDisplayer& displayer) override {
        // The base draws the grid whose callback writes to the object, so it is skipped once the
        // object is gone.
        if (!member->MotorObject)
            DesignConsoleTextControl::DisplayOnce(DesignConsoleEditMotorObjectScreen::DestroyedText, false);
        else
            DesignConsoleScreen::OnGUI(displayer);
    }

private:
    // Shared with the screen that opened this one, so the wrapper stays valid whichever of the two
    // goes first.
    std::shared_ptr<DesignConsoleEditMotorObjectScreen::FieldOrProperty> member;
};

}  // namespace

// Keeps a reference to the member's description, which therefore has to outlive this wrapper, but
// a copy of its name.
DesignConsoleEditMotorObjectScreen::FieldOrProperty::FieldOrProperty(Base::ObjectRef motorObject,
                                                                     const Base::Member& memberInfo)
    : MotorObject(std::move(motorObject)), MemberInfo(memberInfo), Name(memberInfo.Name) {}

DesignConsoleEditMotorObjectScreen::DesignConsoleEditMotorObjectScreen(
    Base::ObjectRef motorObject, std::string name, std::optional<std::vector<std::string>> hiddenPropertyAndFieldNames)
    : DesignConsoleScreen(std::move(name)), MotorObject(std::move(motorObject)) {
    if (hiddenPropertyAndFieldNames)
        HiddenNames.insert(hiddenPropertyAndFieldNames->begin(), hiddenPropertyAndFieldNames->end());
    // A null object leaves the member list empty, and OnGUI then shows the destroyed text.
    if (!MotorObject)
        return;
    const auto all = MotorObject.GetType().AllMembers(Base::Audience::Console);
    for (const Base::Member* member : all)
        if (!member->IsProperty)
            members.push_back(std::make_shared<ActuallyField>(MotorObject, *member));
    for (const Base::Member* member : all)
        if (member->IsProperty)
            members.push_back(std::make_shared<ActuallyProperty>(MotorObject, *member));
}

const DesignConsoleEditMotorObjectScreen::FieldEditorTable& DesignConsoleEditMotorObjectScreen::FieldEditors() {
    // Built on the first call and shared from then on. The keys are addresses of type
    // descriptions, so a lookup compares identity, not names.
    static const FieldEditorTable table = [] {
        const FieldEditor text = &StringConvertibleTextFieldFieldEditor;
        return FieldEditorTable{
            {&Base::TypeOf<bool>(), &BoolFieldEditor},
            {&Base::TypeOf<std::string>(), text},
            {&Base::TypeOf<std::uint8_t>(), text},
            {&Base::TypeOf<double>(), text},
            {&Base::TypeOf<std::int16_t>(), text},
            {&Base::TypeOf<std::int32_t>(), text},
            {&Base::TypeOf<std::int64_t>(), text},
            {&Base::TypeOf<std::int8_t>(), text},
            {&Base::TypeOf<float>(), text},
            {&Base::TypeOf<std::uint16_t>(), text},
            {&Base::TypeOf<std::uint32_t>(), text},
            {&Base::TypeOf<std::uint64_t>(), text},
            {&Base::TypeOf<Motor::Sprite>(), &SpriteFieldEditor},
        };
    }();
    return table;
}

DesignConsoleEditMotorObjectScreen::FieldEditor
DesignConsoleEditMotorObjectScreen::EditorFor(const FieldOrProperty& member) {
    // Settability comes first: a read-only bool or sprite gets a plain name=value row, with no
    // control that could try to write.
    if (!member.Settable())
        return &DefaultFieldEditor;
    const Base::Type& type = member.Type();
    const FieldEditorTable& table = FieldEditors();
    // An exact entry wins over the rules by category below, so an entry for one particular
    // enumeration would replace EnumFieldEditor for it.
    if (const auto exact = std::ranges::find(table, &type, &FieldEditorTable::value_type::first); exact != table.end())
        return exact->second;
    if (type.Sort == Category::Enum)
        return &EnumFieldEditor;
    if (type.Sort != Category::Pointer && type.Sort != Category::Class)
        return &DefaultFieldEditor;
    // The most derived class that the member's class is, or derives from.
    const Base::Type& memberClass = ClassOf(type);
    const FieldEditorTable::value_type* found = nullptr;
    for (const auto& entry : table) {
        const Base::Type& candidate = *entry.first;
        if (candidate.Sort != Category::Class || !memberClass.IsA(candidate))
            continue;
        // With entries for A and for B derived from A, a member of class B ends at B in either
        // order: B replaces A because B is an A, while A does not replace B. Among unrelated
        // matches the first in the table stays.
        if (!found || candidate.IsA(*found->first))
            found = &entry;
    }
    return found ? found->second : FieldEditor(&DefaultFieldEditor);
}

void DesignConsoleEditMotorObjectScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    if (!MotorObject) {
        DesignConsoleTextControl::DisplayOnce(DestroyedText, false);
        return;
    }
    DesignConsoleScreen::OnGUI(displayer);
    // A copy, and each member held for its call: an editor may replace this screen.
    const auto shown = members;
    for (const auto& member : shown) {
        // Hidden members are wrapped like the others and only passed over here, so a change to
        // HiddenNames shows in the next pass.
        if (HiddenNames.contains(member->Name))
            continue;
        // Choosing, reading and drawing all happen inside the try, so a member whose getter raises
        // becomes one red line and the members after it are still drawn.
        try {
            const FieldEditor editor = EditorFor(*member);
            editor(displayer, *this, *member);
        } catch (const std::exception& error) {
            DesignConsoleTextControl::DisplayOnce(member->Name + "=<color=\"red\">" + error.what() + "</color>", false);
        }
        // The object may have gone meanwhile, by the editor's own doing.
        if (!MotorObject)
            return;
    }
}

void DesignConsoleEditMotorObjectScreen::DefaultFieldEditor(DesignConsoleDisplayer&,
                                                            DesignConsoleEditMotorObjectScreen&,
                                                            FieldOrProperty& member) {
    DesignConsoleTextControl::DisplayOnce(member.Name + "=" + member.Value().ToString(), false);
}

void DesignConsoleEditMotorObjectScreen::BoolFieldEditor(DesignConsoleDisplayer&, DesignConsoleEditMotorObjectScreen&,
                                                         FieldOrProperty& member) {
    const bool value = member.Value().TryTo<bool>().value_or(false);
    const bool shown = DesignConsoleToggleControl::DisplayOnce(member.Name, value);
    // The toggle answers in every pass; without this test the setter would run each time the row
    // is drawn.
    if (shown != value)
        member.SetValue(Base::Variant(shown));
}

void DesignConsoleEditMotorObjectScreen::StringConvertibleTextFieldFieldEditor(DesignConsoleDisplayer&,
                                                                               DesignConsoleEditMotorObjectScreen&,
                                                                               FieldOrProperty& member) {
    const Base::Variant value = member.Value();
    const std::string shown = StringUtil::SafeToString(value);
    const std::string typed = DesignConsoleTextFieldControl::DisplayOnce(member.Name, shown);
    // Only an edit is stored: a text reading "null", or a number that its text rounds, stays as it is.
    if (typed == shown)
        return;
    const Base::Type& type = member.Type();
    const std::optional<Base::Variant> converted = Converted(typed, type);
    if (!converted) {
        Motor::Log::Error("The console cannot read \"" + typed + "\" as " + type.Name + " for " + member.Name);
        return;
    }
    if (*converted == value)
        return;
    // Caught here, so that a refused value goes to the log and OnGUI does not add its red line for
    // the same member.
    try {
        member.SetValue(*converted);
    } catch (const std::exception& error) {
        Motor::Log::Error("The console could not set " + member.Name + ": " + Base::ErrorText(error));
    }
}

void DesignConsoleEditMotorObjectScreen::SetupEnumSelectionGrid(std::vector<std::string>& names,
                                                                std::vector<std::int64_t>& values, int& selected,
                                                                const FieldOrProperty& member) {
    const Base::Type& type = member.Type();
    auto enumerators = type.Enumerators;
    // Stable, so names that share a number keep their declared order and the search below settles
    // on the first. Numbers 2, 0, 2 become 0, 2, 2, and a held 2 selects index 1.
    std::ranges::stable_sort(enumerators, {}, &Base::Type::Enumerator::Number);
    names.clear();
    values.clear();
    for (const auto& enumerator : enumerators) {
        names.push_back(enumerator.Name);
        values.push_back(enumerator.Number);
    }
    const Base::Variant value = member.Value();
    const Base::EnumValue* held = value.AsEnum();
    const std::int64_t number = held ? held->Number : value.TryTo<std::int64_t>().value_or(0);
    const auto at = std::ranges::find(values, number);
    if (at != values.end()) {
        selected = static_cast<int>(at - values.begin());
        return;
    }
    // A combination of flags, or a number without a name, is one more choice.
    names.push_back(type.EnumText(number));
    // With names for 1, 2 and 4 and a held 3, both lists grow to four entries and index 3 is
    // selected. They have to grow together, since the callers use one index for both.
    values.push_back(number);
    selected = static_cast<int>(values.size()) - 1;
}

void DesignConsoleEditMotorObjectScreen::EnumFieldEditor(DesignConsoleDisplayer& displayer,
                                                         DesignConsoleEditMotorObjectScreen& screen,
                                                         FieldOrProperty& member) {
    std::vector<std::string> names;
    std::vector<std::int64_t> values;
    int selected = 0;
    SetupEnumSelectionGrid(names, values, selected, member);
    const Base::Type& type = member.Type();
    // Captures the address of the type description, not the local reference, so the copy kept by
    // the grid's callback still works after this call has returned.
    const auto store = [enumType = &type](FieldOrProperty& into, std::int64_t number) {
        into.SetValue(Base::Variant(Base::EnumValue{enumType, number}));
    };
    // Counts the declared names, not the choices: three names plus an unnamed held number still
    // make an inline grid, of four.
    if (type.Enumerators.size() < 4) {
        const int chosen = DesignConsoleSelectionGridControl::DisplayOnce(member.Name, selected, names, -1);
        if (chosen != selected && chosen >= 0 && chosen < static_cast<int>(values.size()))
            store(member, values[static_cast<std::size_t>(chosen)]);
        return;
    }
    if (!DesignConsoleButtonControl::DisplayOnce(member.Name + "=" + member.Value().ToString()))
        return;
    // The callback below runs after this call has returned, so it takes shared ownership of the
    // member and its own copy of the numbers instead of references to either.
    const auto held = screen.Held(member);
    auto grid = std::make_shared<EnumGridScreen>("Edit " + member.Name, held);
    grid->AddSelectionGrid(
        std::nullopt, selected, names,
        [held, values, store](int chosen) {
            if (chosen >= 0 && chosen < static_cast<int>(values.size()))
                store(*held, values[static_cast<std::size_t>(chosen)]);
        },
        3);
    displayer.PushScreen(std::move(grid));
}

void DesignConsoleEditMotorObjectScreen::SpriteFieldEditor(DesignConsoleDisplayer& displayer,
                                                           DesignConsoleEditMotorObjectScreen& screen,
                                                           FieldOrProperty& member) {
    const Motor::Sprite* sprite = member.Value().AsObject().As<Motor::Sprite>();
    if (!DesignConsoleButtonControl::DisplayOnce(member.Name + " : " + (sprite ? sprite->Name : "(null)")))
        return;
    displayer.PushScreen(std::make_shared<DesignConsoleEditSpriteScreen>(screen.Held(member)));
}

std::shared_ptr<DesignConsoleEditMotorObjectScreen::FieldOrProperty>
DesignConsoleEditMotorObjectScreen::Held(FieldOrProperty& member) const {
    // Matched by address, so the member has to be the very wrapper that OnGUI handed to the
    // editor; an equal name is not enough.
    const auto at = std::ranges::find_if(members, [&member](const auto& held) { return held.get() == &member; });
    if (at == members.end())
        throw Base::ArgumentError("The member " + member.Name + " is not one of this screen's");
    return *at;
}

}  // namespace Zarel::Util::DesignConsole
