/*
 * Reads a code's dates, category and contents, and turns the contents into an award only when it
 * is first asked for. The raw dictionary is held until then, and later calls share the one award.
 */
#include "config/items/PromoCode.h"

#include "base/Reflection.h"
#include "foundation/collections/DictionaryExtensions.h"
#include "saving/awards/AwardDataParser.h"

namespace Zarel::Config {
namespace {

namespace Dict = Util::DictionaryExtensions;

}  // namespace

void PromoCode::Describe(Base::TypeBuilder<PromoCode>& type) {
    type.Extends<Item>();
    type.For(Base::Audience::Console)
        .Field("ActivationDate", &PromoCode::ActivationDate)
        .Field("ExpirationDate", &PromoCode::ExpirationDate)
        .Field("Category", &PromoCode::Category);
}

// Each date has one substitute for a missing value and the opposite one for an unreadable value. A
// missing "start" becomes the earliest date, an unreadable one the latest.
PromoCode::PromoCode(const Base::Dictionary& dict, int sortOrder)
    : Item(dict, sortOrder),
      ActivationDate(Dict::GetDateTime(dict, "start", Base::DateTime::MinValue(), Base::DateTime::MaxValue())),
      ExpirationDate(Dict::GetDateTime(dict, "end", Base::DateTime::MaxValue(), Base::DateTime::MinValue())),
      Category(Dict::Get(dict, "category", "local")), awardDict(Dict::GetChildDictionary(dict, "contents")) {}

const std::shared_ptr<Saving::AwardData>& PromoCode::Award() const {
    if (!constructedAward) {
        std::optional<Saving::AwardData> award =
            Saving::AwardDataParser::Instance().ConstructFromDictionary(awardDict.get(), nullptr);
        // If the parser gives nothing, an empty award is kept, so parsing is not tried again.
        constructedAward = std::make_shared<Saving::AwardData>(award ? std::move(*award) : Saving::AwardData());
        // Dropped only once the award exists; if parsing throws, the next call still has the
        // contents to work from.
        awardDict.reset();
    }
    return constructedAward;
}

}  // namespace Zarel::Config
