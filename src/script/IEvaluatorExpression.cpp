/*
 * Measures formula trees and supplies the node behaviour that does not depend on the value type.
 */
#include "script/IEvaluatorExpression.h"

#include "base/TypeName.h"

#include <algorithm>

namespace Zarel::Util {

void TreeSize::AddOperand(const IEvaluatorExpression<>& operand) {
    // Depth follows the deepest operand while Nodes adds up: a node with two leaves has depth 2
    // and 3 nodes.
    Depth = std::max(Depth, operand.Size().Depth + 1);
    Nodes += operand.Size().Nodes;
}

Base::Variant IEvaluatorExpression<>::GetUntypedValue(EvaluatorVariables* context) const {
    EvaluatorVariablesRef slot(context);
    return GetUntypedValue(slot);
}

std::string IEvaluatorExpression<>::ClassName() const {
    const std::string name = Base::ShortTypeName(typeid(*this));
    // Cuts off template arguments; without a '<', find gives npos and the whole name stays.
    return name.substr(0, name.find('<'));
}

}  // namespace Zarel::Util
