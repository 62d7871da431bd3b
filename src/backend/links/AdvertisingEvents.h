#pragma once

#include "base/Delegate.h"
#include "base/threads/SharedEvent.h"

#include <any>
#include <string>
#include <string_view>

namespace Zarel::Ondrel {

/// Runs the action links that server content carries on its buttons, "type:info": house ads and inbox messages hand
/// them here. Each type raises its event first; a handler that sets `Handled` keeps the default from running. The
/// defaults open a URL, open this app's store page, show the rating prompt or show an interstitial; any other type is
/// the game's own and does nothing unless a handler takes it. Main thread; subscribing is safe from any thread.
class AdvertisingEvents {
public:
    /// What every action carries. `SourceObject` is the ad or the message whose button it was, by pointer.
    struct AdvertisingActionEventArgs {
        AdvertisingActionEventArgs(std::any sourceObj, std::string type, std::string info)
            : SourceObject(std::move(sourceObj)), ActionType(std::move(type)), ActionInfo(std::move(info)) {}

        std::any SourceObject;
        std::string ActionType;
        std::string ActionInfo;
        bool Handled = false;  ///< Set by a handler to keep the default from running.
    };

    struct AdvertisingOpenURLEventArgs : AdvertisingActionEventArgs {
        AdvertisingOpenURLEventArgs(std::any sourceObj, std::string url)
            : AdvertisingActionEventArgs(std::move(sourceObj), "OpenURL", std::move(url)) {}
        const std::string& URL() const { return ActionInfo; }
    };

    struct AdvertisingOpenStoreEventArgs : AdvertisingActionEventArgs {
        AdvertisingOpenStoreEventArgs(std::any sourceObj, std::string identifier)
            : AdvertisingActionEventArgs(std::move(sourceObj), "OpenStore", std::move(identifier)) {}
        const std::string& Identifier() const { return ActionInfo; }
    };

    struct AdvertisingOpenAdEventArgs : AdvertisingActionEventArgs {
        AdvertisingOpenAdEventArgs(std::any sourceObj, std::string actionName, std::string adPoint)
            : AdvertisingActionEventArgs(std::move(sourceObj), std::move(actionName), std::move(adPoint)) {}
        const std::string& AdPoint() const { return ActionInfo; }
    };

    struct AdvertisingAppEventArgs : AdvertisingActionEventArgs {
        using AdvertisingActionEventArgs::AdvertisingActionEventArgs;
    };

    /// The ad manager sits in a higher layer; it fills these in as it is made. Left empty, a link that asks for an
    /// interstitial does nothing more.
    struct InterstitialHooks {
        Base::Delegate<bool(const std::string&)> IsInterstitialReady;
        /// Shows the point's ready ad at once, whatever the time since the last one, without counting it.
        Base::Delegate<void(const std::string&)> ShowInterstitialNow;
        Base::Delegate<void(const std::string&)> EnsureInterstitialLoading;
    };

    struct ParsedAction {
        std::string ActionType;
        std::string Info;
        bool operator==(const ParsedAction&) const = default;
    };

    template <class Args>
    using Handlers = Base::SharedEvent<AdvertisingEvents&, Args&>;

    static AdvertisingEvents& Instance();

    Handlers<AdvertisingOpenURLEventArgs> OpenURLAction;
    Handlers<AdvertisingOpenStoreEventArgs> OpenStoreAction;
    Handlers<AdvertisingOpenAdEventArgs> ShowInterstitialAction;
    Handlers<AdvertisingActionEventArgs> RateAction;
    Handlers<AdvertisingAppEventArgs> AppAction;

    InterstitialHooks Interstitials;

    /// False for an empty action, and for a type of the game's own that no handler took; true otherwise.
    bool ActivateAdvertisingAction(std::any sourceObj, std::string_view action);

    /// Splits at the first ":"; without one, the whole is the type and the info is empty. An info that begins with
    /// ";" and a separator of the author's choice, ";|ios=A;|android=B", is narrowed to this platform's part, B, when
    /// it has one.
    static ParsedAction ParseAdvertisingAction(std::string_view action);

protected:
    /// Calls the handlers, if any, and tells whether one of them took the action.
    template <class Args>
    bool OnAdvertisingAction(const Handlers<Args>& handlers, Args& e) {
        handlers(*this, e);
        return e.Handled;
    }

private:
    void ShowInterstitialByDefault(const std::string& adPoint) const;
};

}  // namespace Zarel::Ondrel
