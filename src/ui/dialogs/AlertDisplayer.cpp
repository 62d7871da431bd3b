#include "ui/dialogs/AlertDisplayer.h"

#include "base/Reflection.h"

namespace Zarel::Util {

void AlertDisplayer::Describe(Base::TypeBuilder<AlertDisplayer>& type) {
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
}

AlertDisplayer::Handle AlertDisplayer::DisplayAlert(const std::string& /*message*/, const std::string& /*title*/,
                                                    Base::Action /*dismissed*/, bool /*showOK*/) {
    return {};
}

}  // namespace Zarel::Util
