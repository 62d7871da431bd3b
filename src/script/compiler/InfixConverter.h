#pragma once

#include "script/Warnings.h"

#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Util::VKX {

/// The compiler's first stage: the shunting-yard method, in one pass over the characters. Its output is stored with
/// content, so it must stay the same even where it is odd.
class InfixConverter {
public:
    static std::string Convert(std::string_view infix, Warnings warn);

private:
    enum class InFunctionType { None, StaticFunction, Method };

    enum class InfixParseTokenType {
        None,             ///< The start of the text or of a parenthesis.
        PartialArgument,  ///< A sign whose operand has not begun.
        Argument,
        Operator,
        Function,
        Method,
        ParameterSeparator,
    };

    struct Parenthesis {
        InFunctionType Kind = InFunctionType::None;
        int Arguments = 0;
    };

    InfixConverter(std::string_view infix, Warnings warn) : rest(infix), warn(warn) {}

    void ReadNext();
    void ReadOperandCharacter();
    void ReadString();
    void ReadPlusOrMinus();
    void ReadComma();
    void ReadOperator();
    void OpenParenthesis();
    void CloseParenthesis();
    std::string Finish();

    void ParameterStart();
    void EndInfixParentheses();
    void EndInnerConditionals();
    void OutputCall(Parenthesis call);
    void OutputTopOperator();

    std::string_view rest;
    Warnings warn;
    std::string output;
    std::vector<std::string_view> operators;
    std::vector<Parenthesis> parentheses{Parenthesis()};  ///< The first stands for the whole text.
    InfixParseTokenType last = InfixParseTokenType::None;
};

}  // namespace Zarel::Util::VKX
