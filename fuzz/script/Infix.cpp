/*
 * Parses the input as an infix formula and evaluates it in a fresh sandbox, catching no errors.
 */
#include "script/ExpressionParser.h"
#include "support/script/FormulaSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Testing::FormulaSandbox sandbox;
    sandbox.Evaluate(Zarel::Util::ExpressionParser::ParseInfixToExpression(Base::AsText({data, size}), true));
    return 0;
}
