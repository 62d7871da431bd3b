#pragma once

#include "engine/scene/Component.h"

/// Opens the pages of the maker's other games, which the setting "OtherGameUrls" lists.
class InboxAds final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<InboxAds>& type);

    /// A button names its game by its place in the list. Any other number opens the maker's home page.
    void OpenLink(int game);
};
