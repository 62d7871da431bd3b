/*
 * Turns the "expired" section of the run's first configuration into an update prompt. Initialize
 * publishes the manager and makes it an observer; ConfigurationLoaded stops observing, hands the
 * section to FailVersionCheck and then withdraws the manager. FailVersionCheck chooses the texts
 * and posts them together with a shared DialogResult, then shows the native dialog unless an
 * observer has already finished that result. Both routes end in one handler, which opens the
 * update page unless the player chose to continue, and asks the engine to quit if the update is
 * critical.
 */
#include "backend/prompts/VersionManager.h"

#include "backend/Ondrel.h"
#include "backend/PublishedInstance.h"
#include "backend/client/AppInstanceManager.h"
#include "base/text/Text.h"
#include "base/text/Url.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"
#include "ui/dialogs/NativeDialog.h"

#include <memory>

namespace Zarel::Ondrel {
namespace {

/// The server names the update's page, which can only be on the web: anything else, a file of this machine or another
/// app's link, goes to the store page, as when it names none.
void OpenUpdate(const std::optional<std::string>& url) {
    if (url && Base::IsHttpUrl(*url))
        return ::Zarel::Util::ApplicationUtils::OpenURL(*url);
    if (url)
        Ondrel::LogWarning("The update link is not a web address; opening the store page instead");
    // Without the backend client the store is not known, and nothing opens.
    if (const Ondrel* const ondrel = Ondrel::Instance())
        AppStoreExtensions::OpenStore(ondrel->GetAppInstanceManager().AppVariation.Store, {});
}

}  // namespace

void VersionManager::DialogResult::Describe(Base::TypeBuilder<DialogResult>& type) {
    type.Named("Zarel.Ondrel.VersionManager.DialogResult");
}

void VersionManager::DialogResult::Invoke(int button) {
    // Marked finished before the handler runs, so the first answer wins and a call made from
    // within the handler returns at once.
    if (std::exchange(finished, true))
        return;
    if (handler)
        handler(button);
}

VersionManager* VersionManager::Instance() {
    return PublishedInstance<VersionManager>::Find();
}

void VersionManager::Initialize() {
    // The notification center is given the manager's address, so the manager has to be removed as
    // an observer before it goes away. ConfigurationLoaded does this ahead of Withdraw.
    VersionManager& manager = PublishedInstance<VersionManager>::Publish(std::make_unique<VersionManager>());
    ::Zarel::Util::NotificationCenter::DefaultCenter().AddObserver(&manager, &VersionManager::ConfigurationLoaded,
                                                                   Ondrel::ConfigurationLoadedNotification);
}

void VersionManager::ConfigurationLoaded(const ::Zarel::Util::Notification& /*note*/) {
    // Only the run's first configuration is looked at.
    ::Zarel::Util::NotificationCenter::DefaultCenter().RemoveObserver(this);
    const Ondrel* const ondrel = Ondrel::Instance();
    const Base::DictionaryPtr config = ondrel ? ondrel->GetConfig(false) : nullptr;
    const Base::Variant* expired = config ? config->Find("expired") : nullptr;
    if (const Base::DictionaryPtr section = expired ? expired->AsDictionary() : nullptr)
        FailVersionCheck(*section);
    // The test spares another manager that was published while the notification was being handled.
    // Withdrawing gives up the published instance, so it comes last and no member is used after
    // it.
    if (Instance() == this)
        PublishedInstance<VersionManager>::Withdraw();
}

std::optional<std::string> VersionManager::GetLocalizedString(const Base::Variant* value,
                                                              std::optional<std::string> defaultValue) {
    // A plain text serves every language. A dictionary is searched by language below, and any
    // other kind of value gives the default.
    if (!value || value->IsNone())
        return defaultValue;
    if (const std::string* text = value->AsText())
        return *text;
    const Base::DictionaryPtr translations = value->AsDictionary();
    if (!translations)
        return defaultValue;
    // A device language of "pt-BR" becomes "pt-br", and the keys tried are "pt-br", "pt" and "en".
    // Without a separator the first two are the same, which costs one repeated lookup. An entry
    // that is not a text is passed over for the next key.
    const std::string culture = Base::ToLowerAscii(Motor::Application::Instance().Device.Language);
    const std::string language = culture.substr(0, culture.find_first_of("-_"));
    for (const std::string& key : {culture, language, std::string("en")})
        if (const Base::Variant* translated = translations->Find(key))
            if (const std::string* text = translated->AsText())
                return *text;
    return defaultValue;
}

void VersionManager::FailVersionCheck(const Base::Dictionary& expired) {
    const Base::Variant* criticalValue = expired.Find("critical");
    // A missing or unconvertible value counts as not critical, which leaves the player a way to
    // continue.
    const bool critical = criticalValue && criticalValue->TryTo<bool>().value_or(false);
    const std::string appName = GetAppName().value_or("this application");
    std::string message =
        GetLocalizedString(expired.Find("message"), std::nullopt)
            .value_or(critical ? "There is an important update available for " + appName + ". You need to update now."
                               : "There is an update available for " + appName + ".");
    // Dereferencing holds because GetLocalizedString returns either a text it found or the
    // default, and a default is given here.
    std::string title = *GetLocalizedString(expired.Find("title"), critical ? "Update Required" : "Update Available");
    std::string update = *GetLocalizedString(expired.Find("buttonTitle"), "Install Update Now");
    std::optional<std::string> url = GetLocalizedString(expired.Find("url"), std::nullopt);
    std::optional<std::string> cancel;
    if (!critical)
        cancel = GetLocalizedString(expired.Find("cancelTitle"), "Continue");

    // The numbers follow the button list built below: 0 is the update and 1 is the cancel button.
    // The lambda copies what it needs and leaves out this, since the manager may be withdrawn
    // before the player answers.
    const auto result = std::make_shared<DialogResult>([critical, url](int button) {
        if (button == 1)
            return;
        OpenUpdate(url);
        if (critical)
            ::Zarel::Util::ThreadingUtil::Instance().RunLater([] { Motor::Engine::Instance().RequestQuit(); });
    });

    // The texts are copied in, not moved, because the native dialog below still needs them.
    Base::Dictionary userInfo{{CriticalExpirationKey, critical},
                              {DialogResultKey, Base::ObjectRef::To(*result, result)},
                              {TitleKey, title},
                              {MessageKey, message},
                              {UpdateButtonKey, update}};
    if (cancel)
        userInfo.Set(CancelButtonKey, *cancel);
    ::Zarel::Util::NotificationCenter::DefaultCenter().PostNotification(VersionExpiredNotification, this,
                                                                        std::move(userInfo));
    // An observer that shows its own dialog must invoke the result during the post to keep the
    // native one away. If it answers later, both are on offer and the first answer counts.
    if (result->Finished())
        return;

    // The update must stay first, as the handler treats index 1 as cancel. A critical update has
    // just this one button.
    std::vector<std::string> buttons{update};
    if (cancel)
        buttons.push_back(*cancel);
    ::Zarel::Util::NativeDialog::Show(std::move(title), std::move(message), std::move(buttons),
                                      [result](int button) { result->Invoke(button); });
}

}  // namespace Zarel::Ondrel
