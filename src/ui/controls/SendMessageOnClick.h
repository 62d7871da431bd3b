#pragma once

#include "engine/scene/Component.h"

namespace Zarel::Ui {

/// Passes the clicks of the control beside it on to another object, as a named message that must find a receiver.
class SendMessageOnClick final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<SendMessageOnClick>& type);

    std::string MethodName;
    Motor::Ref<Motor::Component> Target;  ///< Any component of the object that is to hear it.
    int IntArgument = 0;
    std::string StringArgument;
    bool UseStringArgument = false;

private:
    void OnClick();
};

}  // namespace Zarel::Ui
