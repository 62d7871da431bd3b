#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace Zarel::Util {

class MainThreadQueue;

/// The dispatcher's place in the frame: it pumps the queue and owns the delayed runs, across scene loads.
class ThreadingUtilBehaviour : public Motor::Component {
public:
    /// The task that runs an action after a delay (with 0, in the next frame; with less, at once) and then at every
    /// repeat, if any. It checks neither.
    static Base::Task RunAfterDelay(Base::Action action, float delay, std::optional<float> repeatDelay = {});

    explicit ThreadingUtilBehaviour(std::shared_ptr<MainThreadQueue> toPump) : queue(std::move(toPump)) {}

private:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    std::shared_ptr<MainThreadQueue> queue;
};

}  // namespace Zarel::Util
