#pragma once

#include "backend/content/ContentListItem.h"
#include "script/Conditional.h"

#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

/// One house ad of a list: its id, its bundle and the condition under which it may be shown.
class BrisvaleAdContent final : public ContentListItem {
public:
    /// None for a null object; an object without "adID" is rejected with "No ad ID".
    static std::shared_ptr<BrisvaleAdContent> GenerateBrisvaleAd(const ::Zarel::Util::JSONObject* obj,
                                                                 std::string& error);

    explicit BrisvaleAdContent(const ::Zarel::Util::JSONObject& obj);

    /// The condition holds; one that cannot be evaluated hides its ad.
    bool CanShow() const;

    ::Zarel::Util::JSONObject ToJSON(std::optional<::Zarel::Util::JSONObject> obj = std::nullopt) const override;

private:
    ::Zarel::Util::Conditional conditional;
};

}  // namespace Zarel::Ondrel
