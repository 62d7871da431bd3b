#pragma once

#include "base/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace Platform {

/// Holds a stand-in's answers back until the next frame begins, for callers count on never being answered at once.
class NextFrameCalls final : Motor::FrameSystem {
public:
    NextFrameCalls() { Motor::Engine::Instance().Add(*this); }

    void Add(Base::Action call) { waiting.push_back(std::move(call)); }

private:
    void BeginFrame() override {
        for (const Base::Action& call : std::exchange(waiting, {}))
            Motor::Log::Guard(call);
    }

    std::vector<Base::Action> waiting;
};

}  // namespace Platform
