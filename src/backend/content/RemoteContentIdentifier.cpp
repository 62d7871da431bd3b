/*
 * Names a piece of remote content by bucket, content and bundle, converts that name to and from
 * JSON, and hashes it for use as a key. Missing parts stay distinct from empty ones.
 */
#include "backend/content/RemoteContentIdentifier.h"

namespace Zarel::Util {
namespace {

std::optional<std::string> TextOf(const JSONObject& obj, std::string_view key) {
    const JSONValue* value = obj.GetValue(key);
    return value ? std::optional<std::string>(value->Str()) : std::nullopt;
}

}  // namespace

RemoteContentIdentifier::RemoteContentIdentifier(const JSONObject& obj)
    : RemoteContentIdentifier(TextOf(obj, "bucketName"), TextOf(obj, "contentName"), TextOf(obj, "bundleName")) {}

// Without a bundle name the content name serves as one. The initializer reads the `ContentName`
// member, not the moved-from parameter, so `BundleName` must be declared after it.
RemoteContentIdentifier::RemoteContentIdentifier(std::optional<std::string> bucketName,
                                                 std::optional<std::string> contentName,
                                                 std::optional<std::string> bundleName)
    : BucketName(std::move(bucketName)), ContentName(std::move(contentName)),
      BundleName(bundleName ? std::move(bundleName) : ContentName) {}

JSONObject RemoteContentIdentifier::ToJSON(std::optional<JSONObject> obj) const {
    JSONObject result = obj ? std::move(*obj) : JSONObject();
    if (BucketName)
        result.Add("bucketName", *BucketName);
    if (ContentName)
        result.Add("contentName", *ContentName);
    // Left out when equal, since the constructor restores it: content "intro" with bundle "intro"
    // writes no bundle name and reads back the same.
    if (BundleName && BundleName != ContentName)
        result.Add("bundleName", *BundleName);
    return result;
}

}  // namespace Zarel::Util

std::size_t std::hash<Zarel::Util::RemoteContentIdentifier>::operator()(
    const Zarel::Util::RemoteContentIdentifier& identifier) const {
    const std::hash<std::string> text;
    return text(identifier.BucketName.value_or("bucket")) ^ text(identifier.ContentName.value_or("content")) ^
           text(identifier.BundleName.value_or("bundle"));
}
