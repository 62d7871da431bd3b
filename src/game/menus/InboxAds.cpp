/*
 * Opens a listed game's page, or the home page when the number is outside the list. With three
 * pages, 0 to 2 open theirs, while -1 and 3 open the home page.
 */
#include "game/menus/InboxAds.h"

#include "base/Reflection.h"
#include "foundation/system/ApplicationUtils.h"
#include "game/menus/Choices.h"
#include "platform/Settings.h"

void InboxAds::Describe(Base::TypeBuilder<InboxAds>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("OpenLink", &InboxAds::OpenLink);
}

void InboxAds::OpenLink(int game) {
    const std::vector<std::string>& pages = Platform::Settings::Instance().Texts("OtherGameUrls");
    if (game >= 0 && game < std::ssize(pages))
        Zarel::Util::ApplicationUtils::OpenURL(pages[game]);
    else
        Choices::OpenLink("HomePageUrl");
}
