/*
 * Sorts the server's error texts into error types and renders errors, headers and responses as
 * text. A detail is compared with a fixed table from the top, and one that matches nothing counts
 * as a `ServerError`. Optional parts that are absent are printed as empty.
 */
#include "tournament/Response.h"

#include "base/Errors.h"
#include "foundation/time/TimeUtil.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace Zarel::Ondrel::Rallyhub {
namespace {

// `Is` needs the whole text to be equal, case included. `BeginsWith` is for messages that go on
// with details, so "League not found: 12" still gives `TournamentsNotFound`.
enum class Test { Is, BeginsWith };

// The text is only a view, so it has to refer to something that outlives the table, as the
// literals below do.
struct Mapping {
    Test How;
    std::string_view Text;
    ErrorType Type;
};

// The first that matches decides.
constexpr std::array Mappings{
    Mapping{Test::Is, "Database unavailable", ErrorType::DatabaseUnavailable},
    Mapping{Test::Is, "Data was truncated or malformed during processing", ErrorType::BadRequest},
    Mapping{Test::BeginsWith, "Error parsing request:", ErrorType::BadRequest},
    Mapping{Test::BeginsWith, "Missing/error attributes:", ErrorType::BadRequest},
    Mapping{Test::BeginsWith, "Missing attributes:", ErrorType::BadRequest},
    Mapping{Test::Is, "No response set", ErrorType::BadRequest},
    Mapping{Test::Is, "Tournaments not found", ErrorType::TournamentsNotFound},
    Mapping{Test::Is, "Tournament not found", ErrorType::TournamentsNotFound},
    Mapping{Test::Is, "Tournament not found during lookup", ErrorType::TournamentsNotFound},
    Mapping{Test::BeginsWith, "Unexpected error processing request:", ErrorType::BadRequest},
    Mapping{Test::Is, "Invalid playerKey", ErrorType::BadRequest},
    Mapping{Test::Is, "Player not found", ErrorType::PlayerNotFound},
    Mapping{Test::Is, "Player already exists", ErrorType::PlayerAlreadyExists},
    Mapping{Test::BeginsWith, "Missing player attributes:", ErrorType::BadRequest},
    Mapping{Test::Is, "Rally Hub unavailable", ErrorType::RallyhubUnavailable},
    Mapping{Test::Is, "Tournament closed", ErrorType::TournamentClosed},
    Mapping{Test::Is, "Player already in tournament", ErrorType::PlayerAlreadyInTournament},
    Mapping{Test::Is, "Tournament is full", ErrorType::TournamentFull},
    Mapping{Test::Is, "Score not valid", ErrorType::BadRequest},
    Mapping{Test::Is, "Multiple active tournaments", ErrorType::BadRequest},
    Mapping{Test::Is, "No leagues in tournament", ErrorType::TournamentsNotFound},
    Mapping{Test::BeginsWith, "League not found:", ErrorType::TournamentsNotFound},
    Mapping{Test::Is, "No clanID could be found", ErrorType::BadRequest},
    Mapping{Test::BeginsWith, "Duplicate social network ID", ErrorType::DuplicateSocialNetworkID},
};

// Indexed by the number of the `ErrorType`, so the order must follow the enum, and a new type
// needs its name at the same position.
constexpr std::array TypeNames{
    "NoError",
    "NetworkError",
    "ServerError",
    "DatabaseUnavailable",
    "RallyhubUnavailable",
    "BadRequest",
    "TournamentsNotFound",
    "TournamentClosed",
    "TournamentFull",
    "PlayerAlreadyInTournament",
    "PlayerNotFound",
    "PlayerAlreadyExists",
    "BadResponse",
    "Disabled",
    "DuplicateSocialNetworkID",
};

// Gives the capitalised words, where fmt would print a bool in lower case.
std::string_view Bool(bool value) {
    return value ? "True" : "False";
}

}  // namespace

std::string_view NameOf(ErrorType type) {
    const auto index = static_cast<std::size_t>(type);
    // A number outside the table, as a cast can produce, gives an empty name instead of a read
    // past the end.
    return index < TypeNames.size() ? TypeNames[index] : "";
}

// Keeps the exception's text, not the exception, so the error can outlive the handler that caught
// it.
Error::Error(ErrorType type, const std::exception& exception) : type(type), exception(Base::ErrorText(exception)) {}

ErrorType Error::TypeOfDetail(std::string_view detail) {
    // "Tournament not found during lookup" passes by the shorter "Tournament not found", which
    // asks for equality, and reaches its own entry. A prefix placed above a longer text that
    // starts with it would hide that entry.
    for (const Mapping& mapping : Mappings)
        if (mapping.How == Test::Is ? detail == mapping.Text : detail.starts_with(mapping.Text))
            return mapping.Type;
    return ErrorType::ServerError;
}

std::string Error::ToString() const {
    return fmt::format("[Error: Type={}, Exception={}, Detail={}]", NameOf(type), exception.value_or(""),
                       detail.value_or(""));
}

std::string Headers::ToString() const {
    return fmt::format("[Headers: IncludesRequiredResult={}, IncludesRequestResult={}, ActionID={}, Comparison={}]",
                       Bool(IncludesRequiredResult), Bool(IncludesRequestResult), ActionID.value_or(""),
                       Comparison.ToString());
}

// The time is taken once, when the response is made. The parsers copy it as the update time of the
// objects they fill.
Response<>::Response() : ResponseTime(::Zarel::Util::TimeUtil::BestGuessCurrentDateTime()) {}

std::string Response<>::ToString() const {
    return fmt::format("[Response: Error={}, Headers={}, SessionControllerName={}]",
                       Error ? Error->ToString() : std::string(), Headers.ToString(),
                       SessionControllerName.value_or(""));
}

}  // namespace Zarel::Ondrel::Rallyhub
