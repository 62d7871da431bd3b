#pragma once

#include "base/Delegate.h"

#include <exception>
#include <memory>
#include <string>

namespace Platform {

/// Collects crashes for the maker. On the desktop reports go to the log, and nothing leaves the machine. Main thread
/// only; every answer comes in a later frame.
class CrashReporting {
public:
    using Answer = Base::Delegate<void(const std::string&)>;

    /// The status of dependencies that are in order.
    static constexpr std::string_view Available = "Available";

    static CrashReporting& Instance();
    static std::unique_ptr<CrashReporting> CreateDefault();

    virtual ~CrashReporting() = default;

    virtual void CheckAndFixDependencies(Answer status) = 0;
    virtual void Start() = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;

    virtual void GetInstallationId(Answer id) = 0;
    virtual void GetInstallationToken(bool forceRefresh, Answer token) = 0;

    /// A line for the next report.
    virtual void Log(const std::string& message) = 0;
    virtual void LogNonFatal(const std::exception& error) = 0;
};

}  // namespace Platform
