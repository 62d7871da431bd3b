#pragma once

#include "base/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Zarel::Ondrel {

class BrisvaleAd;

/// On a house ad's template: its buttons send "PerformCustomAction" with their action link, or "Close".
class BrisvaleAdDisplayer : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<BrisvaleAdDisplayer>& type);

    Base::Ref<BrisvaleAd> Ad;

    virtual void SetBrisvaleAd(BrisvaleAd* ad);
    /// Tells the ad of the click, then runs the link.
    virtual void PerformCustomAction(const std::string& action);
    virtual void Close();
};

}  // namespace Zarel::Ondrel
