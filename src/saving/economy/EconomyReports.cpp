/*
 * Gives access to the shared report delegates through the service registry.
 */
#include "saving/economy/EconomyReports.h"

#include "base/Services.h"

namespace Zarel::Saving {

EconomyReports& EconomyReports::Instance() {
    return Base::Services::Get<EconomyReports>();
}

}  // namespace Zarel::Saving
