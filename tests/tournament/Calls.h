#pragma once

#include "base/Ref.h"
#include "foundation/notifications/Notification.h"
#include "tournament/Response.h"
#include "tournament/Tournament.h"

#include <memory>
#include <tuple>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

/// What the callbacks of one call received: how often, and the last of it.
template <class... T>
struct Answer {
    int Calls = 0;
    std::shared_ptr<Response<T...>> Envelope;
    std::tuple<Held<T>...> Values;

    RallyhubCallback<T...> Callback() {
        return [this](const std::shared_ptr<Response<T...>>& response, const Held<T>&... values) {
            ++Calls;
            Envelope = response;
            Values = {values...};
        };
    }

    template <std::size_t Index = 0>
    const auto& Value() const {
        return std::get<Index>(Values);
    }

    ErrorType Error() const { return Envelope && Envelope->Error ? Envelope->Error->Type() : ErrorType::NoError; }
};

/// The tournaments announced as ended, in order.
struct EndedCounter : Base::Trackable {
    void Note(const ::Zarel::Util::Notification& note) { Senders.push_back(note.Sender.As<Tournament>()); }
    std::vector<Tournament*> Senders;
};

}  // namespace Zarel::Ondrel::Rallyhub
