#pragma once

#include "foundation/json/JSONObject.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Zarel::Util {

/// The name of a downloadable content item: its bucket (none for the manager's default), its name, and the name under
/// which the bundle manifests know it, which is the content's name unless given.
class RemoteContentIdentifier {
public:
    RemoteContentIdentifier() = default;
    /// Reads "bucketName", "contentName" and "bundleName".
    explicit RemoteContentIdentifier(const JSONObject& obj);
    RemoteContentIdentifier(std::optional<std::string> bucketName, std::optional<std::string> contentName,
                            std::optional<std::string> bundleName = std::nullopt);

    std::optional<std::string> BucketName;
    std::optional<std::string> ContentName;
    std::optional<std::string> BundleName;

    bool HasContent() const { return ContentName && !ContentName->empty(); }

    /// Writes the keys into `obj`, or a new object, and returns it; a bundle name equal to the content's is left out.
    JSONObject ToJSON(std::optional<JSONObject> obj = std::nullopt) const;
    std::string ToString() const { return ToJSON().ToString(); }

    bool operator==(const RemoteContentIdentifier&) const = default;
};

}  // namespace Zarel::Util

template <>
struct std::hash<Zarel::Util::RemoteContentIdentifier> {
    std::size_t operator()(const Zarel::Util::RemoteContentIdentifier& identifier) const;
};
