#include "script/VKXProgram.h"
#include "script/parser/StatementParserException.h"
#include "support/script/FormulaSandbox.h"

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Zarel::Util;
    Testing::FormulaSandbox sandbox;
    std::optional<VKXProgram> program;
    try {
        program.emplace(Base::AsText({data, size}));
    } catch (const VKX::Parser::StatementParserException&) {
        return 0;
    }

    try {
        // Nested loops can take for ever when run at once, so only a program that has proved short is.
        if (!program->StartProgram(sandbox.Context).Step()) {
            Testing::FormulaSandbox fresh;
            program->RunProgram(fresh.Context.get());
        }
    } catch (const Base::Error&) {
    }
    return 0;
}
