#pragma once

#include "base/Delegate.h"

#include <memory>
#include <string>

namespace Platform {

/// The platform's dialog that asks the player to rate the app: first, if asked to, how they like it, then whether to
/// rate it. On the desktop the system's alerts ask both. Main thread only.
class RatingsDialog {
public:
    /// The answers as the plug-in words them. `Thoughts` is "Love it!", "Like it", "Not crazy about it", "Hate it" or
    /// "skipped"; `Rate` is "OK" (rate now), "No" (never) or anything else (later).
    struct Answer {
        std::string Thoughts;
        std::string Rate;
    };
    using Done = Base::Delegate<void(const Answer&)>;

    static RatingsDialog& Instance();
    static std::unique_ptr<RatingsDialog> CreateDefault();

    virtual ~RatingsDialog() = default;

    /// Answers once, later.
    virtual void Show(bool askFirst, Done done) = 0;
};

}  // namespace Platform
