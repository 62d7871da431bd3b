/*
 * Turns one JSON entry of a house-ad list into an ad and back again. The factory checks for the id
 * before the constructor reads it, and the same object also feeds the base item and the condition.
 */
#include "ads/house/BrisvaleAdContent.h"

#include "base/Arithmetic.h"
#include "engine/core/Log.h"

namespace Zarel::Ondrel {

using ::Zarel::Util::JSONObject;

std::shared_ptr<BrisvaleAdContent> BrisvaleAdContent::GenerateBrisvaleAd(const JSONObject* obj, std::string& error) {
    error.clear();
    // Null comes back with the error left empty, which tells an absent object from a rejected one.
    if (!obj)
        return nullptr;
    if (!obj->ContainsKey("adID")) {
        error = "No ad ID";
        return nullptr;
    }
    return std::make_shared<BrisvaleAdContent>(*obj);
}

BrisvaleAdContent::BrisvaleAdContent(const JSONObject& obj) : ContentListItem(obj), conditional(obj) {
    // Truncated towards zero, as the list's numbers are read everywhere; out of range it is rejected.
    ID = Base::Narrow<std::int32_t>(obj.GetValue("adID")->LongNumber());
}

bool BrisvaleAdContent::CanShow() const {
    try {
        return conditional.Evaluate();
    } catch (const std::exception& failure) {
        Motor::Log::Warning("The condition of house ad " + std::to_string(ID) + " failed: " + failure.what());
        return false;
    }
}

JSONObject BrisvaleAdContent::ToJSON(std::optional<JSONObject> obj) const {
    // The object is passed along in turn: base item first, then the condition, then the id.
    JSONObject result = conditional.ToJSON(ContentListItem::ToJSON(std::move(obj)));
    result.Add("adID", ID);
    return result;
}

}  // namespace Zarel::Ondrel
