/*
 * Lets callers catch parse failures apart from other format errors.
 */
#pragma once

#include "base/Errors.h"

namespace Zarel::Util::VKX::Parser {

class StatementParserException : public Base::FormatError {
public:
    using FormatError::FormatError;
};

}  // namespace Zarel::Util::VKX::Parser
