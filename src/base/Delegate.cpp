#include "base/Delegate.h"

#include "base/Errors.h"

namespace Base::Detail {

Callee::~Callee() = default;

bool SameCallee(const Callee* left, const Callee* right) {
    if (left == right)
        return true;
    // A new object can take the address of one that is gone.
    return left && right && left->Expired() == right->Expired() && left->SameAs(*right);
}

void RaiseEmptyDelegate() {
    throw NullError("The delegate was never set, or its target has been destroyed");
}

}  // namespace Base::Detail
