/*
 * Builds inbox messages from JSON, tracks whether each is unread, read or deleted, and writes them
 * back. GenerateMessage checks the object before the constructor reads it, and ToJSON writes the
 * same keys, so a saved message can be loaded again. The stored state is kept apart from
 * availability, which is worked out from the condition at each call.
 */
#include "backend/inbox/InboxMessage.h"

#include "base/Arithmetic.h"
#include "engine/core/Log.h"

namespace Zarel::Ondrel {
namespace {

using ::Zarel::Util::JSONObject;

std::optional<std::string> OptionalText(const JSONObject& obj, std::string_view key) {
    const ::Zarel::Util::JSONValue* value = obj.GetValue(key);
    // An absent key and a value of another type both give none, which ToJSON later leaves out,
    // while an empty string is kept as a text.
    return value && value->Type() == ::Zarel::Util::JSONValueType::String ? std::optional(value->Str()) : std::nullopt;
}

/// A name that is none of the stored three, which only a file edited by hand can hold, reads as unread.
InboxMessageState StateNamed(std::string_view name) {
    // Unread needs no test, being the fallback. "Unavailable" and "All" end there too, since a
    // message never stores them as its state.
    for (const InboxMessageState state : {InboxMessageState::Read, InboxMessageState::Deleted})
        if (InboxMessage::NameOf(state) == name)
            return state;
    return InboxMessageState::Unread;
}

}  // namespace

std::shared_ptr<InboxMessage> InboxMessage::GenerateMessage(const JSONObject* message, std::string& error) {
    error.clear();
    if (!message)
        return nullptr;
    if (!message->ContainsKey("messageID")) {
        error = "No message ID";
        return nullptr;
    }
    return std::make_shared<InboxMessage>(*message);
}

InboxMessage::InboxMessage(const JSONObject& obj)
    : ContentListItem(obj), Title(obj.OptString("title")), MessageText(obj.OptString("messageText")),
      AppAction(OptionalText(obj, "appAction")), ButtonTitle(OptionalText(obj, "buttonTitle")),
      MessageHeight(static_cast<float>(obj.OptNnumber("messageHeight"))), conditional(obj) {
    // The object must hold "messageID" by now. GenerateMessage checks that first, and code that
    // calls the constructor directly has to do the same.
    ID = Base::Narrow<std::int32_t>(obj.GetValue("messageID")->LongNumber());
    const std::optional<Base::DateTime> date = Base::DateTime::TryParseExact(obj.OptString("messageDate"), DateFormat);
    // A date that does not parse becomes the present moment, which sorts the message ahead of
    // those dated earlier. ToJSON writes the day alone, so a reload keeps that day but drops the
    // time.
    MessageDate = date ? *date : Base::DateTime::Now();
    if (const std::optional<std::string> stored = OptionalText(obj, "_internal_state"))
        state = StateNamed(*stored);
}

bool InboxMessage::IsAvailable() const {
    if (state == InboxMessageState::Deleted)
        return false;
    // A condition that fails to evaluate hides its message, as a broken one does.
    try {
        return conditional.Evaluate();
    } catch (const std::exception& failure) {
        Motor::Log::Warning("The condition of inbox message " + std::to_string(ID) + " failed: " + failure.what());
        return false;
    }
}

InboxMessageState InboxMessage::MessageState() const {
    if (state == InboxMessageState::Deleted)
        return state;
    // Unavailable is reported here but never put in the field, so a read message whose condition
    // fails for a while is still read when it holds again.
    return IsAvailable() ? state : InboxMessageState::Unavailable;
}

void InboxMessage::SetIsRead(bool read) {
    if (read && state == InboxMessageState::Unread)
        state = InboxMessageState::Read;
    else if (!read && state == InboxMessageState::Read)
        state = InboxMessageState::Unread;
}

void InboxMessage::MergeWith(const ContentListItem& other) {
    if (const auto* message = dynamic_cast<const InboxMessage*>(&other)) {
        ContentListItem::MergeWith(other);
        // The other's state replaces this one outright, even Unread over Read or Deleted. Title,
        // text and the other fields declared in this class keep their values.
        state = message->state;
    }
}

JSONObject InboxMessage::ToJSON(std::optional<JSONObject> obj) const {
    JSONObject result = conditional.ToJSON(ContentListItem::ToJSON(std::move(obj)));
    result.Add("messageID", ID);
    result.Add("messageDate", MessageDate.ToString(DateFormat));
    result.Add("title", Title);
    result.Add("messageText", MessageText);
    if (MessageHeight != 0)
        result.Add("messageHeight", static_cast<double>(MessageHeight));
    if (AppAction)
        result.Add("appAction", *AppAction);
    if (ButtonTitle)
        result.Add("buttonTitle", *ButtonTitle);
    // StateNamed compares against these same names on loading. If NameOf changed "Read", files
    // already saved would load their read messages as unread.
    result.Add("_internal_state", std::string(NameOf(state)));
    return result;
}

int InboxMessage::CompareTo(const InboxMessage& other) const {
    if (MessageDate != other.MessageDate)
        return MessageDate > other.MessageDate ? -1 : 1;
    // With equal dates, id 7 against id 9 gives -1 and comes first; 0 needs both date and id to
    // match.
    return ID < other.ID ? -1 : ID > other.ID ? 1 : 0;
}

std::string_view InboxMessage::NameOf(InboxMessageState state) {
    switch (state) {
    case InboxMessageState::Read: return "Read";
    case InboxMessageState::Deleted: return "Deleted";
    case InboxMessageState::Unavailable: return "Unavailable";
    case InboxMessageState::All: return "All";
    default: return "Unread";
    }
}

}  // namespace Zarel::Ondrel
