#pragma once

#include "engine/scene/Component.h"

#include <any>

namespace Zarel::Util {

/// Where the framework sends short alerts. It shows nothing: a game that wants them seen derives from it.
class AlertDisplayer : public Motor::Component {
public:
    /// Whatever the displayer needs to find an alert again. It may be empty.
    using Handle = std::any;

    static void Describe(Base::TypeBuilder<AlertDisplayer>& type);

    virtual Handle DisplayAlert(const std::string& message, const std::string& title, Base::Action dismissed,
                                bool showOK);
    virtual void DismissAlert(const Handle& /*alert*/) {}
};

}  // namespace Zarel::Util
