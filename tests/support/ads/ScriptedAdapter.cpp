#include "support/ads/ScriptedAdapter.h"

#include "base/Reflection.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/threading/ThreadingUtil.h"
#include "saving/awards/AwardData.h"

namespace Testing {
namespace {

using Zarel::Ondrel::AdAdapter;

Zarel::Util::NotificationCenter& Center() {
    return Zarel::Util::NotificationCenter::DefaultCenter();
}

}  // namespace

void ScriptedAdapter::EnsureAdLoading(int /*maxBannerWidth*/, int /*maxBannerHeight*/) {
    if (loading || ready)
        return;
    loading = true;
    ++Loads;
    if (LoadLog)
        LoadLog->push_back(type);
    if (Script.empty())
        return;
    const Answer answer = Script.front();
    Script.pop_front();
    if (answer == Answer::Fill)
        Fill();
    else
        Fail(answer == Answer::FailForGood);
}

void ScriptedAdapter::Fill() {
    loading = false;
    ready = true;
    Center().PostNotificationOnMainThread(AdAdapter::AdapterLoadedNotification, this);
}

void ScriptedAdapter::Fail(bool dontRetry) {
    loading = false;
    ready = false;
    Center().PostNotification(
        AdAdapter::AdapterFailedToLoadNotification, this,
        Base::Dictionary{{AdAdapter::DontRetryKey, dontRetry}, {AdAdapter::FailureReasonKey, std::string("scripted")}});
}

void ScriptedAdapter::DoShowInterstitial(Base::Action runWhenDone) {
    if (!ready) {
        if (runWhenDone)
            runWhenDone();
        return;
    }
    ready = false;
    ++Shows;
    runOnClose = std::move(runWhenDone);
}

void ScriptedAdapter::Close(bool completed, std::shared_ptr<Zarel::Saving::AwardData> reward) {
    if (completed) {
        Base::Dictionary info;
        if (reward)
            info[AdAdapter::IncentivizedActionExtraRewardKey] = Base::ObjectRef::To(*reward, reward);
        Center().PostNotificationOnMainThread(AdAdapter::IncentivizedActionCompletedNotification, this,
                                              std::move(info));
    }
    if (runOnClose)
        Zarel::Util::ThreadingUtil::Instance().RunOnMotorMainThread(std::exchange(runOnClose, nullptr));
    Center().PostNotificationOnMainThread(AdAdapter::AdapterDidHideModalNotification, this);
}

void ScriptedBannerAdapter::EnsureAdLoading(int maxBannerWidth, int maxBannerHeight) {
    if (loading || ready)
        return;
    loading = true;
    Loads.emplace_back(maxBannerWidth, maxBannerHeight);
}

void ScriptedBannerAdapter::DoLoadFreshBannerAd(int maxBannerWidth, int maxBannerHeight) {
    FreshLoads.emplace_back(maxBannerWidth, maxBannerHeight);
}

void ScriptedBannerAdapter::Fill() {
    loading = false;
    ready = true;
    Center().PostNotificationOnMainThread(AdAdapter::AdapterLoadedNotification, this);
}

}  // namespace Testing
