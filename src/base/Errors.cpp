/*
 * Labels an error with its dynamic type, even through a base reference.
 */
#include "base/Errors.h"

#include "base/TypeName.h"

namespace Base {

std::string ErrorText(const std::exception& error) {
    return TypeName(typeid(error)) + ": " + error.what();
}

}  // namespace Base
