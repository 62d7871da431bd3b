/*
 * Ties each service object to its session through a reference that can become empty, and logs
 * errors from callbacks.
 */
#include "tournament/SessionObject.h"

#include "base/Errors.h"
#include "foundation/Log.h"
#include "tournament/CachingObjectFactory.h"
#include "tournament/RallyhubSession.h"

namespace Zarel::Ondrel::Rallyhub {

SessionObject::SessionObject(RallyhubSession& session) : session(session) {}

RallyhubSession& SessionObject::Session() const {
    if (RallyhubSession* const alive = session.Get())
        return *alive;
    // Objects can outlive their session, so code that must not throw has to check HasSession
    // first.
    throw Base::InvalidOperationError("The tournament session of this object has been dropped");
}

void Detail::LogCallbackError(const std::exception& error) {
    ::Zarel::Util::Log::E("A tournament callback failed", &error);
}

}  // namespace Zarel::Ondrel::Rallyhub
