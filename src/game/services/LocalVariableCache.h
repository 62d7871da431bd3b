#pragma once

#include "base/Services.h"

/// Says whether a variable's value is worth sending. This game holds none back.
class LocalVariableCache {
public:
    static LocalVariableCache& Instance() { return Base::Services::Get<LocalVariableCache>(); }

    bool ShouldSend(int /*variableId*/, int /*value*/) const { return true; }
};
