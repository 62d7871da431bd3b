#include "script/VKXProgram.h"

#include "foundation/threading/ThreadingUtil.h"
#include "script/parser/StatementParser.h"

namespace Zarel::Util {
namespace {

Base::Task RunStepped(StatementPtr statement, std::shared_ptr<EvaluatorVariables> context) {
    SteppedRun run{EvaluatorVariablesRef(context.get())};
    const Base::Task steps = ThreadingUtil::FlattenFrameTask(statement->Start(run));
    while (steps.Step()) {
        run.PassesSincePause = 0;
        co_yield steps.Current();
    }
}

}  // namespace

VKXProgram::VKXProgram(std::string_view code) : Statement(StatementParser::ParseProgram(code)) {}

void VKXProgram::RunProgram(EvaluatorVariables* context) const {
    EvaluatorVariablesRef slot(context);
    Statement->Run(slot);
}

Base::Task VKXProgram::StartProgram(std::shared_ptr<EvaluatorVariables> context) const {
    return RunStepped(Statement, std::move(context));
}

}  // namespace Zarel::Util
