/*
 * Provides two console screens for trying out ads. The first lists the ad points of the backend
 * configuration as buttons, each of which pushes a screen for its point, and can call up the
 * ratings prompt. The second asks the ad manager for the point's status in every pass, draws it,
 * and then acts on the buttons. The outcome of a rewarded ad comes back through a callback, which
 * stores it in fields that later passes display.
 */
#include "console/backend/DesignConsoleAdsScreen.h"

#include "ads/AdManager.h"
#include "backend/Ondrel.h"
#include "backend/prompts/RatingsPromptManager.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "saving/awards/AwardData.h"
#include "saving/economy/CurrencyConfiguration.h"

#include <ranges>

namespace Zarel::Util::DesignConsole {
namespace {

using Click = DesignConsoleButtonControl::ButtonClickParameters;
using Ondrel::AdManager;
using Ondrel::IncentivizedAdResult;

// A value without a name here is shown as its number.
std::string NameOf(IncentivizedAdResult result) {
    switch (result) {
    case IncentivizedAdResult::Canceled: return "Canceled";
    case IncentivizedAdResult::ContentUnavailable: return "ContentUnavailable";
    case IncentivizedAdResult::NotCompleted: return "NotCompleted";
    case IncentivizedAdResult::Completed: return "Completed";
    }
    return std::to_string(static_cast<int>(result));
}

/// The currency that the offer wall pays in, which is the one a rewarded ad pays in too.
Saving::CurrencyType RewardCurrency() {
    const auto tapjoy = std::ranges::find_if(Saving::CurrencyTypes, [](Saving::CurrencyType type) {
        return Saving::CurrencyTypeExtensions::GetConfiguration(type).Tapjoy;
    });
    // If no currency is marked for the offer wall, the reward is paid in the basic one.
    return tapjoy != Saving::CurrencyTypes.end() ? *tapjoy : Saving::CurrencyType::Basic;
}

void Line(std::string_view label, std::string_view text) {
    DesignConsoleTextControl::DisplayOnce(label, text, false);
}

}  // namespace

DesignConsoleAdsScreen::DesignConsoleAdsScreen() : DesignConsoleScreen("Ads") {
    AddText("Ad Points");
    const Ondrel::Ondrel* backend = Ondrel::Ondrel::Instance();
    if (!backend)
        AddText(std::string(NoBackendText));
    // Each step passes null on, so a missing backend, configuration or "adPoints" key just leaves
    // the list empty. The ratings button is added in any case.
    const Base::DictionaryPtr config = backend ? backend->GetConfig(false) : nullptr;
    const Base::Variant* adPoints = config ? config->Find("adPoints") : nullptr;
    if (const Base::DictionaryPtr points = adPoints ? adPoints->AsDictionary() : nullptr)
        for (const auto& [name, point] : *points)
            AddButton(
                name,
                [](const Click& click) {
                    // The point's name travels as the button's context, the last argument of
                    // `AddButton`, so the handler needs to capture nothing from the loop.
                    click.Displayer->PushScreen(std::make_shared<DesignConsoleAdPointScreen>(click.Context.ToString()));
                },
                name);
    AddButton("Show Ratings Prompt", [this](const Click& click) { ShowRatingsPrompt(click); });
}

void DesignConsoleAdsScreen::ShowRatingsPrompt(const Click& click) {
    Ondrel::RatingsPromptManager* prompt = Ondrel::RatingsPromptManager::Instance();
    if (!prompt) {
        // The flag is set as it is read, so repeated clicks add the message only once.
        if (!std::exchange(saidNoRatingsPrompt, true))
            AddText(std::string(NoRatingsPromptText));
        return;
    }
    prompt->ShowRatingsPromptMessage(true);
    // The console closes only after a prompt was really asked for. Without a manager it stays open
    // to show the message.
    click.Displayer->CloseConsole();
}

// The base is initialized before the members, so the title is put together before the name is
// moved away.
DesignConsoleAdPointScreen::DesignConsoleAdPointScreen(std::string adPointName)
    : DesignConsoleScreen("Ad Point: " + adPointName), AdPointName(std::move(adPointName)) {}

void DesignConsoleAdPointScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    const AdManager* manager = AdManager::Instance();
    if (!manager) {
        DesignConsoleTextControl::DisplayOnce(NoAdManagerText, false);
        // The base class still draws its own controls, so the screen remains usable without a
        // manager.
        DesignConsoleScreen::OnGUI(displayer);
        return;
    }
    // One status serves the whole pass, so the lines drawn from it agree with each other.
    const std::optional<InterstitialAdPointStatus> status = manager->GetAdPointStatus(AdPointName);
    if (status) {
        // Copied into the field because `RequestAd` and `ShowAd` read it there. If the status goes
        // away, the toggle below carries on from the last value.
        Incentivized = status->Incentivized;
        DesignConsoleTextControl::DisplayOnce(std::string("Incentivized: ") + (Incentivized ? "True" : "False"), false);
        // Loading is tested first: while one adapter loads, a current one is not shown.
        if (status->LoadingAdAdapter) {
            Line("Status: ", "Loading Ad");
            Line("Network: ", *status->LoadingAdAdapter);
        } else if (status->CurrentAdAdapter) {
            // An adapter that is current but holds no ad is taken to have displayed it.
            Line("Status: ", status->HasAd ? "Has Ad" : "Displayed Ad");
            Line("Network: ", *status->CurrentAdAdapter);
        } else {
            Line("Status: ", "Idle (No ad loaded)");
        }
    } else {
        Incentivized = DesignConsoleToggleControl::DisplayOnce("Treat As Incentivized", Incentivized);
        Line("Status: ", "Not initialized");
    }
    // The buttons may end this screen; nothing of it is touched after them.
    const bool request = DesignConsoleButtonControl::DisplayOnce("Request Ad");
    const bool show = DesignConsoleButtonControl::DisplayOnce("Show Ad (Skip Timer)");
    if (IncentivizedResult)
        Line("Result: ", *IncentivizedResult);
    if (IncentivizedExtraAwardResult)
        Line("Extra Award: ", *IncentivizedExtraAwardResult);
    if (status) {
        DesignConsoleTextControl::DisplayOnce("<b>Configurations</b>", false);
        for (const std::string& name : status->Configurations) {
            // Every configuration is listed, with a plus if it is valid at present and a minus if
            // not. If only the second of A and B is valid, the lines are "-A" and "+B".
            const bool valid =
                std::ranges::find(status->ValidConfigurations, name) != status->ValidConfigurations.end();
            DesignConsoleTextControl::DisplayOnce((valid ? "+" : "-") + name, false);
        }
    }
    DesignConsoleScreen::OnGUI(displayer);
    // The clicks were only noted while drawing. They are carried out last, because loading or
    // showing an ad may end this screen.
    if (request)
        RequestAd();
    if (show)
        ShowAd();
}

void DesignConsoleAdPointScreen::RequestAd() {
    // The manager is fetched anew instead of being handed over by `OnGUI`. The variable declared
    // in the condition stays in scope in the else branches.
    if (AdManager* manager = AdManager::Instance(); !manager)
        return;
    else if (Incentivized)
        manager->EnsureIncentivizedInterstitialLoading(AdPointName);
    else
        manager->EnsureInterstitialLoading(AdPointName);
}

void DesignConsoleAdPointScreen::ShowAd() {
    AdManager* manager = AdManager::Instance();
    if (!manager)
        return;
    // An ordinary interstitial reports nothing back, so the result lines keep what the last
    // rewarded ad left there.
    if (!Incentivized) {
        manager->ShowInterstitial(AdPointName, {}, true, true);
        return;
    }
    // The outcome may come after the tester has left this screen: then it goes nowhere.
    manager->LoadAndShowIncentivizedInterstitial(
        RewardCurrency(), AdPointName,
        {this, [this](IncentivizedAdResult result, const std::shared_ptr<Saving::AwardData>& award) {
             IncentivizedResult = NameOf(result);
             // Reset when there is no award, so that an extra award from an earlier ad does not
             // stand beside the new result.
             IncentivizedExtraAwardResult = award ? std::optional(award->ToString()) : std::nullopt;
         }});
}

}  // namespace Zarel::Util::DesignConsole
