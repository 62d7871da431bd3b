#pragma once

#include "script/statements/IStatement.h"

#include <string_view>

namespace Zarel::Util {

/// A program of statements; docs/formulas.md describes the language. Without a context, its variables are its own and
/// end with the run. An error ends the run and reaches whoever runs or steps it.
class VKXProgram {
public:
    explicit VKXProgram(StatementPtr statement) : Statement(std::move(statement)) {}
    /// Raises `StatementParserException`.
    explicit VKXProgram(std::string_view code);

    StatementPtr Statement;

    /// Runs to the end at once. A `wait` raises, and so does a loop that goes on for too long.
    void RunProgram(EvaluatorVariables* context = nullptr) const;

    /// A task that pauses at each `wait`. It may outlive the program.
    [[nodiscard]] Base::Task StartProgram(std::shared_ptr<EvaluatorVariables> context = nullptr) const;
};

}  // namespace Zarel::Util
