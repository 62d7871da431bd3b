/*
 * Fills the inbox screen with views for the available messages and rebuilds it when `InboxManager`
 * reports a reload. `RefreshMessageList` clears the screen, takes a new list and starts
 * `ShowMessageList`, which makes views from bundles or placeholders. `ShowMessage` places a view,
 * and its `InboxMessageDisplayer` reports back through `MessageDisplayed`, which files it in
 * `displayers` at its message's index in `messages`. Two flags keep the list tasks from
 * overlapping and remember a refresh asked for meanwhile.
 */
#include "backend/inbox/InboxDisplayer.h"

#include "backend/client/RequestParameters.h"
#include "backend/content/GetContentSimpleDelegate.h"
#include "backend/content/RemoteBundleManager.h"
#include "backend/links/AdvertisingEvents.h"
#include "backend/push/PushManager.h"
#include "backend/transport/OndrelRequest.h"
#include "base/Arithmetic.h"
#include "base/Reflection.h"
#include "base/text/Text.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "foundation/notifications/NotificationCenter.h"
#include "foundation/system/ApplicationUtils.h"
#include "platform/BuildInfo.h"
#include "platform/Settings.h"
#include "ui/controls/Button.h"
#include "ui/layout/SizeBehavior.h"
#include "ui/scrolling/ScrollController.h"
#include "ui/text/TextBox.h"
#include "ui/util/GameObjectExtensions.h"

#include <cmath>

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::GetContentSimpleDelegate;
using ::Zarel::Util::NotificationCenter;

// An object without a `SizeBehavior` counts as 0 high.
float HeightOfObject(const Motor::SceneObject& object) {
    const Motor::Ref<Ui::SizeBehavior> size = object.GetComponent<Ui::SizeBehavior>();
    return size ? size->Size().y : 0;
}

/// The view and all below it go into the container's layer and the layer base's sorting layer, in front of the base.
/// Control layers move with the renderers, so that touches find the view where it is drawn.
void PlaceInLayer(Motor::SceneObject& view, int layer, const Motor::Renderer& base) {
    ::Zarel::Util::SetLayerRecursively(view, layer);
    ::Zarel::Util::SetSortingLayerRecursively(view, base.SortingLayer);
    ::Zarel::Util::AdjustSortingOrderRecursively(view, Base::WrappingAdd(base.SortingOrder, 1));
}

}  // namespace

void InboxDisplayer::Describe(Base::TypeBuilder<InboxDisplayer>& type) {
    using Self = InboxDisplayer;
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    type.Message("Close", &Self::Close)
        .Message("TogglePushNotifications", &Self::TogglePushNotifications)
        .Message("Contact", &Self::Contact)
        .Message("OpenFacebook", &Self::OpenFacebook)
        .Message("OpenTwitter", &Self::OpenTwitter)
        .Message("OpenGooglePlus", &Self::OpenGooglePlus)
        .Message("OpenInstagram", &Self::OpenInstagram);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("MessageContainer", &Self::MessageContainer)
        .Field("MessageLayerBase", &Self::MessageLayerBase)
        .Field("MainScroller", &Self::MainScroller)
        .Field("LoadingNoActionPrefab", &Self::LoadingNoActionPrefab)
        .Field("LoadingActionPrefab", &Self::LoadingActionPrefab)
        .Field("NoActionPrefab", &Self::NoActionPrefab)
        .Field("ActionPrefab", &Self::ActionPrefab)
        .Field("DefaultMessageHeight", &Self::DefaultMessageHeight)
        .Field("PushNotifications", &Self::PushNotifications)
        .Field("SocialLayoutAndroid", &Self::SocialLayoutAndroid)
        .Field("SocialLayoutIOS", &Self::SocialLayoutIOS);
}

void InboxDisplayer::OnCreate() {
    // The container is settled first, because the default for the layer base is taken from it.
    // With no layer base at all, `ShowMessage` leaves the layers of its views as they are.
    if (!MessageContainer)
        MessageContainer = Object();
    if (!MessageLayerBase)
        MessageLayerBase = MessageContainer->GetComponent<Motor::Renderer>();
    if (!MessageLayerBase)
        Motor::Log::Warning("No inbox display layer specified. Messages may be layered incorrectly.");
}

void InboxDisplayer::Start() {
    if (SocialLayoutAndroid)
        SocialLayoutAndroid->SetActive(true);
    // Fills the list once; after that, reload notifications from this one `InboxManager` do it,
    // until `OnDestroy` removes the observer.
    RefreshMessageList();
    NotificationCenter::DefaultCenter().AddObserver(this, &InboxDisplayer::MessagesReloaded,
                                                    InboxManager::InboxMessagesLoadedNotification,
                                                    &InboxManager::Instance());
    // Set to the opposite and switched once, so that whoever watches the toggle hears both states.
    if (PushNotifications) {
        PushNotifications->SetSelected(!PushManager::ArePushesEnabled());
        PushNotifications->SetSelected(!PushNotifications->Selected());
    }
}

void InboxDisplayer::Update() {
    if (Motor::Input::KeyReleased(Motor::Key::Escape))
        Close();
}

void InboxDisplayer::OnDestroy() {
    NotificationCenter::DefaultCenter().RemoveObserver(this);
}

void InboxDisplayer::Close() {
    Object().Destroy();
}

void InboxDisplayer::MessagesReloaded(const ::Zarel::Util::Notification& /*note*/) {
    RefreshMessageList();
}

void InboxDisplayer::RefreshMessageList() {
    // A running task uses `messages` and `displayers` by index across its waits, so they must not
    // be replaced under it. The request is only noted, and the task starts the refresh when it
    // ends.
    if (loadingMessageList) {
        reloadMessageList = true;
        return;
    }
    loadingMessageList = true;
    reloadMessageList = false;
    // Walks a copy: `DismissMessage` calls back into `MessageHidden`, which empties the very slot
    // that the loop variable would otherwise refer to.
    for (const Motor::Ref<InboxMessageDisplayer>& view : std::vector(displayers))
        if (view)
            view->DismissMessage();
    if (MainScroller)
        MainScroller->SetPageCountY(0);
    // `ShowMessage` only ever makes the container taller, so without this reset a shorter list
    // would keep the length of the one before.
    SetContainerHeight(0);
    messages = InboxManager::Instance().GetAvailableMessages();
    // Both vectors have the same length and share their indices. A null slot means that the
    // message has no view yet.
    displayers.assign(messages.size(), nullptr);
    StartTask(ShowMessageList());
}

Base::Task InboxDisplayer::ShowMessageList() {
    // A message whose content is cached is asked for first, still in order; the rest show placeholders meanwhile.
    std::vector<bool> needsDownload(messages.size());
    // The task's own copy keeps the records alive while it is suspended.
    const std::vector<InboxManager::Record> shown = messages;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const InboxManager::Record& message = shown[i];
        // Of three messages, one with cached content, one with content still to load and one
        // without any, the first gets its bundle's view in this pass, the second a loading
        // placeholder until the next pass, and the third a plain placeholder for good.
        needsDownload[i] = message->HasContent() && !message->IsContentDownloaded();
        if (message->HasContent() && !needsDownload[i]) {
            const auto delegate = std::make_shared<GetContentSimpleDelegate>();
            const Base::Task download =
                message->DownloadContent(delegate, ::Zarel::Util::RemoteBundleManager::NoTimeLimit);
            // The delegate is read only after this wait, when the download has filled in its
            // bundle or error.
            co_yield download;
            SetupDownloadedMessage(message, *delegate, static_cast<int>(i));
        } else {
            ShowPlaceholder(message, static_cast<int>(i), message->HasContent());
        }
    }
    // Stops once a refresh has been asked for, since that would dismiss the new views at once.
    for (std::size_t i = 0; i < shown.size() && !reloadMessageList; ++i) {
        if (!needsDownload[i])
            continue;
        const auto delegate = std::make_shared<GetContentSimpleDelegate>();
        const Base::Task download =
            shown[i]->DownloadContent(delegate, ::Zarel::Util::RemoteBundleManager::NoTimeLimit);
        co_yield download;
        SetupDownloadedMessage(shown[i], *delegate, static_cast<int>(i));
    }
    // The new list may be shorter than the one the player had scrolled through: with a target of
    // 900 and a count of 600, the target becomes 600.
    if (MainScroller && MainScroller->PageCountY() < MainScroller->TargetPageY())
        MainScroller->SetTargetPageY(MainScroller->PageCountY());
    // Cleared before the call below; otherwise `RefreshMessageList` would only note the request
    // again, with no task left to carry it out.
    loadingMessageList = false;
    if (reloadMessageList)
        RefreshMessageList();
}

void InboxDisplayer::SetupDownloadedMessage(const InboxManager::Record& message,
                                            const GetContentSimpleDelegate& delegate, int index) {
    // The size is tested first, so that the index is valid for `messages` as well, which is as
    // long as `displayers`.
    if (static_cast<std::size_t>(index) >= displayers.size() || messages[static_cast<std::size_t>(index)] != message)
        return;  // a refresh has replaced the list meanwhile
    if (delegate.Error) {
        // Without a host the inbox shows what it has: that is how the game ships, not a fault.
        if (*delegate.Error == Util::OndrelRequest::NoHostError)
            Motor::Log::Info(*delegate.Error);
        else
            Motor::Log::Error(*delegate.Error);
        // Dismissing the loading placeholder empties its slot through `MessageHidden`, and the
        // check at the end then puts a plain placeholder there.
        if (const Motor::Ref<InboxMessageDisplayer> view = displayers[static_cast<std::size_t>(index)])
            view->DismissMessage();
    } else if (delegate.DownloadedBundle) {
        ShowMessage(message, ViewFromBundle(*message, *delegate.DownloadedBundle), index);
    }
    // Also covers a cached message whose bundle gave no view: its slot was never filled.
    if (!displayers[static_cast<std::size_t>(index)])
        ShowPlaceholder(message, index, false);
}

Motor::SceneObject* InboxDisplayer::ViewFromBundle(const InboxMessage& message, Motor::Bundle& bundle) {
    // The bundle comes from the server: a view it cannot make is its fault, and must not end the list for the rest.
    try {
        const std::shared_ptr<Motor::Template> main = bundle.MainTemplate();
        return main ? &Motor::Instantiate(main) : nullptr;
    } catch (const std::exception& failure) {
        Motor::Log::Error("The view of inbox message " + std::to_string(message.ID) +
                          " could not be made: " + failure.what());
        return nullptr;
    }
}

void InboxDisplayer::ShowPlaceholder(const InboxManager::Record& message, int index, bool loading) {
    // An empty action counts as none, just like a missing one.
    const bool withAction = message->AppAction && !message->AppAction->empty();
    const std::shared_ptr<Motor::Template>& placeholder =
        loading ? (withAction ? LoadingActionPrefab : LoadingNoActionPrefab)
                : (withAction ? ActionPrefab : NoActionPrefab);
    // An unset prefab gives a null view, which `ShowMessage` ignores, so the message then stays
    // without one.
    ShowMessage(message, placeholder ? &Motor::Instantiate(placeholder) : nullptr, index);
}

void InboxDisplayer::ShowMessage(const InboxManager::Record& message, Motor::SceneObject* view, int index) {
    if (!view)
        return;
    // The parent comes before the position, because the position is local to the container.
    view->SetParent(MessageContainer, Motor::Keep::Local);
    view->GetTransform().SetLocalPosition(GetDisplayPositionForIndex(index));
    if (MessageLayerBase)
        PlaceInLayer(*view, MessageContainer->Layer(), *MessageLayerBase);

    if (const Motor::Ref<InboxMessageDisplayer> displayer = view->GetComponent<InboxMessageDisplayer>()) {
        // The message must be set before `DisplayInInbox`: `MessageDisplayed` finds the slot by
        // the view's `Message`.
        displayer->SetInboxMessage(message);
        displayer->DisplayInInbox(*this);
    } else {
        Motor::Log::Info("Inbox message " + message->Title + "(" + std::to_string(message->ID) +
                         ") does not contain displayer!");
    }

    // Positions run downwards from 0, so the absolute value is the distance from the top. With a
    // default height of 100 and a first view 100 high, the second lies at -150; if it is 100 high
    // too, its bottom is 250.
    const float bottom = std::abs(view->GetTransform().LocalPosition().y) + HeightOfObject(*view);
    if (HeightOfObject(*MessageContainer) < bottom) {
        if (MainScroller) {
            // One page is one unit of height: a bottom of 250.5 with 200 visible gives 51 pages. A
            // list that fits gives 0.
            const float visible = HeightOfObject(MainScroller->Object());
            MainScroller->SetPageCountY(static_cast<int>(std::ceil(std::max(0.0f, bottom - visible))));
        }
        SetContainerHeight(bottom);
    }
}

// Changes the height only and keeps the width. A container without a `SizeBehavior` is left alone.
void InboxDisplayer::SetContainerHeight(float height) {
    if (const Motor::Ref<Ui::SizeBehavior> size = MessageContainer->GetComponent<Ui::SizeBehavior>())
        size->SetSize({size->Size().x, height});
}

// The message's own height wins if it is above 0.1, then the size of the view in its slot, then
// the default. The index must be valid for `messages`.
float InboxDisplayer::HeightOf(int index) const {
    const InboxMessage& message = *messages[static_cast<std::size_t>(index)];
    if (message.MessageHeight > 0.1f)
        return message.MessageHeight;
    if (const Motor::Ref<InboxMessageDisplayer> view = displayers[static_cast<std::size_t>(index)])
        return HeightOfObject(view->Object());
    return static_cast<float>(DefaultMessageHeight);
}

// Starts half a default height down and adds the heights of all earlier messages. With a default
// of 100 and earlier heights of 80 and 120, index 2 lies at -50 - 80 - 120 = -250.
Motor::Vector3 InboxDisplayer::GetDisplayPositionForIndex(int index) const {
    float y = -static_cast<float>(DefaultMessageHeight) / 2;
    for (int earlier = 0; earlier < index; ++earlier)
        y -= HeightOf(earlier);
    return {0, y, 0};
}

void InboxDisplayer::MessageDisplayed(InboxMessageDisplayer& view) {
    // A view whose message is no longer in the list gets no slot, and the message is not marked
    // read.
    const auto found = std::ranges::find(messages, view.Message);
    if (found == messages.end())
        return;
    Motor::Ref<InboxMessageDisplayer>& slot = displayers[static_cast<std::size_t>(found - messages.begin())];
    // The old view, such as a loading placeholder, goes before the new one is stored, since its
    // `DismissMessage` empties this slot. The comparison keeps a view that reports twice from
    // dismissing itself.
    if (slot && slot.Get() != &view)
        slot->DismissMessage();
    slot = view;
    // A placeholder reports here too, so a message counts as read even before its content has
    // loaded.
    view.Message->SetIsRead(true);
}

// Empties the slot but keeps the message, so the indices of the others hold. `HeightOf` then uses
// the default unless the message gives a height.
void InboxDisplayer::MessageHidden(InboxMessageDisplayer& view) {
    for (Motor::Ref<InboxMessageDisplayer>& slot : displayers)
        if (slot.Get() == &view)
            slot = nullptr;
}

void InboxDisplayer::TogglePushNotifications() {
    if (PushManager* const push = PushManager::Instance(); push && PushNotifications)
        push->SetPushesEnabled(PushNotifications->Selected());
}

std::string InboxDisplayer::ContactBody(std::string_view version, int build, std::uint64_t userID) {
    // The leading line breaks leave room above the details for the player's own text.
    return "\n\nVersion: " + std::string(version) + " (" + std::to_string(build) +
           ")\nUser ID: " + std::to_string(userID);
}

// Each part is escaped on its own: an `&` in the product name would otherwise begin a new field of
// the mail link.
void InboxDisplayer::Contact() {
    const Motor::Application& application = Motor::Application::Instance();
    const std::string body =
        ContactBody(application.Version, BuildInfo::BuildNumber, RequestParameters::Instance().UserID());
    ::Zarel::Util::ApplicationUtils::OpenURL(
        "mailto:" + Base::UrlEscape(Platform::Settings::Instance().Text("SupportAddress")) +
        "?subject=" + Base::UrlEscape(application.ProductName) + "&body=" + Base::UrlEscape(body));
}

void InboxDisplayer::OpenSetting(std::string_view name) {
    // An empty setting turns its button into one that does nothing.
    if (const std::string& url = Platform::Settings::Instance().Text(name); !url.empty())
        ::Zarel::Util::ApplicationUtils::OpenURL(url);
}

void InboxDisplayer::OpenFacebook() {
    OpenSetting("FacebookUrl");
}

void InboxDisplayer::OpenTwitter() {
    OpenSetting("TwitterUrl");
}

void InboxDisplayer::OpenGooglePlus() {
    OpenSetting("GooglePlusUrl");
}

void InboxDisplayer::OpenInstagram() {
    OpenSetting("InstagramUrl");
}

void InboxMessageDisplayer::Describe(Base::TypeBuilder<InboxMessageDisplayer>& type) {
    using Self = InboxMessageDisplayer;
    type.Extends<Motor::Component>().Constructible(Base::Audience::Templates);
    // Pointers to virtual members call the override of the actual object, so a derived view can
    // change what these buttons do without binding them again.
    type.Message("PerformAction", &Self::PerformAction)
        .Message("DismissMessage", &Self::DismissMessage)
        .Message("DeleteMessage", &Self::DeleteMessage);
    type.For(Base::Audience::Templates | Base::Audience::Console)
        .Field("TitleBox", &Self::TitleBox)
        .Field("MessageBox", &Self::MessageBox)
        .Field("DateBox", &Self::DateBox)
        .Field("Button", &Self::Button);
}

void InboxMessageDisplayer::Start() {
    // `SetInboxMessage` may run before `Start`; clearing the boxes then would wipe the message's
    // texts. Otherwise this removes whatever text the template brought along.
    if (initialized)
        return;
    for (const Motor::Ref<Ui::TextBox>& box : {TitleBox, MessageBox, DateBox, Button})
        if (box)
            box->SetText({});
}

// The message must not be null, as its fields are read at once. A box that is not set is skipped.
void InboxMessageDisplayer::SetInboxMessage(std::shared_ptr<InboxMessage> message) {
    Message = std::move(message);
    if (TitleBox)
        TitleBox->SetText(Message->Title);
    if (MessageBox)
        MessageBox->SetText(Message->MessageText);
    // A date in 2013 or earlier is shown as empty text.
    if (DateBox)
        DateBox->SetText(Message->MessageDate.Year() > 2013 ? Message->MessageDate.ToString("MMM d, yyyy") : "");
    if (Button)
        Button->SetText(Message->ButtonTitle.value_or(""));
    initialized = true;
}

void InboxMessageDisplayer::DisplayInInbox(InboxDisplayer& displayer) {
    // Set before reporting, because `DismissMessage` does nothing while there is no `Displayer`.
    Displayer = displayer;
    displayer.MessageDisplayed(*this);
}

void InboxMessageDisplayer::DismissMessage() {
    if (!Displayer)
        return;
    // The slot is emptied before the object is destroyed, so that the list does not go on pointing
    // at it.
    Displayer->MessageHidden(*this);
    Object().Destroy();
}

void InboxMessageDisplayer::DeleteMessage() {
    if (Message)
        Message->Delete();
    // Takes away only the view; the displayer's list of messages is replaced by
    // `RefreshMessageList`.
    DismissMessage();
}

void InboxMessageDisplayer::PerformAction() {
    if (Message)
        PerformCustomAction(Message->AppAction);
}

void InboxMessageDisplayer::PerformCustomAction(const std::optional<std::string>& action) {
    // The displayer is held across the call: a handler of the link may close the screen itself.
    const Motor::Ref<InboxDisplayer> displayer = Displayer;
    // A missing action is passed on as empty text. The screen closes only when the call reports
    // true; otherwise the inbox stays open.
    if (AdvertisingEvents::Instance().ActivateAdvertisingAction(Message.get(), action.value_or("")) && displayer)
        displayer->Close();
}

}  // namespace Zarel::Ondrel
