#pragma once

#include "ui/dialogs/AlertDisplayer.h"

#include <string>
#include <vector>

namespace Testing {

/// Keeps the alerts it is asked to show, as "title: message", and counts those without OK that are still up.
struct RecordingDisplayer : Zarel::Util::AlertDisplayer {
    std::vector<std::string> Shown;
    int Up = 0;

    Handle DisplayAlert(const std::string& message, const std::string& title, Base::Action /*dismissed*/,
                        bool showOK) override {
        Shown.push_back(title + ": " + message);
        if (showOK)
            return {};
        return ++Up;
    }
    void DismissAlert(const Handle& alert) override {
        if (alert.has_value())
            --Up;
    }
};

}  // namespace Testing
