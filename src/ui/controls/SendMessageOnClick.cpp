#include "ui/controls/SendMessageOnClick.h"

#include "base/Reflection.h"
#include "engine/scene/SceneObject.h"

namespace Zarel::Ui {

void SendMessageOnClick::Describe(Base::TypeBuilder<SendMessageOnClick>& type) {
    using Base::Audience;
    type.Extends<Motor::Component>().Constructible(Audience::Templates);
    type.Message("OnClick", &SendMessageOnClick::OnClick);
    type.For(Audience::Templates | Audience::Console)
        .Field("MethodName", &SendMessageOnClick::MethodName)
        .Field("Target", &SendMessageOnClick::Target)
        .Field("IntArgument", &SendMessageOnClick::IntArgument)
        .Field("StringArgument", &SendMessageOnClick::StringArgument)
        .Field("UseStringArgument", &SendMessageOnClick::UseStringArgument);
}

void SendMessageOnClick::OnClick() {
    const auto argument = UseStringArgument ? Base::Variant(StringArgument) : Base::Variant(IntArgument);
    Target->Object().SendMessage(MethodName, argument, Motor::Receiver::Required);
}

}  // namespace Zarel::Ui
