#pragma once

#include "backend/client/AppInstance.h"
#include "base/Ref.h"

#include <string>

namespace Zarel::Ondrel {

/// Connects the session timer to the app's pause, resume and shutdown, and tells what device and build this is.
class LifecycleHandler {
public:
    virtual ~LifecycleHandler() = default;

    /// Subscribes to the app's lifecycle; once, at the backend's start.
    void Init() { InitInternal(); }

    /// Each reaches the timer of the backend client, when there is one.
    void AppPaused();
    void AppResumed();
    void AppDestroyed();

    /// This device and build as they are now, with no app-instance id.
    virtual AppInstance GetCurrentAppInstance() = 0;

protected:
    virtual void InitInternal() = 0;
};

/// The lifecycle of a real app, through the lifecycle hub, and the details that the platform reports.
class ClientLifecycleHandler : public LifecycleHandler, public Base::Trackable {
public:
    /// Preferences through which a tester makes the app report another system or version.
    static constexpr char TestingOverrideOSPreference[] = "OSOverride";
    static constexpr char TestingOverrideOSValue[] = "OSValue";
    static constexpr char TestingOverrideVersionPreference[] = "VersionOverride";
    static constexpr char TestingOverrideVersionValue[] = "VersionValue";

    AppInstance GetCurrentAppInstance() override;

    /// The version at the end of the system's description, such as "12.1"; "0" when it ends in anything else or is
    /// nothing but the version.
    static std::string GetOSVersionName(std::string_view osDescription);
    std::string GetOSVersionName() const;

protected:
    void InitInternal() override;
};

}  // namespace Zarel::Ondrel
