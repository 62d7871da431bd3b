#pragma once

#include "base/Ref.h"
#include "base/TypeName.h"
#include "config/ConfigurationFile.h"
#include "config/loading/ConfigurationFileLoader.h"
#include "console/config/DesignConsoleConfigurationFileBrowserScreen.h"
#include "console/window/DesignConsoleScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Zarel::Util::DesignConsole {

/// The part of the configuration file's main screen that is the same for every class of file: which revision is
/// loaded and which the backend names, downloads of other revisions, the file's values with their overrides, and its
/// item databases. Everything reads the file in force at the moment it is asked.
class DesignConsoleConfigurationFileScreenBase : public DesignConsoleScreen, public Base::Trackable {
public:
    class DesignConsoleConfigurationFileDownloadSpecificRevision;
    class DesignConsoleConfigurationFileListVariablesScreen;
    class DesignConsoleConfigurationFileVariableScreen;

    std::string ConfigDictionaryKey;

    const std::string& ConfigFileName() const { return configFileName; }
    /// A space before each capital that does not follow one: "PromoCode" gives "Promo Code".
    static std::string TypeNameToHumanName(std::string_view name);

    void UpdateRevisionDisplay();
    void ConfigFileChanged();

    /// Reloads the file as the game does at start-up.
    virtual void Reinitialize() = 0;
    /// Null where there is none.
    virtual Config::UntypedConfigurationFileLoader* UntypedLoader() = 0;

    void OnPop() override { StopObserving(); }
    void OnHide() override { StopObserving(); }
    /// Shown again after the console was dismissed, or after a screen above it was left: the file may have changed.
    void OnShow() override { Observe(); }
    void OnAppear() override { Observe(); }

protected:
    DesignConsoleConfigurationFileScreenBase(std::string configFileName, std::string windowTitle,
                                             std::string configDictionaryKey);

    /// Adds the rows. A subclass calls it from its constructor, once it can answer the virtual calls.
    void BuildRows();

    virtual void AddBrowseValuesButton();
    virtual void AddBrowseDatabaseButtons();

    /// A button that browses the database that `database` finds in the file in force when it is pressed.
    template <class TItem>
    void AddBrowseDatabaseButton(
        std::string buttonTitle,
        std::function<std::shared_ptr<const Config::ItemDatabase<TItem>>(const Config::ConfigurationFile&)> database) {
        AddButton(std::move(buttonTitle),
                  [this, database](const DesignConsoleButtonControl::ButtonClickParameters& click) {
                      const auto file = FileInForce();
                      if (!file)
                          return;
                      const auto found = database(*file);
                      if (!found) {
                          Say("The loaded " + configFileName + " has no such database.");
                          return;
                      }
                      Say("");
                      BrowseDatabase<TItem>(*click.Displayer, *found);
                  });
    }
    template <class TItem>
    void AddBrowseDatabaseButton(
        std::function<std::shared_ptr<const Config::ItemDatabase<TItem>>(const Config::ConfigurationFile&)> database) {
        AddBrowseDatabaseButton<TItem>("Browse " + TypeNameToHumanName(Base::ShortTypeName(typeid(TItem))) + "s",
                                       std::move(database));
    }
    template <class TItem>
    void BrowseDatabase(DesignConsoleDisplayer& displayer, const Config::ItemDatabase<TItem>& database) {
        PushScreen(displayer,
                   std::make_shared<DesignConsoleConfigurationFileBrowserScreen<TItem>>(database, configFileName));
    }

    void BrowseVariables(const DesignConsoleButtonControl::ButtonClickParameters& click);
    void GotoDownloadConfigurationFileScreen(const DesignConsoleButtonControl::ButtonClickParameters& click);

    /// The file in force; without one, the status line says so and this gives null.
    std::shared_ptr<Config::ConfigurationFile> FileInForce();
    /// The loader that was there when the rows were built; without one, the status line says so and this gives null.
    Config::UntypedConfigurationFileLoader* LoaderInForce();
    /// The line below the buttons, empty while there is nothing to tell.
    void Say(std::string text);

private:
    static void PushScreen(DesignConsoleDisplayer& displayer, std::shared_ptr<DesignConsoleScreen> screen);

    void Observe();
    void StopObserving();

    std::string configFileName;
    std::shared_ptr<DesignConsoleTextControl> loadedRevisionText;
    std::shared_ptr<DesignConsoleTextControl> currentRevisionText;
    std::shared_ptr<DesignConsoleTextControl> statusText;
    Base::Ref<Config::UntypedConfigurationFileLoader> loader;
    bool hadLoader = false;
};

/// Picks a revision and a server for a download of the configuration file.
class DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileDownloadSpecificRevision
    : public DesignConsoleScreen {
public:
    explicit DesignConsoleConfigurationFileDownloadSpecificRevision(DesignConsoleConfigurationFileScreenBase& screen);

    /// Checked: the main screen may be gone by the time a button here is pressed.
    Base::Ref<DesignConsoleConfigurationFileScreenBase> ConfigFileScreen;

    void UpdateVersionToDownload(int newValue);
    void UpdateURLText();
    /// The loader's test or default address for the revision.
    std::string URL() const;

private:
    int revisionToDownload = 0;
    bool test = true;
    std::shared_ptr<DesignConsoleTextControl> newURLText;
};

/// The file's values whose names begin with a prefix; the names that go on past a further dot are gathered into one
/// button for each group. Drawn anew in every pass.
class DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileListVariablesScreen
    : public DesignConsoleScreen {
public:
    DesignConsoleConfigurationFileListVariablesScreen(std::string configFileName, std::optional<std::string> prefix);

    std::optional<std::string> Prefix;

    void OnGUI(DesignConsoleDisplayer& displayer) override;

    static std::string GetModifiedTitle(const std::string& buttonTitle);

private:
    std::string configFileName;
    /// Whether each group holds an overridden value, in the order the groups were met.
    std::vector<std::pair<std::string, bool>> displayedPrefixes;
};

/// One value, and the tester's override of it.
class DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileVariableScreen
    : public DesignConsoleScreen {
public:
    DesignConsoleConfigurationFileVariableScreen(std::string configFileName, std::string keyToDisplay);

    void OnGUI(DesignConsoleDisplayer& displayer) override;
    /// The override slider's bound: the next power of ten above the value.
    void SetupMax();

    float Max() const { return max; }
    bool Negatives() const { return negatives; }

private:
    /// The value in force, override included; 0 without a file.
    double CurrentValue() const;

    std::string configFileName;
    std::string key;
    float max = 1;
    bool negatives = false;
};

/// The main screen for configuration files of class T. A game derives from it, supplies the loader and the way to
/// reload, calls `BuildRows()` in its constructor and adds it to its screens.
template <std::derived_from<Config::ConfigurationFile> T>
class DesignConsoleConfigurationFileScreen : public DesignConsoleConfigurationFileScreenBase {
public:
    static std::string ConfigFileName() { return TypeNameToHumanName(Base::ShortTypeName(typeid(T))); }

    /// Null where there is none.
    virtual Config::ConfigurationFileLoader<T>* Loader() = 0;
    Config::UntypedConfigurationFileLoader* UntypedLoader() final { return Loader(); }

protected:
    DesignConsoleConfigurationFileScreen() : DesignConsoleConfigurationFileScreen(ConfigFileName(), "configuration") {}
    DesignConsoleConfigurationFileScreen(std::string windowTitle, std::string configDictionaryKey)
        : DesignConsoleConfigurationFileScreenBase(ConfigFileName(), std::move(windowTitle),
                                                   std::move(configDictionaryKey)) {}
};

}  // namespace Zarel::Util::DesignConsole
