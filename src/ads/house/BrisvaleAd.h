#pragma once

#include "ads/house/BrisvaleAdContent.h"
#include "backend/content/ContentListDownloader.h"
#include "base/Ref.h"
#include "base/threads/SharedEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Motor {
class Bundle;
class SceneObject;
}  // namespace Motor

namespace Zarel::Ondrel {

/// The house ads of one house-ad point: a content list kept in "BrisvaleAds/<point>.json". Asked for an ad, it takes
/// the first listed ad whose condition holds (only one already downloaded when the list could not be refreshed),
/// downloads its bundle, and then shows the bundle's template in the scene, hides it and closes it.
///
/// A point whose name would leave that folder has no list at all: every request for an ad fails. Main thread;
/// subscribing to its events is safe from any thread.
class BrisvaleAd final : public ContentListDownloader<BrisvaleAdContent>, public Base::Trackable {
public:
    struct AdLoadEventArgs {
        std::optional<std::string> Error;
        bool LoadSuccessful = false;  ///< With an error: the list was fine, but none of its ads may be shown.
    };
    struct AdClickedEventArgs {
        std::string ButtonAction;
    };

    static constexpr char ListFolder[] = "BrisvaleAds";
    static constexpr char NoInventoryError[] = "No available ad inventory";
    static constexpr char BadNameError[] = "The ad point's name cannot name a file";

    /// Reads the list from its file, and refreshes it when told to or when there was no file.
    static std::unique_ptr<BrisvaleAd> Create(std::string adPoint, bool refreshAutomatically);
    ~BrisvaleAd() override;

    Base::SharedEvent<BrisvaleAd&, const AdLoadEventArgs&> AdLoadSucceeded;
    Base::SharedEvent<BrisvaleAd&, const AdLoadEventArgs&> AdLoadFailed;
    Base::SharedEvent<BrisvaleAd&> WillShow;
    Base::SharedEvent<BrisvaleAd&> DidShow;
    Base::SharedEvent<BrisvaleAd&> WillClose;
    Base::SharedEvent<BrisvaleAd&> DidClose;
    Base::SharedEvent<BrisvaleAd&, const AdClickedEventArgs&> AdClicked;

    /// Given to the list's and the bundles' downloads; infinity is none.
    float RequestTimeout = std::numeric_limits<float>::infinity();

    const std::string& AdPointName() const { return adPointName; }
    const std::string& BrisvaleAdURL() const { return brisvaleAdURL; }
    /// The id of the ad last put on screen, kept in the list file.
    int LastAd() const { return lastAd; }
    bool LoadingAd() const { return loadingAd; }
    /// The placed ad, shown or hidden.
    Motor::Ref<Motor::SceneObject> ActiveAdObject() const { return activeAdObject; }

    void RequestAd();
    void RefreshContentList();
    /// The next pick asks for a fresh download token of every ad.
    void RefreshContentTokens() { refreshAllTokens = true; }

    /// Places the loaded ad, or shows it again where it was. False, and nothing raised, when there is no ad to show.
    bool Show(Motor::Vector2 position, int baseLayerOrder, const std::optional<std::string>& sortingLayer, int layer,
              const Motor::Ref<Motor::SceneObject>& parent);
    void Hide();
    /// Nothing happens when there is no ad.
    void CloseAd();
    void UnloadAd();
    void OnAdClicked(const std::string& action);

    std::optional<std::string> CurrentAd() const;
    int CurrentAdID() const;

protected:
    Record GenerateContent(const ::Zarel::Util::JSONObject& obj, std::string& error) override;
    std::string GetContentRequestURL() const override { return brisvaleAdURL; }
    std::string GetContentTag() const override { return "ads"; }
    std::filesystem::path GetContentPath() const override;
    void WriteCustomRequestParameters(::Zarel::Util::ExtendedDataOutputStream& stream) override;
    void WriteCustomJSONData(::Zarel::Util::JSONObject& sourceObject) override;
    void DownloadCanceled(const std::string& error) override;
    void ContentLoadComplete(const ::Zarel::Util::JSONObject& sourceObject, bool downloaded, bool retry) override;

private:
    class BrisvaleAdDownloadDelegate;
    friend struct BrisvaleAdTesting;  ///< Lets tests load the adapters' lists as a list that is not refreshed.

    BrisvaleAd(std::string adPoint, bool refreshAutomatically);

    bool HasUsableName() const;
    bool FindAndDownloadAd(bool isOnline);
    void OnAdLoadSucceeded(std::shared_ptr<Motor::Bundle> bundle);
    void OnAdLoadFailed(const std::string& error, bool loadSuccessful);
    void SetupAd(Motor::Vector2 position, int baseLayerOrder, const std::optional<std::string>& sortingLayer, int layer,
                 const Motor::Ref<Motor::SceneObject>& parent);

    std::string brisvaleAdURL;
    std::string adPointName;
    int lastAd = 0;
    bool refreshingList = false;
    bool loadingAd = false;
    Record loadingAdContent;
    Record currentAdContent;
    std::shared_ptr<Motor::Bundle> loadedAdBundle;
    Motor::Ref<Motor::SceneObject> activeAdObject;
    bool shouldRefreshAutomatically = false;
    bool refreshAllTokens = false;
    std::shared_ptr<BrisvaleAdDownloadDelegate> downloadDelegate;
    /// A list has been read or downloaded; until then every request asks for one, refreshing or not.
    bool hasList = false;
};

}  // namespace Zarel::Ondrel
