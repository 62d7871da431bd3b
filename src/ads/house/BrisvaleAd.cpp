#include "ads/house/BrisvaleAd.h"

#include "ads/house/BrisvaleAdDisplayer.h"
#include "backend/Ondrel.h"
#include "backend/content/IGetContentDelegate.h"
#include "backend/content/RemoteBundleManager.h"
#include "base/io/Files.h"
#include "engine/core/Log.h"
#include "engine/resources/Template.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/streams/ExtendedDataOutputStream.h"
#include "foundation/system/ApplicationUtils.h"
#include "foundation/threading/ThreadingUtil.h"
#include "ui/util/GameObjectExtensions.h"

namespace Zarel::Ondrel {

using ::Zarel::Util::JSONObject;

namespace {

bool SameToken(const std::shared_ptr<::Zarel::Util::RemoteContentToken>& a,
               const std::shared_ptr<::Zarel::Util::RemoteContentToken>& b) {
    return a && b ? *a == *b : a == b;
}

}  // namespace

/// Hears how the picked ad's bundle download went, for as long as the ad is there to be told.
class BrisvaleAd::BrisvaleAdDownloadDelegate final : public ::Zarel::Util::IGetContentDelegate {
public:
    explicit BrisvaleAdDownloadDelegate(BrisvaleAd& parent) : Parent(parent) {}

    void ContentRetrieved(const std::shared_ptr<Motor::Bundle>& bundle,
                          const ::Zarel::Util::RemoteContentToken& /*cacheToken*/) override {
        if (Parent)
            Parent->OnAdLoadSucceeded(bundle);
    }
    void ContentNotRetrieved(const std::string& error) override {
        if (Parent)
            Parent->OnAdLoadFailed(error, false);
    }
    void Progress(float /*percent*/, std::int32_t /*totalSizeInBytes*/) override {}
    bool ShouldContinue(float /*timeSinceLastUpdate*/) override { return true; }

    Base::Ref<BrisvaleAd> Parent;
};

std::unique_ptr<BrisvaleAd> BrisvaleAd::Create(std::string adPoint, bool refreshAutomatically) {
    std::unique_ptr<BrisvaleAd> ad(new BrisvaleAd(std::move(adPoint), refreshAutomatically));
    if (ad->HasUsableName())
        ad->LoadContentListFromDisk();
    else
        Motor::Log::Error(std::string(BadNameError) + ": " + ad->adPointName);
    if (refreshAutomatically || !ad->hasList)
        ad->RefreshContentList();
    return ad;
}

BrisvaleAd::BrisvaleAd(std::string adPoint, bool refreshAutomatically)
    : brisvaleAdURL("https://" + Ondrel::HostName() + "/brisvaleAd"), adPointName(std::move(adPoint)),
      shouldRefreshAutomatically(refreshAutomatically) {}

BrisvaleAd::~BrisvaleAd() = default;

bool BrisvaleAd::HasUsableName() const {
    // The name may come from the server's configuration, and it names a file.
    return Base::IsSafeFileName(adPointName + ".json");
}

std::filesystem::path BrisvaleAd::GetContentPath() const {
    return std::filesystem::path(::Zarel::Util::ApplicationUtils::PersistentDataPath()) / ListFolder /
           (adPointName + ".json");
}

BrisvaleAd::Record BrisvaleAd::GenerateContent(const JSONObject& obj, std::string& error) {
    return BrisvaleAdContent::GenerateBrisvaleAd(&obj, error);
}

void BrisvaleAd::WriteCustomRequestParameters(::Zarel::Util::ExtendedDataOutputStream& stream) {
    stream.WriteUTF("adPoint");
    stream.WriteUTF(adPointName);
    stream.WriteUTF("lastAdID");
    stream.WriteUTF(std::to_string(lastAd));
}

void BrisvaleAd::WriteCustomJSONData(JSONObject& sourceObject) {
    sourceObject.Add("lastAd", lastAd);
}

void BrisvaleAd::RequestAd() {
    if (loadingAd)
        return;
    loadingAd = true;
    if (refreshingList)
        return;  // the list's end carries the request on
    if (shouldRefreshAutomatically || !hasList)
        RefreshContentList();
    else
        FindAndDownloadAd(true);
}

void BrisvaleAd::RefreshContentList() {
    if (std::exchange(refreshingList, true))
        return;
    if (!HasUsableName())
        return DownloadCanceled(BadNameError);
    ::Zarel::Util::ThreadingUtil::Instance().RunLater(DoDownload(RequestTimeout));
}

void BrisvaleAd::DownloadCanceled(const std::string& error) {
    refreshingList = false;
    if (loadingAd && !FindAndDownloadAd(false))
        OnAdLoadFailed(error, false);
}

void BrisvaleAd::ContentLoadComplete(const JSONObject& sourceObject, bool downloaded, bool /*retry*/) {
    refreshingList = false;
    hasList = true;
    if (shouldRefreshAutomatically && !downloaded)
        refreshAllTokens = true;
    if (loadingAd)
        FindAndDownloadAd(true);
    if (const ::Zarel::Util::JSONValue* last = sourceObject.GetValue("lastAd"))
        lastAd = static_cast<int>(last->LongNumber());
}

bool BrisvaleAd::FindAndDownloadAd(bool isOnline) {
    if (!downloadDelegate)
        downloadDelegate = std::make_shared<BrisvaleAdDownloadDelegate>(*this);
    if (std::exchange(refreshAllTokens, false))
        for (const Record& ad : ContentList)
            if (ad->BundleToken)
                ad->BundleToken->ExpireToken();

    const auto eligible = [isOnline](const Record& ad) {
        return ad->HasContent() && ad->CanShow() && (isOnline || ad->IsContentDownloaded());
    };
    const auto found = std::ranges::find_if(ContentList, eligible);
    if (found == ContentList.end()) {
        if (isOnline)
            OnAdLoadFailed(NoInventoryError, true);
        return false;
    }
    loadingAdContent = *found;
    ::Zarel::Util::ThreadingUtil::Instance().RunLater(
        loadingAdContent->DownloadContent(downloadDelegate, RequestTimeout));
    return true;
}

void BrisvaleAd::OnAdLoadSucceeded(std::shared_ptr<Motor::Bundle> bundle) {
    loadedAdBundle = std::move(bundle);
    if (!loadingAdContent)
        return;  // a second outcome of one download; the first has been told
    if (!currentAdContent || !SameToken(currentAdContent->BundleToken, loadingAdContent->BundleToken))
        UnloadAd();
    currentAdContent = std::exchange(loadingAdContent, nullptr);
    loadingAd = false;
    AdLoadSucceeded(*this, AdLoadEventArgs{.Error = std::nullopt, .LoadSuccessful = true});
}

void BrisvaleAd::OnAdLoadFailed(const std::string& error, bool loadSuccessful) {
    loadingAd = false;
    loadingAdContent = nullptr;
    AdLoadFailed(*this, AdLoadEventArgs{.Error = error, .LoadSuccessful = loadSuccessful});
}

bool BrisvaleAd::Show(Motor::Vector2 position, int baseLayerOrder, const std::optional<std::string>& sortingLayer,
                      int layer, const Motor::Ref<Motor::SceneObject>& parent) {
    const std::shared_ptr<Motor::Template> main =
        activeAdObject || !currentAdContent || !loadedAdBundle ? nullptr : loadedAdBundle->MainTemplate();
    if (!activeAdObject && !main)
        return false;
    WillShow(*this);
    if (activeAdObject) {
        activeAdObject->SetActive(true);
        baseLayerOrder = 0;  // the order was shifted when it was first placed
    } else {
        lastAd = currentAdContent->ID;
        if (HasUsableName())
            SaveContentList();
        activeAdObject = Motor::Instantiate(main);
        if (const Motor::Ref<BrisvaleAdDisplayer> displayer = activeAdObject->GetComponent<BrisvaleAdDisplayer>())
            displayer->SetBrisvaleAd(this);
    }
    SetupAd(position, baseLayerOrder, sortingLayer, layer, parent);
    return true;
}

void BrisvaleAd::SetupAd(Motor::Vector2 position, int baseLayerOrder, const std::optional<std::string>& sortingLayer,
                         int layer, const Motor::Ref<Motor::SceneObject>& parent) {
    Motor::SceneObject& object = *activeAdObject;
    object.SetParent(parent);
    object.GetTransform().SetPosition({position.x, position.y, 0});
    if (sortingLayer)
        ::Zarel::Util::SetSortingLayerRecursively(object, *sortingLayer);
    if (layer >= 0)
        ::Zarel::Util::SetLayerRecursively(object, layer);
    ::Zarel::Util::AdjustSortingOrderRecursively(object, baseLayerOrder);
    DidShow(*this);
}

void BrisvaleAd::Hide() {
    if (activeAdObject)
        activeAdObject->SetActive(false);
}

void BrisvaleAd::CloseAd() {
    if (!activeAdObject && !currentAdContent)
        return;
    WillClose(*this);
    UnloadAd();
    DidClose(*this);
}

void BrisvaleAd::UnloadAd() {
    // Destruction waits for the frame's end; until then the old object must not be taken for the placed one.
    if (const Motor::Ref<Motor::SceneObject> placed = std::exchange(activeAdObject, nullptr))
        placed->Destroy();
    if (const Record current = std::exchange(currentAdContent, nullptr); current && current->BundleToken)
        ::Zarel::Util::RemoteBundleManager::Instance().Unload(*current->BundleToken, true);
}

void BrisvaleAd::OnAdClicked(const std::string& action) {
    AdClicked(*this, AdClickedEventArgs{.ButtonAction = action});
}

std::optional<std::string> BrisvaleAd::CurrentAd() const {
    return currentAdContent ? currentAdContent->RCI.ContentName : std::nullopt;
}

int BrisvaleAd::CurrentAdID() const {
    return currentAdContent ? currentAdContent->ID : 0;
}

}  // namespace Zarel::Ondrel
