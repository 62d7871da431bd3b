#pragma once

#include "base/TypeName.h"
#include "config/items/Item.h"
#include "config/items/ItemDatabase.h"
#include "console/window/DesignConsoleScreen.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Zarel::Util::DesignConsole {

/// The items of one database by sort order, each opened in an object screen. Items of a class derived from the
/// database's own are headed by their class's name where it changes. Built from the file in force when it is made.
class DesignConsoleItemBrowserScreen : public DesignConsoleScreen {
public:
    using Items = std::vector<std::shared_ptr<Config::Item>>;

    /// By `SortOrder`; equal ones keep the database's order.
    DesignConsoleItemBrowserScreen(Items items, const std::type_info& itemClass, std::string configurationFileName);

    /// Opens the item that is the click's context.
    virtual void OpenItem(const DesignConsoleButtonControl::ButtonClickParameters& click);

    /// Of the items as they were when the screen was made.
    const Items& Shown() const { return items; }

private:
    Items items;
};

template <class TItem>
class DesignConsoleConfigurationFileBrowserScreen : public DesignConsoleItemBrowserScreen {
public:
    DesignConsoleConfigurationFileBrowserScreen(const Config::ItemDatabase<TItem>& database,
                                                std::string configurationFileName)
        : DesignConsoleItemBrowserScreen(ItemsOf(database), typeid(TItem), std::move(configurationFileName)) {}

private:
    static Items ItemsOf(const Config::ItemDatabase<TItem>& database) {
        return Items(database.begin(), database.end());
    }
};

}  // namespace Zarel::Util::DesignConsole
