#pragma once

#include "base/Variant.h"
#include "saving/serializer/ReflectionSerializable.h"

#include <memory>
#include <optional>

namespace Zarel::Util {
class EvaluatorVariables;
}

namespace Zarel::Saving {

class AwardEntry;
class ISaveGameBase;

using AwardEntryPtr = std::shared_ptr<AwardEntry>;

/// One reward of a bundle. Bundles share their entries, of which only a trust fund ever changes.
class AwardEntry : public ReflectionSerializable, public std::enable_shared_from_this<AwardEntry> {
public:
    /// One entry that is always invalid spoils its bundle; one that is conditionally so needs a valid one beside it.
    enum class Validity { Valid, ConditionallyInvalid, AlwaysInvalid };

    static void Describe(Base::TypeBuilder<AwardEntry>& type);

    /// Teaches the deserializer to tell the kinds apart by their members. A rule that is there already is asked first.
    static void RegisterCreationRule();

    std::string Key;  ///< Names the kind and what it grants. Entries of one key combine.
    int Amount;

    virtual void Apply(ISaveGameBase& saveGame, std::string_view source) const = 0;

    /// What a transaction holds in this entry's place. The game may be null.
    virtual AwardEntryPtr GetEntryForTransaction(ISaveGameBase* saveGame);

    /// None for an entry that descriptions leave out.
    virtual std::optional<std::string> GetDisplayString() const = 0;

    /// Sets the variable named by the key to the amount.
    virtual void AddToContext(Util::EvaluatorVariables& context) const;

    /// Writes itself as `AwardDataParser` reads it.
    virtual void AddToDictionary(Base::Dictionary& dict) const = 0;

    /// One entry that grants both; null if there is none.
    virtual AwardEntryPtr Combine(const AwardEntry& other) = 0;

    virtual std::string QuantityDisplay() const;
    virtual Validity GetValidity(const ISaveGameBase& /*saveGame*/) const { return Validity::Valid; }

    /// Lower comes first in a description.
    virtual int DisplayOrder() const { return 0; }

    /// Holds a loaded entry to what the constructors demand.
    bool Validate() override;

protected:
    /// Raises `ArgumentError` for an amount below 1.
    AwardEntry(std::string key, int amount);

    /// Logs a failed validation, and returns `holds`.
    bool Check(bool holds, std::string_view member) const;

    static void AppendToList(Base::Dictionary& dict, std::string_view key, Base::Variant element);
};

}  // namespace Zarel::Saving
