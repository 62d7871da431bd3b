#pragma once

#include "backend/content/ContentListItem.h"
#include "base/time/DateTime.h"
#include "script/Conditional.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zarel::Ondrel {

enum class InboxMessageState : std::int32_t { Unread = 1, Read = 2, Deleted = 4, Unavailable = 8, All = 15 };

/// A short message from the game's operator, with an optional action button and an optional bundle of its own art. It
/// is available while it is not deleted and its condition holds.
class InboxMessage : public ContentListItem {
public:
    static constexpr char DateFormat[] = "yyyy-MM-dd";

    /// None for a null object; a message without "messageID" is rejected with "No message ID".
    static std::shared_ptr<InboxMessage> GenerateMessage(const ::Zarel::Util::JSONObject* message, std::string& error);

    explicit InboxMessage(const ::Zarel::Util::JSONObject& obj);

    Base::DateTime MessageDate;
    std::string Title;
    std::string MessageText;
    std::optional<std::string> AppAction;
    std::optional<std::string> ButtonTitle;
    float MessageHeight = 0;  ///< 0 leaves it to the view.

    bool IsAvailable() const;
    InboxMessageState MessageState() const;
    bool IsRead() const { return state == InboxMessageState::Read; }
    /// Only between unread and read: a deleted message stays so.
    void SetIsRead(bool read);
    bool MustShow() const { return false; }
    void Delete() { state = InboxMessageState::Deleted; }

    void MergeWith(const ContentListItem& other) override;
    ::Zarel::Util::JSONObject ToJSON(std::optional<::Zarel::Util::JSONObject> obj = std::nullopt) const override;
    /// The newer first; on one date, the lower id.
    int CompareTo(const InboxMessage& other) const;

    static std::string_view NameOf(InboxMessageState state);

private:
    ::Zarel::Util::Conditional conditional;
    InboxMessageState state = InboxMessageState::Unread;
};

}  // namespace Zarel::Ondrel
