#include "base/reflection/TypeBuilder.h"

namespace Base::Detail {

void UntypedBuilder::AddMember(std::string_view name, LazyType valueType, bool isProperty,
                               decltype(Member::Getter) getter) {
    type.Members.push_back({std::string(name), audience, &type, valueType, isProperty, std::move(getter)});
}

void UntypedBuilder::AddMethod(std::string_view name, Audience visibleTo, LazyType resultType,
                               std::vector<LazyType> parameters, decltype(Method::Invoker) invoker) {
    type.Methods.push_back(
        {std::string(name), visibleTo, &type, resultType, std::move(parameters), std::move(invoker)});
}

void UntypedBuilder::AddMarker(std::any marker) {
    (type.Members.empty() ? type.Markers : type.Members.back().Markers).Add(std::move(marker));
}

}  // namespace Base::Detail
