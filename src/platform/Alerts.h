#pragma once

#include "base/Delegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct Alert {
    std::string Title;
    std::string Message;
    std::vector<std::string> Buttons;  ///< From left to right; the first is shown as the default.
};

/// The system's message boxes. On the desktop the GUI draws them, one after another, and frames go on meanwhile.
class Alerts {
public:
    /// Told the index of the button that was pressed, or none if the back key closed the alert.
    using Answer = Base::Delegate<void(std::optional<int>)>;

    static Alerts& Instance();
    static std::unique_ptr<Alerts> CreateDefault();

    virtual ~Alerts() = default;

    virtual void Show(Alert alert, Answer answer) = 0;
};

}  // namespace Platform
