/*
 * Gives reflection the currency type names in the enum's order.
 */
#include "saving/economy/CurrencyType.h"

#include "base/Reflection.h"

namespace Zarel::Saving {

void Describe(Base::TypeBuilder<CurrencyType>& type) {
    type.Enumerators({"Basic", "Premium"});
}

}  // namespace Zarel::Saving
