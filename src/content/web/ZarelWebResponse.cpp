/*
 * Gives subclasses the check to make before they hand out a response's contents.
 */
#include "content/web/ZarelWebResponse.h"

#include "base/Errors.h"

namespace Zarel::Util::Net {

void ZarelWebResponse::ThrowIfDisposed() const {
    if (disposed)
        throw Base::InvalidOperationError("The ZarelWebResponse has been disposed");
}

}  // namespace Zarel::Util::Net
