#pragma once

#include "base/Reflection.h"
#include "script/IEvaluatorExpression.h"

#include <string_view>

namespace Zarel::Util::GenericClassInstantiator {

/// The type that a cast or a call names, or null. Besides the plain types, formulas can name only the registered
/// classes that show them a member or a method: by full name, or the engine's by their short one.
const Base::Type* FindType(std::string_view typeName);

/// Makes the form of `Node` that yields values of a type known only at run time. The type is its last argument.
template <template <class> class Node>
ExpressionPtr<> CreateGenericInstance(const Base::Type& type, const auto&... arguments) {
    if (type == Base::TypeOf<double>())
        return std::make_shared<Node<double>>(arguments..., type);
    if (type == Base::TypeOf<float>())
        return std::make_shared<Node<float>>(arguments..., type);
    if (type == Base::TypeOf<int>())
        return std::make_shared<Node<int>>(arguments..., type);
    if (type == Base::TypeOf<std::string>())
        return std::make_shared<Node<std::string>>(arguments..., type);
    return std::make_shared<Node<Base::Variant>>(arguments..., type);
}

}  // namespace Zarel::Util::GenericClassInstantiator
