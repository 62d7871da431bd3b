/*
 * Registers the layers below first and the game's own types last, where the leading `::` is needed
 * because the plain name would call this function again without end.
 */
#include "support/game/GameTypes.h"

#include "content/RegisterTypes.h"
#include "foundation/RegisterTypes.h"
#include "game/RegisterTypes.h"
#include "saving/RegisterTypes.h"
#include "ui/RegisterTypes.h"

namespace Testing {

void RegisterGameTypes() {
    Zarel::Util::RegisterTypes();
    Zarel::Content::RegisterTypes();
    Zarel::Ui::RegisterTypes();
    Zarel::Saving::RegisterTypes();
    ::RegisterGameTypes();
}

}  // namespace Testing
