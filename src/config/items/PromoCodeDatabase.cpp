/*
 * Makes a PromoCode of an entry that no factory claims, after putting its ID into lower case.
 */
#include "config/items/PromoCodeDatabase.h"

#include "base/text/Unicode.h"

namespace Zarel::Config {

std::shared_ptr<PromoCode> PromoCodeDatabase::MakeItem(int index, const std::string& type, Base::Dictionary& dict,
                                                       ConfigurationFile& config) {
    // This must precede the factories and the constructor, which read the ID from this dictionary:
    // "Spring5" becomes the table key "spring5".
    if (Base::Variant* id = dict.Find("id"))
        *id = Base::ToLower(id->ToString());
    if (auto made = ItemDatabase::MakeItem(index, type, dict, config))
        return made;
    return std::make_shared<PromoCode>(dict, index);
}

}  // namespace Zarel::Config
