#pragma once

#include "base/Bytes.h"

#include <string_view>

// Independent tools to check our formats against. One that fails raises IOError.
namespace Testing {

/// What a shell command prints when it is fed `input`.
Base::Bytes RunTool(std::string_view command, Base::ByteView input = {});

/// Runs a Python script that finds the bytes of `input` in `data` and answers with `put(bytes)`.
Base::Bytes RunPython(std::string_view script, Base::ByteView input = {});

}  // namespace Testing
