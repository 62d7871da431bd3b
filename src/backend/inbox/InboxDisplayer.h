#pragma once

#include "backend/inbox/InboxManager.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Motor {
class Bundle;
class Renderer;
class Template;
}  // namespace Motor

namespace Zarel::Ui {
class Button;
class ScrollController;
class TextBox;
}  // namespace Zarel::Ui

namespace Zarel::Util {
class GetContentSimpleDelegate;
class Notification;
}  // namespace Zarel::Util

namespace Zarel::Ondrel {

class InboxMessageDisplayer;

/// The inbox screen: the available messages one below the other in a vertical scroller, each in the view that its
/// bundle brings or in a placeholder, a push toggle, a contact button and the maker's pages. Showing a message marks it
/// read. Escape closes it. The buttons of the scene reach its messages.
class InboxDisplayer final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<InboxDisplayer>& type);

    Motor::Ref<Motor::SceneObject> MessageContainer;  ///< This object unless set.
    Motor::Ref<Motor::Renderer> MessageLayerBase;     ///< The container's renderer unless set.
    Motor::Ref<Ui::ScrollController> MainScroller;
    std::shared_ptr<Motor::Template> LoadingNoActionPrefab;
    std::shared_ptr<Motor::Template> LoadingActionPrefab;
    std::shared_ptr<Motor::Template> NoActionPrefab;
    std::shared_ptr<Motor::Template> ActionPrefab;
    int DefaultMessageHeight = 0;
    Motor::Ref<Ui::Button> PushNotifications;
    Motor::Ref<Motor::SceneObject> SocialLayoutAndroid;
    Motor::Ref<Motor::SceneObject> SocialLayoutIOS;  ///< For another platform; left as it is.

    void Close();
    void RefreshMessageList();
    void TogglePushNotifications();
    void Contact();
    void OpenFacebook();
    void OpenTwitter();
    void OpenGooglePlus();
    void OpenInstagram();

    /// Where the view of the message at that index goes, below those before it.
    Motor::Vector3 GetDisplayPositionForIndex(int index) const;
    void MessageDisplayed(InboxMessageDisplayer& view);
    void MessageHidden(InboxMessageDisplayer& view);

    /// The text of the contact mail, before escaping.
    static std::string ContactBody(std::string_view version, int build, std::uint64_t userID);

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Base::Task ShowMessageList();
    void SetupDownloadedMessage(const InboxManager::Record& message,
                                const ::Zarel::Util::GetContentSimpleDelegate& delegate, int index);
    void ShowPlaceholder(const InboxManager::Record& message, int index, bool loading);
    /// None when the bundle holds no view, or one that cannot be made; the latter is logged.
    static Motor::SceneObject* ViewFromBundle(const InboxMessage& message, Motor::Bundle& bundle);
    void ShowMessage(const InboxManager::Record& message, Motor::SceneObject* view, int index);
    float HeightOf(int index) const;
    void SetContainerHeight(float height);
    void MessagesReloaded(const ::Zarel::Util::Notification& note);
    static void OpenSetting(std::string_view name);

    std::vector<InboxManager::Record> messages;
    std::vector<Motor::Ref<InboxMessageDisplayer>> displayers;
    bool loadingMessageList = false;
    bool reloadMessageList = false;
};

/// One message's view in the inbox. The scene's buttons call `PerformAction`, `DismissMessage` and `DeleteMessage`.
class InboxMessageDisplayer : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<InboxMessageDisplayer>& type);

    Motor::Ref<Ui::TextBox> TitleBox;
    Motor::Ref<Ui::TextBox> MessageBox;
    Motor::Ref<Ui::TextBox> DateBox;
    Motor::Ref<Ui::TextBox> Button;

    Motor::Ref<InboxDisplayer> Displayer;
    std::shared_ptr<InboxMessage> Message;

    virtual void SetInboxMessage(std::shared_ptr<InboxMessage> message);
    virtual void DisplayInInbox(InboxDisplayer& displayer);
    virtual void DismissMessage();
    virtual void DeleteMessage();
    void PerformAction();
    virtual void PerformCustomAction(const std::optional<std::string>& action);

private:
    void Start() override;

    bool initialized = false;
};

}  // namespace Zarel::Ondrel
