/*
 * Asks the player for a rating through one or two alerts. Show asks for thoughts first if told to,
 * and its callback then puts the second question through AskToRate; otherwise it goes there
 * directly with "skipped". Either path ends by calling done with the chosen labels.
 */
#include "platform/RatingsDialog.h"

#include "base/Services.h"
#include "platform/Alerts.h"

#include <array>

namespace Platform {
namespace {

// The button's number is an index into this list and the label itself becomes the answer, so
// changing a text changes what done receives.
constexpr std::array<const char*, 4> ThoughtChoices = {"Love it!", "Like it", "Not crazy about it", "Hate it"};
constexpr std::array<const char*, 3> RateChoices = {"OK", "No", "Later"};

class AlertRatingsDialog final : public RatingsDialog {
public:
    void Show(bool askFirst, Done done) override {
        if (!askFirst)
            return AskToRate("skipped", std::move(done));
        Alerts::Instance().Show(
            {"Rate this app", "How do you like it?", {std::begin(ThoughtChoices), std::end(ThoughtChoices)}},
            [done](std::optional<int> button) {
                // The back key leaves no thoughts, which ends the prompt for this version.
                if (!button || *button < 0 || *button >= int(ThoughtChoices.size()))
                    return done(Answer{});
                AskToRate(ThoughtChoices[static_cast<std::size_t>(*button)], done);
            });
    }

private:
    static void AskToRate(std::string thoughts, Done done) {
        Alerts::Instance().Show(
            {"Rate this app", "Would you rate it in the store?", {std::begin(RateChoices), std::end(RateChoices)}},
            [thoughts, done](std::optional<int> button) {
                // An answer without a known button leaves Rate empty, which counts as later;
                // button 1 gives "No".
                const bool known = button && *button >= 0 && *button < int(RateChoices.size());
                done(Answer{thoughts, known ? RateChoices[static_cast<std::size_t>(*button)] : ""});
            });
    }
};

}  // namespace

RatingsDialog& RatingsDialog::Instance() {
    return Base::Services::Get<RatingsDialog>();
}

std::unique_ptr<RatingsDialog> RatingsDialog::CreateDefault() {
    return std::make_unique<AlertRatingsDialog>();
}

}  // namespace Platform
