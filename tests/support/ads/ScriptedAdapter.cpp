/*
 * Plays the part of ad networks: loads are counted, then answered from a script or left waiting
 * for the test.
 */
#include "support/ads/ScriptedAdapter.h"

#include "base/Errors.h"
#include "saving/awards/AwardData.h"

namespace Testing {

void ScriptedAdapter::LoadAd() {
    ++Loads;
    if (LoadLog)
        LoadLog->push_back(type);
    if (Script.empty())
        return;
    const Answer answer = Script.front();
    // Removed before answering, so a load started from within the answer takes the next one.
    Script.pop_front();
    if (answer == Answer::Fill)
        Fill();
    else
        Fail(answer == Answer::FailForGood);
}

void ScriptedAdapter::Close(bool completed, std::shared_ptr<Zarel::Saving::AwardData> reward) {
    // The reward must be reported before the view hides.
    if (completed)
        IncentivizedActionCompleted(std::move(reward));
    WillHideModalView();
    DidHideModalView();
}

void ScriptedBannerAdapter::LoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) {
    if (RaiseOnFreshLoad)
        throw Base::InvalidOperationError("The banner network has gone");
    FreshLoads.emplace_back(maxBannerWidth, maxBannerHeight);
}

}  // namespace Testing
