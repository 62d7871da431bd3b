#pragma once

#include "backend/content/IGetContentDelegate.h"
#include "backend/content/RemoteContentIdentifier.h"
#include "backend/content/RemoteContentToken.h"
#include "base/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

/// A record of a server-fed list that may own one content bundle. Its token is the very one that the remote content
/// client stores for its name, so that expiring either is seen by both.
/// Records are held by `shared_ptr`.
class ContentListItem : public std::enable_shared_from_this<ContentListItem> {
public:
    explicit ContentListItem(const ::Zarel::Util::JSONObject& obj);
    virtual ~ContentListItem() = default;

    std::int32_t ID = 0;  ///< Each kind of record reads its own key.
    ::Zarel::Util::RemoteContentIdentifier RCI;
    std::shared_ptr<::Zarel::Util::RemoteContentToken> BundleToken;

    bool HasContent() const { return RCI.HasContent(); }
    bool IsContentDownloaded() const;

    /// Asks for a fresh token first unless a live one is held. The caller starts the task.
    Base::Task DownloadContent(std::shared_ptr<::Zarel::Util::IGetContentDelegate> downloadDelegate, float timeout);

    /// Takes over the other's token when both name the same content.
    virtual void MergeWith(const ContentListItem& other);
    virtual ::Zarel::Util::JSONObject ToJSON(std::optional<::Zarel::Util::JSONObject> obj = std::nullopt) const;
    std::string ToString() const { return ToJSON().ToString(); }

protected:
    ContentListItem(const ContentListItem&) = default;
    ContentListItem& operator=(const ContentListItem&) = default;

private:
    class GetContentDelegateProxy;
};

}  // namespace Zarel::Ondrel
