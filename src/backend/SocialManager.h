#pragma once

#include "backend/PublishedInstance.h"

namespace Zarel::Ondrel {

/// Holds nothing yet; the backend client makes it at its start.
class SocialManager {
public:
    static SocialManager* Instance() { return PublishedInstance<SocialManager>::Find(); }
    /// A new instance each time.
    static void Initialize() { PublishedInstance<SocialManager>::Publish(std::make_unique<SocialManager>()); }
};

}  // namespace Zarel::Ondrel
