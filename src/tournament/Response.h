#pragma once

#include "base/Delegate.h"
#include "base/time/DateTime.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zarel::Ondrel::Rallyhub {

enum class ErrorType : std::int32_t {
    NoError = 0,
    NetworkError = 1,
    ServerError = 2,
    DatabaseUnavailable = 3,
    RallyhubUnavailable = 4,
    BadRequest = 5,
    TournamentsNotFound = 6,
    TournamentClosed = 7,
    TournamentFull = 8,
    PlayerAlreadyInTournament = 9,
    PlayerNotFound = 10,
    PlayerAlreadyExists = 11,
    BadResponse = 12,
    Disabled = 13,
    DuplicateSocialNetworkID = 14,
};

std::string_view NameOf(ErrorType type);

/// What went wrong with a call: made by the client itself, or read from the service's error text.
class Error {
public:
    explicit Error(ErrorType type) : type(type) {}
    Error(ErrorType type, std::string detail) : type(type), detail(std::move(detail)) {}
    /// The service's own text; the type is what the text stands for.
    explicit Error(std::string detail) : type(TypeOfDetail(detail)), detail(std::move(detail)) {}
    /// An answer that could not be read.
    Error(ErrorType type, const std::exception& exception);

    static ErrorType TypeOfDetail(std::string_view detail);

    ErrorType Type() const { return type; }
    /// The text of the exception, when there was one.
    const std::optional<std::string>& Exception() const { return exception; }
    const std::optional<std::string>& Detail() const { return detail; }

    std::string ToString() const;

private:
    ErrorType type;
    std::optional<std::string> exception;
    std::optional<std::string> detail;
};

/// What the service says about the action that a call required. The client only carries it through.
struct Headers {
    bool IncludesRequiredResult = false;
    bool IncludesRequestResult = false;
    std::optional<std::string> ActionID;
    Base::DateTime Comparison;

    std::string ToString() const;
};

template <class T>
struct HeldValue {
    using Type = std::shared_ptr<T>;
};
template <class T>
struct HeldValue<T[]> {
    using Type = std::vector<std::shared_ptr<T>>;
};
/// How a value of the object model is handed on: an object as a `shared_ptr`, an array (`Tournament[]`) as a vector.
template <class T>
using Held = typename HeldValue<T>::Type;

template <class... T>
class Response;

/// The envelope of every answer. Callbacks get none when the answer came from a cache.
template <>
class Response<> {
public:
    /// Made now, by the best guess of the time.
    Response();
    Response(Rallyhub::Headers headers, Base::DateTime responseTime, std::optional<Rallyhub::Error> error)
        : Headers(std::move(headers)), ResponseTime(responseTime), Error(std::move(error)) {}
    virtual ~Response() = default;

    Rallyhub::Headers Headers;
    Base::DateTime ResponseTime;
    std::optional<Rallyhub::Error> Error;
    std::optional<std::string> SessionControllerName;

    std::string ToString() const;
};

template <class T>
class Response<T> : public Response<> {
public:
    Response() = default;
    Response(Held<T> value, Rallyhub::Headers headers, Base::DateTime responseTime,
             std::optional<Rallyhub::Error> error)
        : Response<>(std::move(headers), responseTime, std::move(error)), Value(std::move(value)) {}

    Held<T> Value{};
};

template <class T1, class T2>
class Response<T1, T2> : public Response<T1> {
public:
    Response() = default;
    Response(Held<T1> value, Held<T2> value2, Rallyhub::Headers headers, Base::DateTime responseTime,
             std::optional<Rallyhub::Error> error)
        : Response<T1>(std::move(value), std::move(headers), responseTime, std::move(error)),
          Value2(std::move(value2)) {}

    Held<T2> Value2{};
};

/// `RallyhubCallback<>` takes the envelope alone; `RallyhubCallback<T>` and `RallyhubCallback<T1, T2>` take the
/// typed envelope and its values. A callback bound to a `Trackable` is skipped once that is gone.
template <class... T>
using RallyhubCallback = Base::Delegate<void(const std::shared_ptr<Response<T...>>&, const Held<T>&...)>;

/// A new envelope of another type that carries what `from` says, for passing an answer on.
template <class... T>
std::shared_ptr<Response<T...>> Rewrap(const Response<>& from, Held<T>... values) {
    return std::make_shared<Response<T...>>(std::move(values)..., from.Headers, from.ResponseTime, from.Error);
}

}  // namespace Zarel::Ondrel::Rallyhub
