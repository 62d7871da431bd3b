#pragma once

#include "base/Reflection.h"
#include "console/window/DesignConsoleScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// The base of the reflective editors: one control for each member of a value, chosen by the member's type. Nested
/// lists, dictionaries and objects open editors of their own.
///
/// Containers and plain structures are read as copies, so an editor writes what it changed back through the member's
/// setter at once; a shared list, dictionary or object is changed in place as well.
class DesignConsoleEditorScreen : public DesignConsoleScreen {
public:
    using Getter = std::function<Base::Variant()>;
    using Setter = std::function<void(const Base::Variant&)>;  ///< Empty for a read-only member.

    explicit DesignConsoleEditorScreen(std::string name);

    /// A member of `item`. Its changes are written to `item`, and then `item` to `writeBack` when there is one.
    void AddField(const Base::ObjectRef& item, const Base::Member& member, Setter writeBack = {});
    /// Without a declared range, both bounds are NaN.
    void AddField(std::string name, const Base::Type& type, Getter getter, Setter setter, float min, float max);

    /// A button whose title is recomputed whenever this screen appears again.
    void AddCollectionButton(DesignConsoleButtonControl::TitleGetter titleGetter,
                             DesignConsoleButtonControl::ClickWithParameters click);

    void OnAppear() override;

    /// The member's declared range, if it has one; otherwise both bounds are NaN.
    static bool GetRange(const Base::Member& member, float& min, float& max);
    /// Zero, false or empty for a value; a new object for a class that can be made; none otherwise.
    static Base::Variant CreateEmptyInstance(const Base::Type& type);

protected:
    /// Whether an object member's button shows the value too, as in the editors of collections.
    virtual bool ShowsElementText() const { return false; }

private:
    void AddObjectButton(const std::string& name, const Getter& getter, const Setter& setter);

    std::vector<std::pair<std::shared_ptr<DesignConsoleButtonControl>, DesignConsoleButtonControl::TitleGetter>>
        renamableButtons;
};

/// The fields of one object, by name.
class DesignConsoleConfigurationFileItemScreen : public DesignConsoleEditorScreen {
public:
    static constexpr std::string_view NullText = "There is no object here (null).";
    static constexpr std::string_view GoneText = "The object you were editing has been destroyed.";

    DesignConsoleConfigurationFileItemScreen(std::string name, Base::Variant item, Setter writeBack = {});

    void OnAppear() override;
    void OnGUI(DesignConsoleDisplayer& displayer) override;

private:
    Base::ObjectRef item;
};

/// The elements of an array of fixed length.
class DesignConsoleArrayEditorScreen : public DesignConsoleEditorScreen {
public:
    DesignConsoleArrayEditorScreen(std::string name, Base::ListPtr data, const Base::Type& elementType, Setter setter);

protected:
    bool ShowsElementText() const override { return true; }
};

/// The elements of a list, which can be added, deleted, made or cleared.
class DesignConsoleListEditorScreen : public DesignConsoleEditorScreen {
public:
    DesignConsoleListEditorScreen(std::string name, Base::ListPtr data, const Base::Type& elementType,
                                  DesignConsoleEditorScreen::Setter setter, const Base::Type& listType);

    bool ItemDeletionEnabled = false;
    Base::ListPtr Data;
    DesignConsoleEditorScreen::Setter Setter;

    void OnPop() override { Store(); }
    void OnHide() override { Store(); }

protected:
    bool ShowsElementText() const override { return true; }

private:
    void Store() const;
    void Rebuild(const DesignConsoleButtonControl::ButtonClickParameters& click);

    const Base::Type& elementType;
    const Base::Type& listType;
};

/// The values of a dictionary with text keys; entries can be added.
class DesignConsoleDictionaryEditorScreen : public DesignConsoleEditorScreen {
public:
    DesignConsoleDictionaryEditorScreen(std::string name, Base::DictionaryPtr data, const Base::Type& valueType,
                                        Setter setter = {});
};

}  // namespace Zarel::Util::DesignConsole
