/*
 * Draws two console screens over the loaded configuration file: a list of its variables and an
 * editor for one of them. The list folds names that go on past a further dot into groups, and a
 * click pushes a narrower list or the editor onto the displayer. The editor offers an override
 * first, and shows the slider and its buttons once there is one. Both fetch the file anew in every
 * pass, while the slider's range and sign stay with the editor.
 */
#include "base/text/Numbers.h"
#include "console/config/DesignConsoleConfigurationFileScreen.h"
#include "console/window/DesignConsoleDisplayer.h"
#include "script/EvaluatorVariables.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zarel::Util::DesignConsole {
namespace {

using ListScreen = DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileListVariablesScreen;
using ValueScreen = DesignConsoleConfigurationFileScreenBase::DesignConsoleConfigurationFileVariableScreen;

std::string NoFileText(const std::string& configFileName) {
    return "<color=red>No loaded " + configFileName + "!</color>";
}

/// As near as a float comes; the slider works in floats, and a value beyond their range would be undefined.
float NearestFloat(double value) {
    // NaN is sorted out first because std::clamp needs values that can be ordered. A double of
    // 1e300 becomes the largest float, about 3.4e38, and not infinity.
    constexpr double largest = std::numeric_limits<float>::max();
    return std::isnan(value) ? std::numeric_limits<float>::quiet_NaN()
                             : static_cast<float>(std::clamp(value, -largest, largest));
}

std::string GlobalVariableText(const std::string& name) {
    const VariableValuePtr variable = EvaluatorVariables::Instance().GetVariable(name);
    return variable ? variable->ToString() : std::string();
}

}  // namespace

// The base is initialised first, so the title is built before either argument is moved from.
ListScreen::DesignConsoleConfigurationFileListVariablesScreen(std::string configFileName,
                                                              std::optional<std::string> prefix)
    : DesignConsoleScreen(prefix ? configFileName + " Values: " + *prefix + "*" : configFileName + " Values"),
      Prefix(std::move(prefix)), configFileName(std::move(configFileName)) {}

std::string ListScreen::GetModifiedTitle(const std::string& buttonTitle) {
    return "<color=red><i>" + buttonTitle + "</i></color>";
}

void ListScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    DesignConsoleScreen::OnGUI(displayer);
    const auto file = Config::ConfigurationFile::Instance();
    if (!file) {
        DesignConsoleTextControl::DisplayOnce(NoFileText(configFileName), false);
        return;
    }
    displayedPrefixes.clear();
    const std::string prefix = Prefix.value_or("");
    const std::size_t start = prefix.size();
    for (const std::string& name : file->EnumerateSortedVariables()) {
        if (!name.starts_with(prefix))
            continue;
        const bool overridden = Config::ConfigurationFile::HasDesignConsoleOverride(name);
        // The search starts behind this screen's own prefix, so each level splits off one more
        // part: under the prefix "a.", the name "a.b.c" falls into the group "a.b.", drawn further
        // down as "b.*", while "a.d" gets a button of its own.
        if (const std::size_t dot = name.find('.', start); dot != std::string::npos) {
            const std::string group = name.substr(0, dot + 1);
            // A group is listed once, and a single overridden variable is enough to mark it.
            const auto entry = std::ranges::find(displayedPrefixes, group, &std::pair<std::string, bool>::first);
            if (entry == displayedPrefixes.end())
                displayedPrefixes.emplace_back(group, overridden);
            else
                entry->second = entry->second || overridden;
            continue;
        }
        const std::string title =
            name.substr(start) + ": " +
            (overridden ? Base::FormatNumber(file->GetValue(name, nullptr, 0)) : GlobalVariableText(name));
        if (DesignConsoleButtonControl::DisplayOnce(overridden ? GetModifiedTitle(title) : title)) {
            displayer.PushScreen(std::make_shared<ValueScreen>(configFileName, name));
            return;
        }
    }
    for (const auto& [group, overridden] : displayedPrefixes) {
        const std::string title = group.substr(start) + "*";
        if (DesignConsoleButtonControl::DisplayOnce(overridden ? GetModifiedTitle(title) : title)) {
            displayer.PushScreen(std::make_shared<ListScreen>(configFileName, group));
            return;
        }
    }
}

ValueScreen::DesignConsoleConfigurationFileVariableScreen(std::string configFileName, std::string keyToDisplay)
    : DesignConsoleScreen(keyToDisplay), configFileName(std::move(configFileName)), key(std::move(keyToDisplay)) {
    SetupMax();
}

double ValueScreen::CurrentValue() const {
    const auto file = Config::ConfigurationFile::Instance();
    return file ? file->GetValue(key, nullptr, 0) : 0;
}

// Fits the range to the power of ten above the magnitude: 250 has a log10 of about 2.4, so max
// becomes 1000, and 0.05 gives 0.1. Zero has no finite logarithm, so it gets 1, as NaN does. Near
// the top of the float range the power overflows to infinity, and the slider control then leaves
// the value alone.
void ValueScreen::SetupMax() {
    const double value = CurrentValue();
    const float magnitude = std::abs(NearestFloat(value));
    max = magnitude < 1e-10f || std::isnan(magnitude) ? 1 : std::pow(10.0f, std::floor(std::log10(magnitude)) + 1);
    negatives = value < 0;
}

void ValueScreen::OnGUI(DesignConsoleDisplayer& displayer) {
    DesignConsoleScreen::OnGUI(displayer);
    if (!Config::ConfigurationFile::Instance()) {
        DesignConsoleTextControl::DisplayOnce(NoFileText(configFileName), false);
        return;
    }
    const double value = CurrentValue();
    DesignConsoleTextControl::DisplayOnce(key, Base::FormatNumber(value), false);
    if (!Config::ConfigurationFile::HasDesignConsoleOverride(key)) {
        // The override starts at the value just read, as a full double. The range is fitted again
        // because the value may have changed since the screen was made, and the slider follows in
        // the next pass.
        if (DesignConsoleButtonControl::DisplayOnce("Override")) {
            Config::ConfigurationFile::SetDesignConsoleOverride(key, value);
            SetupMax();
        }
        return;
    }
    const float shown = NearestFloat(value);
    // NaN differs even from itself, so without the second test below an untouched NaN would be
    // stored in every pass.
    const float moved = DesignConsoleSliderControl::DisplayOnce("Override", negatives ? -max : 0, max, shown);
    // Only a move is stored: merely looking would round the override to a float.
    if (moved != shown && !(std::isnan(moved) && std::isnan(shown)))
        Config::ConfigurationFile::SetDesignConsoleOverride(key, moved);
    if (DesignConsoleButtonControl::DisplayOnce("Larger Values"))
        max = std::min(max * 10, 1e10f);
    if (DesignConsoleButtonControl::DisplayOnce("Smaller Values"))
        max = std::max(max * 0.1f, 1e-10f);
    // The exchange yields the old setting, so the value is rewritten just when negatives are
    // switched off: -250 becomes 250, as the range then starts at 0.
    if (DesignConsoleButtonControl::DisplayOnce(negatives ? "Positive values only" : "Negative Values")) {
        if (std::exchange(negatives, !negatives))
            Config::ConfigurationFile::SetDesignConsoleOverride(key, std::abs(shown));
    }
    if (DesignConsoleButtonControl::DisplayOnce("Remove Override"))
        Config::ConfigurationFile::RemoveDesignConsoleOverride(key);
}

}  // namespace Zarel::Util::DesignConsole
