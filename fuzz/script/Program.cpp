#include "base/text/Numbers.h"
#include "script/VKXProgram.h"
#include "script/parser/StatementParserException.h"
#include "script/statements/LoopStatement.h"
#include "support/script/FormulaSandbox.h"

#include <cstdio>
#include <optional>

namespace {

using namespace Zarel::Util;

enum class Way { Stepped, AtOnce };

/// The variables that a run left, in order, or its error. None if the text does not parse, if a stepped run paused,
/// or if a run at once met a limit that a stepped one does not have: only such runs can be compared.
std::optional<std::string> Outcome(std::string_view code, Way way) {
    // Each run starts from the same state, in a world of its own.
    Testing::FormulaSandbox sandbox;
    std::optional<VKXProgram> program;
    try {
        program.emplace(code);
    } catch (const VKX::Parser::StatementParserException&) {
        return std::nullopt;
    }

    try {
        if (way == Way::AtOnce) {
            program->RunProgram(sandbox.Context.get());
        } else if (const Base::Task run = program->StartProgram(sandbox.Context); run.Step()) {
            // A few more steps, for what follows a wait; but a run that pauses is not compared.
            try {
                for (int step = 0; step < 3 && run.Step(); ++step) {
                }
            } catch (const Base::Error&) {
            }
            return std::nullopt;
        }
    } catch (const VKX::Statements::TimeoutError&) {
        return std::nullopt;
    } catch (const Base::Error& error) {
        // Run at once, a wait raises before its duration is computed, which may raise something else when stepped.
        if (way == Way::AtOnce && std::string_view(error.what()).starts_with("Trying to wait"))
            return std::nullopt;
        return std::string("error: ") + error.what();
    }

    std::string variables;
    for (const auto& [name, value] : sandbox.Context->Variables())
        variables += name + " = " + (value->IsConstant() ? Base::FormatNumber(value->CurrentValue()) : "?") + "\n";
    return variables;
}

}  // namespace

/// A program must parse or be refused, and run or fail with one of our errors. One that ends within a step, without a
/// wait, must end the same way run at once, unless it depends on chance or time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code = Base::AsText({data, size});
    const std::optional<std::string> stepped = Outcome(code, Way::Stepped);
    if (!stepped || code.find("@rand") != code.npos || code.find("Time.") != code.npos)
        return 0;
    if (const std::optional<std::string> atOnce = Outcome(code, Way::AtOnce); atOnce && *atOnce != *stepped) {
        std::fprintf(stderr, "Stepped:\n%s\nAt once:\n%s\n", stepped->c_str(), atOnce->c_str());
        std::abort();
    }
    return 0;
}
