/*
 * Turns a list of items into buttons in sort order and opens an object screen for the one pressed.
 * All rows are built in the constructor; each button carries its item as the click's context, from
 * which OpenItem gets it back.
 */
#include "console/config/DesignConsoleConfigurationFileBrowserScreen.h"

#include "base/Reflection.h"
#include "console/editors/DesignConsoleEditorScreen.h"
#include "console/window/DesignConsoleDisplayer.h"

#include <algorithm>
#include <typeindex>

namespace Zarel::Util::DesignConsole {

DesignConsoleItemBrowserScreen::DesignConsoleItemBrowserScreen(Items given, const std::type_info& itemClass,
                                                               std::string configurationFileName)
    : DesignConsoleScreen(configurationFileName + " " + Base::ShortTypeName(itemClass) + " Browser"),
      items(std::move(given)) {
    // Must come before the sort, which reads SortOrder through each pointer.
    std::erase(items, nullptr);
    std::ranges::stable_sort(items, {}, &Config::Item::SortOrder);
    // Empty at first, so the first derived item gets a heading. Derived classes A, A, B, A give
    // headings before the first, third and fourth items.
    std::optional<std::type_index> lastHeading;
    for (const auto& item : items) {
        const Config::Item& object = *item;
        const std::type_info& itemType = typeid(object);
        if (itemType != itemClass && lastHeading != std::type_index(itemType)) {
            AddText("          <b><size=20>" + Base::ShortTypeName(itemType) + "</size></b>");
            lastHeading = itemType;
        }
        AddButton(
            item->Name, [this](const DesignConsoleButtonControl::ButtonClickParameters& click) { OpenItem(click); },
            Base::Variant(Base::ObjectRef::To(*item, item)));
    }
}

void DesignConsoleItemBrowserScreen::OpenItem(const DesignConsoleButtonControl::ButtonClickParameters& click) {
    const Base::ObjectRef item = click.Context.AsObject();
    // If the context can't be read as an item, the screen still opens, with an empty name.
    const auto* described = item.As<Config::Item>();
    const std::string name = described ? described->Name : std::string();
    click.Displayer->PushScreen(std::make_shared<DesignConsoleConfigurationFileItemScreen>(name, click.Context));
}

}  // namespace Zarel::Util::DesignConsole
