/*
 * Draws three nested screens over the live scene: a tree of objects, the components of one object,
 * and an editor for one component. An "edit" button in a row pushes the next screen onto the
 * displayer. The two browsing screens keep checked references to what they show, test them at the
 * start of a pass and draw only a message once the object has gone. Their styles are made in the
 * first pass and kept, while the column widths follow the window in every pass.
 */
#include "console/browser/DesignConsoleSceneBrowser.h"

#include "base/Reflection.h"
#include "console/controls/DesignConsoleControl.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Log.h"
#include "engine/gui/Gui.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Zarel::Util::DesignConsole {
namespace {

// Cuts the fraction off, so sizes stay whole numbers: at a scale of 1.3, 12 becomes 15.6 and then
// 15.
float Scaled(float size) {
    return std::trunc(size * DesignConsoleControl::Scale());
}

Motor::GuiStyle TextStyle() {
    return {.FontSize = Scaled(12)};
}

Motor::GuiStyle MarginedStyle(float fontSize) {
    return {.FontSize = Scaled(fontSize), .Margin = Scaled(6)};
}

std::string ClassNameOf(Motor::Component& component) {
    return std::string(Base::ObjectRef::To(component).GetType().ShortName());
}

}  // namespace

// AllGameObjects reads the member Root, not the parameter, which has been moved from; this relies
// on Root being declared first. The flag records whether a root was ever given, which Root alone
// can't tell once its object is destroyed.
DesignConsoleBrowseGameObjectsScreen::DesignConsoleBrowseGameObjectsScreen(std::string name,
                                                                           Motor::Ref<Motor::SceneObject> root)
    : DesignConsoleScreen(name + " Configuration"), Root(std::move(root)), AllGameObjects(!Root) {}

// A place that was never stored counts as folded. A negative argument turns into a huge unsigned
// number and fails the bounds test as well.
bool DesignConsoleBrowseGameObjectsScreen::GetExpanded(int level, int index) const {
    const auto depth = static_cast<std::size_t>(level);
    const auto place = static_cast<std::size_t>(index);
    return depth < expanded.size() && place < expanded[depth].size() && expanded[depth][place];
}

// Grows the table just far enough for the place, with new flags folded: on an empty table, level 2
// and index 3 make three rows, the last with four flags. Level and index must not be negative.
void DesignConsoleBrowseGameObjectsScreen::SetExpanded(int level, int index, bool value) {
    const auto depth = static_cast<std::size_t>(level);
    const auto place = static_cast<std::size_t>(index);
    if (expanded.size() <= depth)
        expanded.resize(depth + 1);
    if (expanded[depth].size() <= place)
        expanded[depth].resize(place + 1, false);
    expanded[depth][place] = value;
}

void DesignConsoleBrowseGameObjectsScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    Motor::Gui& gui = Motor::Gui::Instance();
    // True only if a root was given and has since gone; a screen made without one has
    // AllGameObjects set and goes on to the whole scene.
    if (!Root && !AllGameObjects) {
        gui.Label(LeftSceneText);
        return;
    }
    // Later passes reuse these, so a change of scale after the first pass does not reach this
    // screen.
    if (!styled) {
        textStyle = TextStyle();
        toggleStyle = MarginedStyle(14);
        buttonStyle = MarginedStyle(14);
        styled = true;
    }
    // A window 1000 wide leaves 850 for the rows: 510 for the name and 170 for each of the other
    // two columns.
    screenWidth = displayer.WindowRect().Width * 0.85f;
    col1Width = screenWidth * 3 / 5;
    col2Width = col3Width = screenWidth / 5;
    gui.Row([&] {
        gui.Label("Expand", textStyle.WithWidth(col1Width));
        gui.Label("Active", textStyle.WithWidth(col3Width));
        gui.Label("Edit", textStyle.WithWidth(col2Width));
    });
    if (!AllGameObjects) {
        DisplayCheckboxesForActivatedObjectsRecursively(displayer, *Root, "", 0, 0);
        return;
    }
    Motor::Scene& scene = Motor::Scene::Instance();
    gui.Label("<b>" + scene.Name() + "</b>", textStyle);
    // The scene's roots start at level 1, below the scene's name. Null entries are skipped but
    // still use up their index, so the objects after them keep their own flags.
    const auto roots = scene.Roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i])
            DisplayCheckboxesForActivatedObjectsRecursively(displayer, *roots[i], "  ", 1, static_cast<int>(i));
}

// Draws the object's row, then its children if it is unfolded, each level indented by four more
// spaces. The level and index passed down are the key under which the fold state is kept.
void DesignConsoleBrowseGameObjectsScreen::DisplayCheckboxesForActivatedObjectsRecursively(
    DesignConsoleDisplayer& displayer, Motor::SceneObject& object, const std::string& prefix, int level, int index) {
    Motor::Gui& gui = Motor::Gui::Instance();
    // Taken before the row is drawn, because `object` is a plain reference and can't show whether
    // SetActive has led to its destruction.
    const Motor::Ref<Motor::SceneObject> alive = object;
    gui.Row([&] {
        // The toggle's answer is stored in every pass, so the test after the row already sees a
        // click made in this one.
        SetExpanded(level, index,
                    gui.Toggle(prefix + object.Name, GetExpanded(level, index), toggleStyle.WithWidth(col1Width)));
        const bool active = gui.Toggle("active", object.ActiveSelf(), toggleStyle.WithWidth(col3Width));
        // Called only when the toggle differs from the object's state, not on every pass.
        if (active != object.ActiveSelf())
            object.SetActive(active);
        if (gui.Button("edit", buttonStyle.WithWidth(col2Width)))
            displayer.PushScreen(std::make_shared<DesignConsoleBrowseComponentsScreen>(object));
    });
    // A handler of the object's own may have destroyed it meanwhile.
    if (!alive || !GetExpanded(level, index))
        return;
    const auto children = object.Children();
    for (std::size_t j = 0; j < children.size(); ++j)
        if (children[j])
            DisplayCheckboxesForActivatedObjectsRecursively(displayer, *children[j], prefix + "    ", level + 1,
                                                            static_cast<int>(j));
}

DesignConsoleBrowseComponentsScreen::DesignConsoleBrowseComponentsScreen(Motor::SceneObject& object)
    : DesignConsoleScreen(object.Name + " Components"), Go(object) {}

void DesignConsoleBrowseComponentsScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    Motor::Gui& gui = Motor::Gui::Instance();
    if (!Go) {
        gui.Label(DestroyedText);
        return;
    }
    if (!styled) {
        columnHeaderStyle = TextStyle();
        nonBehaviourComponentStyle = MarginedStyle(14);
        toggleStyle = MarginedStyle(14);
        buttonStyle = MarginedStyle(14);
        styled = true;
    }
    screenWidth = displayer.WindowRect().Width * 0.85f;
    col1Width = screenWidth * 4 / 5;
    col2Width = screenWidth / 5;
    gui.Row([&] {
        gui.Label("Enabled", columnHeaderStyle.WithWidth(col1Width));
        // A copy, so the right alignment stays out of the shared header style.
        Motor::GuiStyle right = columnHeaderStyle.WithWidth(col2Width);
        right.Align = Motor::GuiAlign::Right;
        gui.Label("Edit", right);
    });
    for (const auto& component : Go->GetComponents()) {
        if (!component)
            continue;
        gui.Row([&] {
            const std::string name = ClassNameOf(*component);
            // Components without a switch get a plain label of the same width, which keeps the
            // "edit" buttons in one column.
            if (component->Switchable()) {
                const bool enabled = gui.Toggle(name, component->Enabled(), toggleStyle.WithWidth(col1Width));
                if (enabled != component->Enabled())
                    component->SetEnabled(enabled);
            } else {
                gui.Label(name, nonBehaviourComponentStyle.WithWidth(col1Width));
            }
            // Leaves only this row's lambda; the loop goes on with the next component.
            if (!gui.Button("edit", buttonStyle.WithWidth(col2Width)))
                return;
            std::shared_ptr<DesignConsoleEditComponentScreen> editor;
            // The tester stays on this list if the editor cannot be made.
            if (Motor::Log::Guard([&] { editor = std::make_shared<DesignConsoleEditComponentScreen>(*component); }))
                displayer.PushScreen(std::move(editor));
        });
    }
}

// The title joins the object's name and the component's class with a colon. The hidden names are
// copied into strings for the base screen.
DesignConsoleEditComponentScreen::DesignConsoleEditComponentScreen(Motor::Component& component)
    : DesignConsoleEditMotorObjectScreen(
          Base::ObjectRef::To(component), component.Object().Name + ":" + ClassNameOf(component),
          std::vector<std::string>(DefaultHiddenNames.begin(), DefaultHiddenNames.end())),
      Component(component) {}

}  // namespace Zarel::Util::DesignConsole
