#pragma once

#include "base/Reflection.h"
#include "console/window/DesignConsoleScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// Every member of one engine object that the console may see, each with an editor chosen by its type, drawn anew in
/// every pass: values are read in each pass and written as soon as the tester changes them.
class DesignConsoleEditMotorObjectScreen : public DesignConsoleScreen {
public:
    static constexpr std::string_view DestroyedText =
        "The object you were editing has been destroyed. Your current configuration was lost.";

    /// One member of the edited object.
    class FieldOrProperty {
    public:
        FieldOrProperty(Base::ObjectRef motorObject, const Base::Member& memberInfo);
        virtual ~FieldOrProperty() = default;

        Base::ObjectRef MotorObject;
        const Base::Member& MemberInfo;
        std::string Name;

        virtual const Base::Type& Type() const = 0;
        virtual Base::Variant Value() const = 0;
        /// Converts the value to the member's type, or raises.
        virtual void SetValue(const Base::Variant& value) = 0;
        virtual bool Settable() const = 0;
    };

    class ActuallyField final : public FieldOrProperty {
    public:
        using FieldOrProperty::FieldOrProperty;
        const Base::Type& Type() const override { return MemberInfo.ValueType(); }
        Base::Variant Value() const override { return MemberInfo.Get(MotorObject); }
        void SetValue(const Base::Variant& value) override { MemberInfo.Set(MotorObject, value); }
        /// A field that cannot be assigned, such as a constant one, has no setter.
        bool Settable() const override { return MemberInfo.CanSet(); }
    };

    class ActuallyProperty final : public FieldOrProperty {
    public:
        using FieldOrProperty::FieldOrProperty;
        const Base::Type& Type() const override { return MemberInfo.ValueType(); }
        Base::Variant Value() const override { return MemberInfo.Get(MotorObject); }
        void SetValue(const Base::Variant& value) override { MemberInfo.Set(MotorObject, value); }
        bool Settable() const override { return MemberInfo.CanSet(); }
    };

    using FieldEditor =
        std::function<void(DesignConsoleDisplayer&, DesignConsoleEditMotorObjectScreen&, FieldOrProperty&)>;
    /// By exact type, in the order in which a class's editor is looked for.
    using FieldEditorTable = std::vector<std::pair<const Base::Type*, FieldEditor>>;

    /// Fields come first, then properties, each in the order of the object's description.
    DesignConsoleEditMotorObjectScreen(Base::ObjectRef motorObject, std::string name,
                                       std::optional<std::vector<std::string>> hiddenPropertyAndFieldNames = {});

    Base::ObjectRef MotorObject;
    std::set<std::string, std::less<>> HiddenNames;

    static const FieldEditorTable& FieldEditors();

    void OnGUI(DesignConsoleDisplayer& displayer) override;

    /// name=value
    static void DefaultFieldEditor(DesignConsoleDisplayer& displayer, DesignConsoleEditMotorObjectScreen& screen,
                                   FieldOrProperty& member);
    /// A grid of the names, in one row for fewer than four; otherwise a button that opens a screen with the grid.
    static void EnumFieldEditor(DesignConsoleDisplayer& displayer, DesignConsoleEditMotorObjectScreen& screen,
                                FieldOrProperty& member);
    /// A field whose text is converted to the member's type once it has been edited.
    static void StringConvertibleTextFieldFieldEditor(DesignConsoleDisplayer& displayer,
                                                      DesignConsoleEditMotorObjectScreen& screen,
                                                      FieldOrProperty& member);
    static void BoolFieldEditor(DesignConsoleDisplayer& displayer, DesignConsoleEditMotorObjectScreen& screen,
                                FieldOrProperty& member);
    static void SpriteFieldEditor(DesignConsoleDisplayer& displayer, DesignConsoleEditMotorObjectScreen& screen,
                                  FieldOrProperty& member);

    /// The enumeration's names and values by value; a value without a name of its own is added at the end.
    static void SetupEnumSelectionGrid(std::vector<std::string>& names, std::vector<std::int64_t>& values,
                                       int& selected, const FieldOrProperty& member);

    /// The editor for a member, as the table and the member's type decide.
    static FieldEditor EditorFor(const FieldOrProperty& member);

private:
    /// The member as this screen holds it, for a screen that outlives the pass.
    std::shared_ptr<FieldOrProperty> Held(FieldOrProperty& member) const;

    std::vector<std::shared_ptr<FieldOrProperty>> members;
};

}  // namespace Zarel::Util::DesignConsole
