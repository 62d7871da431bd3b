#pragma once

#include "base/Services.h"
#include "platform/Alerts.h"

#include <utility>
#include <vector>

namespace Testing {

/// Alerts that wait for the test to answer them, oldest first.
class ScriptedAlerts final : public Platform::Alerts {
public:
    static ScriptedAlerts& Install() { return Base::Services::Emplace<Platform::Alerts, ScriptedAlerts>(); }

    std::vector<Platform::Alert> Shown;  ///< Answered or not.

    void Show(Platform::Alert alert, Answer answer) override {
        Shown.push_back(std::move(alert));
        answers.push_back(std::move(answer));
    }

    /// No button is the back key.
    void Press(std::optional<int> button) {
        if (const Answer answer = std::move(answers.at(answered++)))
            answer(button);
    }

private:
    std::vector<Answer> answers;
    std::size_t answered = 0;
};

}  // namespace Testing
