#include "console/files/DesignConsoleFilesScreen.h"

#include "base/io/Files.h"
#include "base/time/DateTime.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "engine/core/Application.h"
#include "foundation/system/ApplicationUtils.h"

#include <sys/stat.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;
using namespace Zarel::Util::DesignConsole;
namespace ApplicationUtils = Zarel::Util::ApplicationUtils;

namespace {

using Screen = DesignConsoleScreen;
using Click = DesignConsoleFilesScreen::Click;

/// The path less as many characters as the persistent data directory that the engine reports has: below that
/// directory it starts with the separator, and the directory itself has an empty title.
std::string RelativeTitle(const fs::path& path) {
    const std::string whole = path.string();
    const std::size_t skip = Motor::Application::Instance().Directories().Data.string().size();
    return skip < whole.size() ? whole.substr(skip) : std::string();
}

/// The folders the program keeps its own files in, with links resolved: nothing here reaches past them.
std::vector<fs::path> OwnFolders() {
    std::vector<fs::path> folders;
    for (const fs::path& folder :
         {ApplicationUtils::PersistentDataPath(), Motor::Application::Instance().Directories().Data})
        if (!folder.empty()) {
            // Without a trailing separator, whose empty last name no path below would match.
            const fs::path resolved = fs::weakly_canonical(folder);
            folders.push_back(resolved.has_filename() ? resolved : resolved.parent_path());
        }
    return folders;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    const auto [mismatch, _] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return mismatch == folder.end();
}

/// The path as given, once it is known to lie in one of the program's folders with its links followed: a link or a
/// ".." that leads out of them is refused before anything is read or deleted. `itself` judges the last name as it
/// stands, so that a link is taken, and deleted, as the entry in the folder that it is.
fs::path Confined(const fs::path& given, bool itself = false) {
    const fs::path name = given.filename();
    if (itself && (name.empty() || name == "." || name == ".."))
        throw fs::filesystem_error("Not a file", given, std::make_error_code(std::errc::invalid_argument));
    const fs::path resolved = itself ? fs::canonical(given.parent_path()) / name : fs::canonical(given);
    if (std::ranges::none_of(OwnFolders(), [&resolved](const fs::path& folder) { return IsWithin(resolved, folder); }))
        throw fs::filesystem_error("The path lies outside the program's folders", given,
                                   std::make_error_code(std::errc::permission_denied));
    return given;
}

fs::path PathOf(const Click& click, bool itself = false) {
    return Confined(fs::path(click.Context.ToString()), itself);
}

std::string FileDate(Base::DateTime utc) {
    return utc.ToLocalTime().ToString();
}

Base::DateTime FromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
    return Base::DateTime::FromUnixMilliseconds(seconds * 1000 + nanoseconds / 1'000'000);
}

struct FileTimes {
    Base::DateTime Creation, LastWrite;
};

/// The file system that has no birth time gives the last change of the file's status in its place.
FileTimes TimesOf(const fs::path& file) {
    struct statx facts {};
    if (statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME, &facts) != 0)
        throw fs::filesystem_error("Cannot read the file's times", file,
                                   std::error_code(errno, std::generic_category()));
    const statx_timestamp& created = (facts.stx_mask & STATX_BTIME) ? facts.stx_btime : facts.stx_ctime;
    return {FromUnix(created.tv_sec, created.tv_nsec), FromUnix(facts.stx_mtime.tv_sec, facts.stx_mtime.tv_nsec)};
}

/// The flags that a file can have here: hidden by its name, read-only by its permissions.
std::string AttributesOf(const fs::path& file) {
    std::vector<std::string> names;
    if (file.filename().string().starts_with('.'))
        names.emplace_back("Hidden");
    if ((fs::status(file).permissions() & fs::perms::owner_write) == fs::perms::none)
        names.emplace_back("ReadOnly");
    if (names.empty())
        names.emplace_back("Normal");
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace

DesignConsoleFilesScreen::DesignConsoleFilesScreen() : DesignConsoleScreen("Files") {
    const Motor::AppDirectories& engine = Motor::Application::Instance().Directories();
    AddText("<b>Data Path:</b>\n" + engine.Assets.string());
    AddText("<b>Persistent Data Path:</b>\n" + ApplicationUtils::PersistentDataPath().string());
    AddText("<b>(Device Reported):</b>\n" + engine.Data.string());
    // What ships with the program is read straight from its assets.
    AddText("<b>Streaming Assets Path:</b>\n" + engine.Assets.string());
    AddText("<b>Temporary Cache Path:</b>\n" + ApplicationUtils::TemporaryCachePath().string());
    AddText("<b>(Device Reported):</b>\n" + engine.Cache.string());
    AddButton("Browse Persistent Data", &BrowseData, ApplicationUtils::PersistentDataPath().string());
}

void DesignConsoleFilesScreen::BrowseData(const Click& click) {
    const fs::path directory = PathOf(click);
    auto listing = std::make_shared<Screen>(RelativeTitle(directory));
    for (auto& entry : CreateAllEntries(directory))
        listing->AddControl(std::move(entry));
    click.Displayer->PushScreen(std::move(listing));
}

Screen::ControlList DesignConsoleFilesScreen::CreateAllEntries(const fs::path& directory) {
    ControlList directories, files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        const fs::path& path = entry.path();
        if (entry.is_directory())
            directories.push_back(
                std::make_shared<DesignConsoleButtonControl>(path.filename().string(), &BrowseData, path.string()));
        else
            files.push_back(std::make_shared<DesignConsoleButtonControl>(
                "     <b>" + path.filename().string() + "</b> - " + std::to_string(entry.file_size()) + "b", &ShowFile,
                path.string()));
    }
    directories.insert(directories.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
    return directories;
}

void DesignConsoleFilesScreen::ShowFile(const Click& click) {
    const fs::path file = PathOf(click);
    const FileTimes times = TimesOf(file);
    auto screen = std::make_shared<Screen>(RelativeTitle(file));
    screen->AddText("<b>Size</b>: " + std::to_string(fs::file_size(file)));
    screen->AddText("<b>Attributes</b>: " + AttributesOf(file));
    screen->AddText("<b>Creation Time</b>: " + FileDate(times.Creation));
    screen->AddText("<b>Last Write Time</b>: " + FileDate(times.LastWrite));
    screen->AddButton("View File", &ViewFile, click.Context);
    screen->AddButton("Delete File", &ConfirmDeleteFile, click.Context);
    click.Displayer->PushScreen(std::move(screen));
}

void DesignConsoleFilesScreen::ViewFile(const Click& click) {
    const fs::path file = PathOf(click);
    // Put in the row as it stands: nothing it holds is read as a format, and broken tags or bytes show as written.
    std::string content(Base::AsText(Base::ReadFile(file)));
    auto viewer = std::make_shared<Screen>(RelativeTitle(file));
    viewer->AddText(std::move(content));
    click.Displayer->PushScreen(std::move(viewer));
}

void DesignConsoleFilesScreen::ConfirmDeleteFile(const Click& click) {
    const fs::path file = PathOf(click, true);
    auto confirm = std::make_shared<Screen>("Confirm Delete");
    confirm->AddText("Are you sure you want to delete");
    // As it stands, so that a name that looks like markup still names the file that goes.
    confirm->AddText(file.string(), true);
    confirm->AddButton("Delete", [file](const Click& deleting) {
        // Judged again: the entry may have been replaced meanwhile. Only a file goes, and one that is not there is an
        // error, not a deletion.
        const fs::path entry = Confined(file, true);
        if (fs::is_directory(fs::symlink_status(entry)))
            throw fs::filesystem_error("Not a file", entry, std::make_error_code(std::errc::is_a_directory));
        if (!fs::remove(entry))
            throw fs::filesystem_error("Cannot delete the file", entry,
                                       std::make_error_code(std::errc::no_such_file_or_directory));
        for (int i = 0; i < 3; ++i)
            deleting.Displayer->PopScreen();
        BrowseData({deleting.Displayer, deleting.Screen, file.parent_path().string()});
    });
    confirm->AddButton("Cancel", [](const Click& cancelling) { cancelling.Displayer->PopScreen(); });
    click.Displayer->PushScreen(std::move(confirm));
}
