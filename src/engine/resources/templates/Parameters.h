#pragma once

#include "engine/resources/Json.h"

namespace Motor {

/// How many more bytes a template may grow by as it is expanded.
struct SizeBudget {
    /// Raises `FormatError` if there are not that many left.
    void Spend(std::size_t bytes);

    std::size_t Left;
};

/// Takes the "parameters" out of a template's root, and replaces each "${name}" in its values by the argument of that
/// name or else the parameter's default. Raises `FormatError` for an argument that is no parameter.
void FillParameters(Json& root, const Json& arguments, SizeBudget& budget);

}  // namespace Motor
