#include "ui/actions/IAction.h"

#include <algorithm>

namespace Zarel::Ui {

bool TakeTurn(IAction& action, float& dt) {
    const float duration = action.Duration();
    if (dt <= 0 && duration > 0)
        return false;

    const float needed = duration - action.Elapsed();
    if (!action.Update(dt))
        return false;

    // An action may end sooner than it said. A debt handed on would hold up the next one, for ever if it is infinite.
    if (needed > 0)
        dt = std::max(dt - needed, 0.0f);
    return true;
}

}  // namespace Zarel::Ui
