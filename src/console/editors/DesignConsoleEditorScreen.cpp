/*
 * Turns reflected values into editable console controls. `AddField` looks at a value's type and
 * adds either a control that edits it on the spot or a button that pushes a nested editor for a
 * list, dictionary or object. Each level works through a getter and a setter, so a change made
 * deep down travels upward: the nested screen changes its container, then hands it to the setter
 * it was given. When entries are added or removed, a screen is not patched but replaced by a new
 * one over the same data.
 */
#include "console/editors/DesignConsoleEditorScreen.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/text/Text.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zarel::Util::DesignConsole {
namespace {

using Click = DesignConsoleButtonControl::ButtonClickParameters;
using Category = Base::Type::Category;
using Kind = Base::Variant::Kind;

// Test for it with `std::isnan`: NaN compares unequal to everything, itself included. As it is no
// real number, a declared range of 0 to 0 stays distinct from no range.
constexpr float NoBound = std::numeric_limits<float>::quiet_NaN();

bool IsScalar(const Base::Type& type, Kind kind) {
    return type.Sort == Category::Scalar && type.ScalarKind == kind;
}

/// An element or a value whose own type says nothing: its contents decide.
const Base::Type& TypeOfValue(const Base::Type& declared, const Base::Variant& value) {
    // An undeclared value that is none keeps the type Any and so ends up as the plain text at the
    // end of `AddField`.
    return declared.Sort == Category::Any && !value.IsNone() ? value.GetType() : declared;
}

// With the name "Prices" and "list" for `what`, three elements give "Prices (list of 3 items)" and
// a none value gives "Prices (null list)".
std::string TitleOf(const std::string& name, const Base::Variant& value, std::string_view what) {
    if (const auto list = value.AsList())
        return name + " (" + std::string(what) + " of " + std::to_string(list->size()) + " items)";
    if (const auto dictionary = value.AsDictionary())
        return name + " (" + std::string(what) + " of " + std::to_string(dictionary->size()) + " items)";
    return name + " (null " + std::string(what) + ")";
}

void WriteBack(const DesignConsoleEditorScreen::Setter& setter, const Base::Variant& value) {
    // An empty setter means there is no level above to tell; calling an empty `std::function`
    // would throw.
    if (setter)
        setter(value);
}

}  // namespace

DesignConsoleEditorScreen::DesignConsoleEditorScreen(std::string name) : DesignConsoleScreen(std::move(name)) {}

bool DesignConsoleEditorScreen::GetRange(const Base::Member& member, float& min, float& max) {
    if (const auto* range = member.Markers.Find<Base::ValueRange>()) {
        min = range->Min;
        max = range->Max;
        return true;
    }
    min = max = NoBound;
    return false;
}

Base::Variant DesignConsoleEditorScreen::CreateEmptyInstance(const Base::Type& type) {
    if (type.Sort == Category::Class || type.Sort == Category::Pointer) {
        // For a pointer the object it points to is made, so that a newly added element can be
        // opened and edited at once instead of being null.
        const Base::Type& made = type.Sort == Category::Pointer ? type.Element() : type;
        return made.CanCreate(Base::Audience::Console) ? Base::Variant(made.Create(Base::Audience::Console))
                                                       : Base::Variant();
    }
    return type.DefaultValue(Base::Audience::Console);
}

void DesignConsoleEditorScreen::AddField(const Base::ObjectRef& item, const Base::Member& member, Setter writeBack) {
    float min = NoBound;
    float max = NoBound;
    // The result can be ignored, since both bounds come back as NaN when no range is declared.
    GetRange(member, min, max);
    Setter setter;
    // For a member that cannot be set, the setter stays empty, which the other overload takes as
    // read-only. The member itself is captured by reference and must outlive the screen.
    if (member.CanSet())
        setter = [item, &member, writeBack](const Base::Variant& value) {
            // The object is changed first and then passed up whole. When it is a copy of a
            // structure, the second step is what carries the change to its owner.
            member.Set(item, value);
            WriteBack(writeBack, Base::Variant(item));
        };
    AddField(
        member.Name, member.ValueType(), [item, &member] { return member.Get(item); }, std::move(setter), min, max);
}

void DesignConsoleEditorScreen::AddField(std::string name, const Base::Type& declared, Getter getter, Setter setter,
                                         float min, float max) {
    // This first reading settles the type, and with it the control. A field declared as Any keeps
    // that control even if it later holds a value of another type.
    const Base::Variant now = getter();
    // The callbacks keep this reference after `now` is gone, so it has to name a type that
    // outlives the value.
    const Base::Type& type = TypeOfValue(declared, now);
    const auto element = [&type]() -> const Base::Type& {
        // A container that names no element type is treated as holding Any, and each element is
        // then judged by its contents.
        return type.Element ? type.Element() : Base::TypeOf<Base::Variant>();
    };

    // Must come before the general list case, which would match too and offer adding and deleting
    // on a fixed length.
    if (type.Sort == Category::List && type.FixedLength) {
        const Base::Type& elementType = element();
        AddCollectionButton([name, getter] { return TitleOf(name, getter(), "array"); },
                            [this, name, getter, setter, &elementType](const Click& click) {
                                // The data is fetched at the click, not when the button is made.
                                // Titles grow into a path: "Prices" opened from "Shop" becomes
                                // "Shop->Prices".
                                click.Displayer->PushScreen(std::make_shared<DesignConsoleArrayEditorScreen>(
                                    WindowTitle + "->" + name, getter().AsList(), elementType, setter));
                            });
        return;
    }
    if (type.Sort == Category::List) {
        const Base::Type& elementType = element();
        AddCollectionButton([name, getter] { return TitleOf(name, getter(), "list"); },
                            [this, name, getter, setter, &elementType, &type](const Click& click) {
                                click.Displayer->PushScreen(std::make_shared<DesignConsoleListEditorScreen>(
                                    WindowTitle + "->" + name, getter().AsList(), elementType, setter, type));
                            });
        return;
    }
    if (type.Sort == Category::Map) {
        const Base::Type& valueType = element();
        AddCollectionButton([name, getter] { return TitleOf(name, getter(), "dictionary"); },
                            [this, name, getter, setter, &valueType](const Click& click) {
                                const Base::Variant value = getter();
                                // None passes and opens the screen that reports a null dictionary.
                                // `AsDictionary` alone could not tell that case from a value of an
                                // unsuitable kind.
                                if (!value.IsNone() && !value.AsDictionary())
                                    throw Base::InvalidOperationError("Only a dictionary with text keys can be edited");
                                click.Displayer->PushScreen(std::make_shared<DesignConsoleDictionaryEditorScreen>(
                                    WindowTitle + "->" + name, value.AsDictionary(), valueType, setter));
                            });
        return;
    }
    // Placed after the containers, so that read-only ones can still be opened, and before the
    // scalars, whose callbacks call the setter untested. Read-only objects are shown as text here
    // and get no button.
    if (!setter) {
        AddText([name, getter] { return "<b>" + name + "</b>: " + getter().ToString(); });
        return;
    }
    if (IsScalar(type, Kind::Text)) {
        AddTextField(
            name, [getter] { return getter().ToString(); },
            [setter](const std::string& text) { setter(Base::Variant(text)); });
        return;
    }
    if (IsScalar(type, Kind::Bool)) {
        // Starts from the value read above; unlike the text fields, it is given no getter.
        AddToggle(name, now.TryTo<bool>().value_or(false), [setter](bool value) { setter(Base::Variant(value)); });
        return;
    }
    if (IsScalar(type, Kind::Float)) {
        // Without a range, every number that reads is taken.
        const bool ranged = !std::isnan(min) && !std::isnan(max);
        // `lowest` is the most negative float, whereas `min` would be the smallest positive normal
        // one and shut out 0 and negative numbers.
        AddFloatTextField(
            name, ranged ? min : std::numeric_limits<float>::lowest(), ranged ? max : std::numeric_limits<float>::max(),
            [getter] { return getter().TryTo<float>().value_or(0); },
            [setter](float value) { setter(Base::Variant(value)); });
        return;
    }
    if (IsScalar(type, Kind::Int32)) {
        // A slider needs both ends, so one missing bound is enough to fall back to a field over
        // the whole int range.
        if (std::isnan(min) || std::isnan(max)) {
            AddIntTextField(
                name, [getter] { return getter().TryTo<int>().value_or(0); },
                [setter](int value) { setter(Base::Variant(value)); }, std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max());
        } else {
            AddIntSlider(name, Base::TruncateSaturating<int>(min), Base::TruncateSaturating<int>(max),
                         now.TryTo<int>().value_or(0),
                         [setter](float value) { setter(Base::Variant(Base::TruncateSaturating<int>(value))); });
        }
        return;
    }
    if (type.Sort == Category::Class || type.Sort == Category::Pointer) {
        AddObjectButton(name, getter, setter);
        return;
    }
    // Left over are values without an editor, such as an Any that holds nothing; the type's name
    // is shown beside them.
    AddText([name, getter, &type] { return "<b>" + name + "</b> (" + type.Name + "): " + getter().ToString(); });
}

void DesignConsoleEditorScreen::AddObjectButton(const std::string& name, const Getter& getter, const Setter& setter) {
    // A virtual call made while a derived constructor runs. It reaches the override only because
    // the fields are added in that constructor's own body; from the base constructor it would give
    // false.
    const bool withText = ShowsElementText();
    AddCollectionButton([name, getter, withText] { return withText ? name + " " + getter().ToString() : name; },
                        [this, name, getter, setter](const Click& click) {
                            click.Displayer->PushScreen(std::make_shared<DesignConsoleConfigurationFileItemScreen>(
                                WindowTitle + "->" + name, getter(), setter));
                        });
}

void DesignConsoleEditorScreen::AddCollectionButton(DesignConsoleButtonControl::TitleGetter titleGetter,
                                                    DesignConsoleButtonControl::ClickWithParameters click) {
    auto button = AddButton(titleGetter(), std::move(click));
    // The shared pointer keeps the button valid for `OnAppear` even if the screen has dropped its
    // controls.
    renamableButtons.emplace_back(std::move(button), std::move(titleGetter));
}

void DesignConsoleEditorScreen::OnAppear() {
    // This runs inside the pop of the screen above, which may be rebuilding itself: a title that cannot be read keeps
    // the one it had, rather than breaking off that rebuild.
    for (const auto& [button, titleGetter] : renamableButtons) {
        // Guarded button by button, so that one failing title does not keep the rest from being
        // refreshed.
        try {
            button->SetTitle(titleGetter());
        } catch (const std::exception& error) {
            Motor::Log::Error("The console could not retitle " + button->Title() + ": " + Base::ErrorText(error));
        }
    }
}

DesignConsoleConfigurationFileItemScreen::DesignConsoleConfigurationFileItemScreen(std::string name,
                                                                                   Base::Variant value,
                                                                                   Setter writeBack)
    : DesignConsoleEditorScreen(std::move(name)), item(value.AsObject()) {
    // No fields are added for a missing object; `OnGUI` then shows a message in their place.
    if (!item)
        return;
    std::vector<const Base::Member*> fields;
    for (const Base::Member* member : item.GetType().AllMembers(Base::Audience::Console))
        if (!member->IsProperty)
            fields.push_back(member);
    // Alphabetical, with letter case compared only between names that are otherwise the same.
    std::ranges::stable_sort(fields, [](const Base::Member* a, const Base::Member* b) {
        // "banana", "apple" and "Apple" come out as "Apple", "apple", "banana": the lower-case
        // forms decide first, and the exact names only settle the tie.
        const std::string left = Base::ToLowerAscii(a->Name);
        const std::string right = Base::ToLowerAscii(b->Name);
        return left != right ? left < right : a->Name < b->Name;
    });
    for (const Base::Member* field : fields)
        AddField(item, *field, writeBack);
}

void DesignConsoleConfigurationFileItemScreen::OnAppear() {
    // An object that has gone has no members to read; the screen says so instead.
    if (item)
        DesignConsoleEditorScreen::OnAppear();
}

void DesignConsoleConfigurationFileItemScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    // Tested in each pass, as the object can go while the screen is open. A lifetime without an
    // object means there once was one; no lifetime means null was passed in.
    if (!item) {
        DesignConsoleTextControl::DisplayOnce(item.GetLifetime() ? GoneText : NullText, false);
        return;
    }
    DesignConsoleEditorScreen::OnGUI(displayer);
}

DesignConsoleArrayEditorScreen::DesignConsoleArrayEditorScreen(std::string name, Base::ListPtr data,
                                                               const Base::Type& elementType, Setter setter)
    : DesignConsoleEditorScreen(std::move(name)) {
    if (!data) {
        AddText("Array is null");
        return;
    }
    // No control here changes the length, so a captured index stays good. Each callback shares
    // ownership of the array.
    for (std::size_t i = 0; i < data->size(); ++i)
        AddField(
            "[" + std::to_string(i) + "]", elementType, [data, i] { return data->at(i); },
            [data, i, setter](const Base::Variant& value) {
                data->at(i) = value;
                WriteBack(setter, Base::Variant(data));
            },
            NoBound, NoBound);
}

DesignConsoleListEditorScreen::DesignConsoleListEditorScreen(std::string name, Base::ListPtr data,
                                                             const Base::Type& elementType,
                                                             DesignConsoleEditorScreen::Setter setter,
                                                             const Base::Type& listType)
    : DesignConsoleEditorScreen(std::move(name)), Data(std::move(data)), Setter(std::move(setter)),
      elementType(elementType), listType(listType) {
    if (!Data) {
        AddText("List is null");
        AddButton("Create Empty List", [this](const Click& click) {
            Data = std::make_shared<Base::List>();
            Rebuild(click);
        });
        return;
    }
    for (std::size_t i = 0; i < Data->size(); ++i) {
        const std::string index = std::to_string(i);
        // The getter checks the index because it may still be asked after a deletion has shortened
        // the list or "set to null" has dropped it.
        AddField(
            "[" + index + "]", elementType,
            [this, i] { return Data && i < Data->size() ? Data->at(i) : Base::Variant(); },
            [this, i](const Base::Variant& value) {
                Data->at(i) = value;
                Store();
            },
            NoBound, NoBound);
        AddGroup([this] { return ItemDeletionEnabled; },
                 {std::make_shared<DesignConsoleButtonControl>(
                     "Delete [" + index + "]",
                     [this, i](const Click& click) {
                         // Deleting [1] of three elements moves the old [2] to [1], so the indexes
                         // captured by the later controls no longer fit. `Rebuild` must follow at
                         // once.
                         Data->erase(Data->begin() + static_cast<std::ptrdiff_t>(i));
                         Rebuild(click);
                     },
                     Base::Variant())});
    }
    AddButton("Add Item", [this](const Click& click) {
        // `this->` is needed: the constructor's parameter hides the member, and the callback does
        // not capture it.
        Data->push_back(CreateEmptyInstance(this->elementType));
        Rebuild(click);
    });
    AddButton("Delete list (set to null)", [this](const Click& click) {
        Data = nullptr;
        Rebuild(click);
    });
    // A rebuilt screen starts with this off again, so it has to be switched on anew after every
    // deletion or addition.
    AddToggle("Enable Item Deletion", false, [this](bool on) { ItemDeletionEnabled = on; });
}

void DesignConsoleListEditorScreen::Store() const {
    // Called as the screen is left: a member that refuses the list, such as none for a list that cannot be null, keeps
    // its own, and the tester can still go back.
    try {
        // A null list goes up as a none value. The write happens on every hide and pop, even when
        // nothing was changed.
        WriteBack(Setter, Data ? Base::Variant(Data) : Base::Variant());
    } catch (const std::exception& error) {
        Motor::Log::Error("The console could not store " + WindowTitle + ": " + Base::ErrorText(error));
    }
}

/// The list's structure changed: a new screen takes this one's place, and this one's `OnPop` stores the list.
void DesignConsoleListEditorScreen::Rebuild(const Click& click) {
    const auto window = click.Displayer;
    // Made before the pop, from what this screen holds at that moment.
    auto rebuilt = std::make_shared<DesignConsoleListEditorScreen>(WindowTitle, Data, elementType, Setter, listType);
    // Popping has to come first: after a push, it would take away the new screen instead of this
    // one.
    window->PopScreen();
    window->PushScreen(std::move(rebuilt));
    // The rest of this pass would draw elements that may be gone.
    RemoveAllControls();
}

DesignConsoleDictionaryEditorScreen::DesignConsoleDictionaryEditorScreen(std::string name, Base::DictionaryPtr data,
                                                                         const Base::Type& valueType, Setter setter)
    : DesignConsoleEditorScreen(std::move(name)) {
    if (!data) {
        AddText("Dictionary is null");
        return;
    }
    // Each callback looks its key up again rather than holding on to a value, as adding entries
    // may move the values.
    for (const auto& [key, value] : *data)
        AddField(
            key, valueType, [data, key] { return data->At(key); },
            [data, key, setter](const Base::Variant& changed) {
                data->Set(key, changed);
                WriteBack(setter, Base::Variant(data));
            },
            NoBound, NoBound);
    // Has no setter: the text just stays in the field until "Add Item" reads it.
    auto newKey = AddTextField("New Key", "", {});
    AddButton("Add Item", [this, data, newKey, &valueType, setter](const Click& click) {
        const std::string key = newKey->Text();
        // A key already present only clears the field. Going on would replace its value with an
        // empty one.
        if (data->Contains(key)) {
            newKey->SetText("");
            return;
        }
        data->Set(key, CreateEmptyInstance(valueType));
        // Written up at once, because this screen, unlike the list editor, stores nothing when it
        // is popped.
        WriteBack(setter, Base::Variant(data));
        auto rebuilt = std::make_shared<DesignConsoleDictionaryEditorScreen>(WindowTitle, data, valueType, setter);
        const auto window = click.Displayer;
        window->PopScreen();
        window->PushScreen(std::move(rebuilt));
        // Kept as the last step, since it may release the button that owns this callback and its
        // captures.
        RemoveAllControls();
    });
}

}  // namespace Zarel::Util::DesignConsole
