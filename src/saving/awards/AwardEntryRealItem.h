#pragma once

#include "saving/awards/AwardEntry.h"

namespace Zarel::Saving {

/// A prize in the real world, which the ledger records under its verification code.
class AwardEntryRealItem : public AwardEntry {
public:
    static void Describe(Base::TypeBuilder<AwardEntryRealItem>& type);

    AwardEntryRealItem();
    AwardEntryRealItem(std::string id, std::string name, std::string verificationCode);

    std::string ID;
    std::string Name;
    std::string VerificationCode;

    void Apply(ISaveGameBase& saveGame, std::string_view source) const override;
    std::optional<std::string> GetDisplayString() const override { return Name; }
    /// Sets "Award.RealPrize" to 1.
    void AddToContext(Util::EvaluatorVariables& context) const override;
    void AddToDictionary(Base::Dictionary& dict) const override;
    AwardEntryPtr Combine(const AwardEntry&) override { return nullptr; }
    int DisplayOrder() const override { return -1; }
};

}  // namespace Zarel::Saving
