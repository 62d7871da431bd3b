#include "base/Reflection.h"
#include "saving/game/ISaveGameBase.h"
#include "saving/manager/AbstractSaveManager.h"
#include "script/EvaluatorVariables.h"

namespace Zarel::Saving::SaveGameExtensions {

ISaveGameBase* GetSaveGame(const Util::EvaluatorVariables* context) {
    if (context)
        if (ISaveGameBase* held = context->GetContextValue<ISaveGameBase*>(ISaveGameBase::ContextKey, nullptr))
            return held;
    AbstractSaveManager* manager = AbstractSaveManager::AbstractInstance();
    return manager ? &manager->CurrentSaveGameBase() : nullptr;
}

}  // namespace Zarel::Saving::SaveGameExtensions
