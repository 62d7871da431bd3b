#pragma once

#include "base/Ref.h"
#include "base/time/DateTime.h"

#include <memory>

namespace Zarel::Ondrel::Rallyhub {

class RallyhubSession;

/// The base of every object that the tournament service describes. Objects are shared: a factory may let go of one
/// while others still hold it, and it stays usable; its session may be gone by then, which `Session` reports.
class SessionObject : public std::enable_shared_from_this<SessionObject> {
public:
    virtual ~SessionObject() = default;
    SessionObject(const SessionObject&) = delete;
    SessionObject& operator=(const SessionObject&) = delete;

    /// Raises `InvalidOperationError` once the session has been dropped.
    RallyhubSession& Session() const;
    bool HasSession() const { return static_cast<bool>(session); }

    /// When the service last described the object; the minimum until then.
    Base::DateTime LastUpdate;

protected:
    explicit SessionObject(RallyhubSession& session);

    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    Base::Ref<RallyhubSession> session;
};

}  // namespace Zarel::Ondrel::Rallyhub
