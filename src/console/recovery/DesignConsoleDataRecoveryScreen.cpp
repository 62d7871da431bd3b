/*
 * Lays out the rows of the recovery tool and holds the parts of it that need none of the game's
 * own types. Build wires the buttons to virtual operations of the derived screen, which report
 * back through the shared status control and the text helpers here. An edit runs from a text field
 * through its range check into an updater, which turns the wanted balance into an earned or a
 * spent amount.
 */
#include "console/recovery/DesignConsoleDataRecoveryScreen.h"

#include "base/text/Numbers.h"
#include "saving/economy/Amounts.h"
#include "saving/game/AbstractMainData.h"

namespace Zarel::Util::DesignConsole {

DesignConsoleDataRecoveryScreenBase::DesignConsoleDataRecoveryScreenBase() : DesignConsoleScreen("Data Recovery") {}

// AddRecoveryControls is virtual, so this has to run once the derived part of the object exists,
// not from the base constructor. The callbacks hold a plain `this`, so the controls must not be
// used after the screen is gone.
void DesignConsoleDataRecoveryScreenBase::Build(std::function<bool()> loaded) {
    key = AddTextField("Key", "", {});
    AddButton("Download data for above key", [this](const Click& click) { LoadData(click); });
    AddButton("Load data from local game", [this](const Click& click) { LoadDataFromGame(click); });
    status = AddText("Load data to begin.");
    ControlList group{
        std::make_shared<DesignConsoleButtonControl>(
            "Browse All Data...", [this](const Click& click) { BrowseLoadedGame(click); }, Base::Variant()),
        std::make_shared<DesignConsoleButtonControl>("Load data into game", [this] { LoadDataIntoGame(); }),
        std::make_shared<DesignConsoleButtonControl>(
            "Upload...", [this](const Click& click) { GotoReviewScreen(click); }, Base::Variant()),
    };
    AddRecoveryControls(group);
    // The predicate guards more than looks: browsing, uploading and the default editors
    // dereference the loaded game without a null check.
    AddGroup(std::move(loaded), std::move(group));
}

std::shared_ptr<DesignConsoleTextFieldControl>
DesignConsoleDataRecoveryScreenBase::CreateIntTextField(std::string label, IntGetter getValue, IntSetter setValue,
                                                        int min, int max) {
    return std::make_shared<DesignConsoleTextFieldControl>(
        std::move(label), [getValue = std::move(getValue)] { return std::to_string(getValue()); },
        [setValue = std::move(setValue), min, max](const std::string& text) {
            // Text that does not parse, or lies outside min to max (both included), is dropped and
            // the value stays as it was.
            if (const std::optional<int> value = Base::TryParse<int>(text); value && *value >= min && *value <= max)
                setValue(*value);
        });
}

DesignConsoleDataRecoveryScreenBase::IntSetter
DesignConsoleDataRecoveryScreenBase::MakeUpdater(IntGetter getBalance, IntGetter getEarned, IntGetter getSpent,
                                                 IntSetter setEarned, IntSetter setSpent) const {
    struct Found {
        int Load = -1;  ///< Of the record whose amounts these are; none yet.
        int Earned = 0;
        int Spent = 0;
    };
    // Shared, because std::function copies its callable and every copy must see the same found
    // amounts.
    auto found = std::make_shared<Found>();
    return [this, found, getBalance = std::move(getBalance), getEarned = std::move(getEarned),
            getSpent = std::move(getSpent), setEarned = std::move(setEarned),
            setSpent = std::move(setSpent)](int balance) {
        // Amounts found in an earlier record would be written into this one.
        if (found->Load != Loads()) {
            *found = {Loads(), getEarned(), getSpent()};
        } else {
            // Undoes the previous entry first, so that repeated edits do not pile up. With 100
            // earned, 30 spent and a balance of 70, entering 50 makes spent 30 + 70 - 50 = 50.
            // Entering 90 next restores 100 and 30, reads 70 again and makes earned 100 + 90 - 70
            // = 120.
            setEarned(found->Earned);
            setSpent(found->Spent);
        }
        const std::int64_t current = getBalance();
        if (balance < current)
            setSpent(Saving::ClampAmount(found->Spent + current - balance));
        else
            setEarned(Saving::ClampAmount(found->Earned + balance - current));
    };
}

std::string DesignConsoleDataRecoveryScreenBase::StatusForRecord(const Saving::AbstractMainData& record,
                                                                 int minAppVersion) {
    const Saving::Metadata& metadata = *record.Metadata();
    // The version packs three parts into one integer, two decimal digits each for the last two:
    // 10203 reads as 1.2.3.
    const int version = metadata.AppVersion;
    std::string text = "Date Saved: " + metadata.SaveDate.ToString("g") +
                       "\nApp Version: " + std::to_string(version / 10000) + "." + std::to_string(version / 100 % 100) +
                       "." + std::to_string(version % 100) + "\nDevice Name: " + metadata.SavingDeviceName;
    if (version < minAppVersion)
        text += "\n****IMPORTANT****:\n USER WILL BE REQUIRED TO UPGRADE UPON LOADING RECOVERY DATA.";
    if (record.IdentityData()->Provider.empty())
        text += "\n****IMPORTANT****:\n USER IS NOT SIGNED IN TO FACEBOOK AND WILL BE UNABLE TO LOAD RECOVERY DATA.";
    return text;
}

void DesignConsoleDataRecoveryScreenBase::PushNotSignedIn(const Click& click, std::string text) {
    auto screen = std::make_shared<DesignConsoleScreen>("Not signed into Facebook.");
    screen->AddText(std::move(text));
    if (click.Displayer)
        click.Displayer->PushScreen(std::move(screen));
}

std::string DesignConsoleDataRecoveryScreenBase::TransferErrorText(const Ondrel::GameDataTransfer::Error& error) {
    using Type = Ondrel::GameDataTransfer::Error::Type;
    // Success is tested first, so a detail text cannot hide it. After that a non-empty detail wins
    // over the bare error kind.
    if (error.ErrorType == Type::NoError)
        return "Upload Completed.";
    if (error.Detail && !error.Detail->empty())
        return *error.Detail;
    return error.ErrorType == Type::NetworkError ? "NetworkError" : "ServerError";
}

}  // namespace Zarel::Util::DesignConsole
