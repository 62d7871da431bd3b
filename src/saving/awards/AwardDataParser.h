#pragma once

#include "saving/awards/AwardData.h"

namespace Zarel::Saving {

/// Reads award dictionaries, whose amounts are numbers or formulas. docs/formats.md lists their keys.
class AwardDataParser {
public:
    static AwardDataParser& Instance();
    /// A game's own parser, for every reader of award dictionaries.
    static void SetInstance(std::unique_ptr<AwardDataParser> parser);

    virtual ~AwardDataParser() = default;

    /// None without a dictionary; the context may be null too. Raises `RangeError` for an amount beyond 32 bits, and
    /// `ArgumentError` for a trust fund whose amounts are not positive.
    virtual std::optional<AwardData> ConstructFromDictionary(const Base::Dictionary* awardsObj,
                                                             Util::EvaluatorVariables* context) const;
};

}  // namespace Zarel::Saving
