/*
 * Shows which configuration revision is loaded and which one the backend names, and offers buttons
 * to reload, download, revert and browse. BuildRows makes the rows and looks up the loader; after
 * that, notifications refresh the two revision lines while the screen is observing. Button
 * handlers fetch the file or loader at the moment of the press through FileInForce and
 * LoaderInForce, which put a message in the status line when there is none. A nested screen picks
 * a revision and server, and reaches the loader through the main screen.
 */
#include "console/config/DesignConsoleConfigurationFileScreen.h"

#include "backend/Ondrel.h"
#include "base/Errors.h"
#include "base/text/Format.h"
#include "config/items/ExpirableItemDatabase.h"
#include "config/items/InventoryItemDatabase.h"
#include "config/items/PromoCodeDatabase.h"
#include "config/store/StoreItemDatabase.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "foundation/notifications/NotificationCenter.h"

#include <limits>

namespace Zarel::Util::DesignConsole {
namespace {

using Click = DesignConsoleButtonControl::ButtonClickParameters;

// Covers the ASCII letters A to Z only, whatever the locale.
bool IsCapital(char character) {
    return character >= 'A' && character <= 'Z';
}

/// The section of the application configuration that names this file's revision, if there is one.
Base::DictionaryPtr SectionOf(const Ondrel::Ondrel& backend, const std::string& key) {
    // A missing application configuration and a missing key both give null, so callers need a
    // single test.
    const Base::DictionaryPtr app = backend.GetAppDictionary();
    return app && app->Contains(key) ? app->At(key).AsDictionary() : nullptr;
}

}  // namespace

std::string DesignConsoleConfigurationFileScreenBase::TypeNameToHumanName(std::string_view name) {
    std::string human;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Looking at the previous character keeps runs of capitals together: "StoreURL" gives
        // "Store URL", but "URLCode" stays as it is. The test on `i` prevents a leading space and
        // a read before the start.
        if (i > 0 && IsCapital(name[i]) && !IsCapital(name[i - 1]))
            human += ' ';
        human += name[i];
    }
    return human;
}

// Only stores the names. Rows have to wait for BuildRows, since UntypedLoader is pure virtual here
// and can't be called before the derived part exists.
DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileScreenBase(std::string configFileName,
                                                                                   std::string windowTitle,
                                                                                   std::string configDictionaryKey)
    : DesignConsoleScreen(std::move(windowTitle)), ConfigDictionaryKey(std::move(configDictionaryKey)),
      configFileName(std::move(configFileName)) {}

// The two revision lines come first because the refresh that follows writes into them.
void DesignConsoleConfigurationFileScreenBase::BuildRows() {
    loadedRevisionText = AddText("", false);
    currentRevisionText = AddText("", false);
    UpdateRevisionDisplay();
    Observe();

    // Looked up once and held as a checked reference. `hadLoader` remembers that there was one, so
    // that a loader that has gone can be told from one that never existed.
    if (Config::UntypedConfigurationFileLoader* found = UntypedLoader()) {
        loader = *found;
        hadLoader = true;
    }
    AddButton("Reload " + configFileName, [this] { Reinitialize(); });
    // The handler asks for the loader at each press instead of capturing it, as it may have gone
    // since the rows were built.
    AddButton("Redownload current revision", [this] {
        if (auto* in = LoaderInForce())
            in->DownloadCurrentRevisionAgain();
    });
    AddButton("Download specific revision", [this](const Click& click) { GotoDownloadConfigurationFileScreen(click); });
    AddButton("Revert to built in file", [this] {
        if (auto* in = LoaderInForce())
            in->ReloadBuiltinConfig();
    });
    statusText = AddText("", false);
    AddBrowseValuesButton();
    AddBrowseDatabaseButtons();
}

void DesignConsoleConfigurationFileScreenBase::Observe() {
    // Once: a screen shown again must not answer each notification twice.
    StopObserving();
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    // One handler serves both notifications, because the first line depends on the loaded file and
    // the second on the backend's configuration.
    center.AddObserver(this, &DesignConsoleConfigurationFileScreenBase::ConfigFileChanged,
                       Config::UntypedConfigurationFileLoader::LoadedNotification);
    center.AddObserver(this, &DesignConsoleConfigurationFileScreenBase::ConfigFileChanged,
                       Ondrel::Ondrel::ConfigurationLoadedNotification);
    // Catches up with changes announced while the screen was hidden and not observing.
    UpdateRevisionDisplay();
}

void DesignConsoleConfigurationFileScreenBase::StopObserving() {
    NotificationCenter::DefaultCenter().RemoveObserver(ObjectIdentity(this));
}

void DesignConsoleConfigurationFileScreenBase::ConfigFileChanged() {
    UpdateRevisionDisplay();
}

void DesignConsoleConfigurationFileScreenBase::UpdateRevisionDisplay() {
    // Nothing to write to before BuildRows. It makes both lines before the first refresh, so
    // testing one is enough.
    if (!loadedRevisionText)
        return;
    const auto file = Config::ConfigurationFile::Instance();
    if (!file) {
        loadedRevisionText->Text = "<color=red>No loaded " + configFileName + "!</color>";
        currentRevisionText->Text = "-";
        return;
    }
    loadedRevisionText->Text = "Loaded Revision: " + std::to_string(file->Revision);
    const Ondrel::Ondrel* backend = Ondrel::Ondrel::Instance();
    if (!backend) {
        currentRevisionText->Text = "<color=red>Ondrel unavailable</color>";
        return;
    }
    const Base::DictionaryPtr section = SectionOf(*backend, ConfigDictionaryKey);
    // A missing section, a missing entry and a value that doesn't convert to a number all end up
    // as -1 in the line below. With revision 42 and an address, the line reads "Current (from app
    // config): 42" followed directly by the address in brackets.
    const std::optional<int> revision =
        section && section->Contains("revision") ? section->At("revision").TryTo<int>() : std::nullopt;
    std::string line = "Current (from app config): " + std::to_string(revision.value_or(-1));
    if (section && section->Contains("url"))
        if (const std::string* url = section->At("url").AsText())
            line += "(" + *url + ")";
    currentRevisionText->Text = std::move(line);
}

void DesignConsoleConfigurationFileScreenBase::AddBrowseValuesButton() {
    AddButton("Browse Values", [this](const Click& click) { BrowseVariables(click); });
}

// The titles come from the item class: InventoryItem gives "Browse Inventory Items". Each lambda
// runs when its button is pressed, on the file in force then, and names its return type so that
// the result is the const pointer the button template expects.
void DesignConsoleConfigurationFileScreenBase::AddBrowseDatabaseButtons() {
    using File = const Config::ConfigurationFile&;
    AddBrowseDatabaseButton<Config::InventoryItem>(
        [](File file) -> std::shared_ptr<const Config::ItemDatabase<Config::InventoryItem>> { return file.Inventory; });
    AddBrowseDatabaseButton<Config::StoreItem>(
        [](File file) -> std::shared_ptr<const Config::ItemDatabase<Config::StoreItem>> { return file.Store; });
    AddBrowseDatabaseButton<Config::ExpirableItem>(
        [](File file) -> std::shared_ptr<const Config::ItemDatabase<Config::ExpirableItem>> {
            return file.Expirables;
        });
    AddBrowseDatabaseButton<Config::PromoCode>(
        [](File file) -> std::shared_ptr<const Config::ItemDatabase<Config::PromoCode>> {
            return file.UniversalCodes;
        });
}

// The file is only tested for here; the new screen gets the name, not the file. Clearing the
// status line first keeps an old message from greeting the tester on return.
void DesignConsoleConfigurationFileScreenBase::BrowseVariables(const Click& click) {
    if (!FileInForce())
        return;
    Say("");
    PushScreen(*click.Displayer,
               std::make_shared<DesignConsoleConfigurationFileListVariablesScreen>(configFileName, std::nullopt));
}

void DesignConsoleConfigurationFileScreenBase::GotoDownloadConfigurationFileScreen(const Click& click) {
    if (!LoaderInForce())
        return;
    Say("");
    PushScreen(*click.Displayer, std::make_shared<DesignConsoleConfigurationFileDownloadSpecificRevision>(*this));
}

// The shared pointer keeps the file alive while the caller works with it, even if another is
// loaded meanwhile.
std::shared_ptr<Config::ConfigurationFile> DesignConsoleConfigurationFileScreenBase::FileInForce() {
    auto file = Config::ConfigurationFile::Instance();
    if (!file)
        Say("<color=red>No loaded " + configFileName + "!</color>");
    return file;
}

// With a file name of "Game Config", the message is "There is no loader for the Game Config." if
// none was ever found, and "The loader of the Game Config has gone." if it was there when the rows
// were built.
Config::UntypedConfigurationFileLoader* DesignConsoleConfigurationFileScreenBase::LoaderInForce() {
    if (!loader)
        Say("<color=red>" + std::string(hadLoader ? "The loader of the " : "There is no loader for the ") +
            configFileName + (hadLoader ? " has gone." : ".") + "</color>");
    return loader.Get();
}

// Does nothing until BuildRows has made the status line.
void DesignConsoleConfigurationFileScreenBase::Say(std::string text) {
    if (statusText)
        statusText->Text = std::move(text);
}

void DesignConsoleConfigurationFileScreenBase::PushScreen(DesignConsoleDisplayer& displayer,
                                                          std::shared_ptr<DesignConsoleScreen> screen) {
    displayer.PushScreen(std::move(screen));
}

using DownloadScreen = DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileDownloadSpecificRevision;

DownloadScreen::DesignConsoleConfigurationFileDownloadSpecificRevision(DesignConsoleConfigurationFileScreenBase& screen)
    : DesignConsoleScreen("Download new " + screen.ConfigFileName()), ConfigFileScreen(screen) {
    // Starts from the loaded revision, or from 0 without a file. This has to precede the address
    // line below, whose text is worked out from it.
    if (const auto file = Config::ConfigurationFile::Instance())
        revisionToDownload = file->Revision;
    newURLText = AddText(URL(), false);
    AddIntTextField(
        "Revision", [this] { return revisionToDownload; }, [this](int value) { UpdateVersionToDownload(value); }, 0,
        std::numeric_limits<int>::max());
    // The initial `true` has to match the default of `test`; otherwise the toggle and the first
    // address shown would disagree.
    AddToggle("Use Test URL", true, [this](bool on) {
        test = on;
        UpdateURLText();
    });
    AddButton("Download", [this] {
        if (auto* loader = ConfigFileScreen->LoaderInForce())
            loader->DownloadTestData(revisionToDownload, test);
        else
            UpdateURLText();  // which then says that there is no loader, here where the tester looks
    });
}

// The address line is plain text that doesn't follow the number by itself, so each change rewrites
// it.
void DownloadScreen::UpdateVersionToDownload(int newValue) {
    revisionToDownload = newValue;
    UpdateURLText();
}

void DownloadScreen::UpdateURLText() {
    newURLText->Text = URL();
}

// Reads the loader directly instead of through LoaderInForce, so that showing an address never
// writes to the main screen's status line. A main screen that has gone and a loader that has gone
// give the same text.
std::string DownloadScreen::URL() const {
    const Config::UntypedConfigurationFileLoader* loader = ConfigFileScreen ? ConfigFileScreen->loader.Get() : nullptr;
    if (!loader)
        return "<color=red>No loader</color>";
    const std::string& format = test ? loader->TestURL : loader->DefaultURL;
    try {
        return Base::Format(format, revisionToDownload);
    } catch (const Base::FormatError&) {
        // The loader will refuse it too; the tester sees the setting as it is.
        return format;
    }
}

}  // namespace Zarel::Util::DesignConsole
