#pragma once

#include "base/Event.h"
#include "base/ScopeExit.h"
#include "base/Task.h"
#include "base/TypeName.h"
#include "engine/core/Log.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Zarel::Util {

/// Runs one piece of slow work for each key at a time, and hands its result to all who asked for that key meanwhile.
/// `Result()` stands for no result. Main thread only.
template <class Key, class Result, class Hash = std::hash<Key>>
class MultiCallbackTaskPerformer {
public:
    using ResultCallback = Base::Delegate<void(const Result&)>;

    virtual ~MultiCallbackTaskPerformer() = default;

    /// The task that does the work, or that joins the work under way and ends in its first step. Every callback is
    /// called once, in the order of asking; with no result if the work raises or its task is stopped.
    Base::Task PerformTask(Key key, ResultCallback callback) {
        const auto table = pendingTasks;
        const bool first = !table->contains(key);
        (*table)[key] += std::move(callback);
        if (!first)
            co_return;

        Result result{};
        const Base::ScopeExit answer([&] { CallCallbacks(*table, key, result); });

        const auto handedOver = std::make_shared<Result>();
        const Base::Task work = DoPerformTask(key, [handedOver](const Result& loaded) { *handedOver = loaded; });
        while (work.Step())
            co_yield work.Current();
        result = *handedOver;
    }

protected:
    /// The work. The last value that it gives to `loadedCallback` is its result.
    virtual Base::Task DoPerformTask(Key key, ResultCallback loadedCallback) = 0;

private:
    using PendingTasks = std::unordered_map<Key, Base::Event<const Result&>, Hash>;

    static std::string TextOf([[maybe_unused]] const Key& key) {
        if constexpr (std::is_convertible_v<Key, std::string>)
            return key;
        else if constexpr (requires { key.ToString(); })
            return key.ToString();
        else
            return Base::TypeName(typeid(Key));
    }

    static void CallCallbacks(PendingTasks& table, const Key& key, const Result& result) {
        for (const ResultCallback& callback : table.extract(key).mapped().Handlers()) {
            try {
                callback(result);
            } catch (const std::exception& error) {
                Motor::Log::Error("Exception raised in callback after completing task " + TextOf(key));
                Motor::Log::Exception(error);
            }
        }
    }

    /// Shared with the running tasks, which may be stopped after this object has gone.
    std::shared_ptr<PendingTasks> pendingTasks = std::make_shared<PendingTasks>();
};

}  // namespace Zarel::Util
