/*
 * Gives a game's main data its concrete types on top of a base that is no template. The public
 * constructors start from a dictionary, live objects or serialized bytes; each packs its input
 * into a Contents and ends in the private constructor. The typed accessors convert what the base
 * holds, and the overrides serve callers that know only the base types.
 */
#pragma once

#include "base/Reflection.h"
#include "saving/game/AbstractMainData.h"
#include "saving/ledger/MergedTransactionDataBase.h"
#include "saving/savegame/GameDataBase.h"

namespace Zarel::Saving {

/// The base of a game's main data: `struct MainData : MainDataBase<Progress, Ledger> { using
/// MainDataBase::MainDataBase; };`
template <std::derived_from<GameDataBase> TGameData,
          std::derived_from<MergedTransactionDataBase> TMergedTransactionData>
class MainDataBase : public AbstractMainData {
public:
    /// From what `GetObjectData` gave.
    explicit MainDataBase(const Base::Dictionary& info) : MainDataBase(Contents::From(info)) {}

    MainDataBase(std::shared_ptr<Saving::IdentityData> identity, std::shared_ptr<Saving::Metadata> meta,
                 std::shared_ptr<TGameData> game, std::shared_ptr<TMergedTransactionData> transactions)
        : MainDataBase(Contents{Base::ToVariant(identity), Base::ToVariant(meta), Base::ToVariant(game),
                                Base::ToVariant(transactions)}) {}

    // All four parameters have one type, so the compiler cannot notice a swap: keep the order
    // identity, metadata, game, ledger.
    MainDataBase(Base::Bytes identity, Base::Bytes meta, Base::Bytes game, Base::Bytes transactions)
        : MainDataBase(Contents{std::move(identity), std::move(meta), std::move(game), std::move(transactions)}) {}

    std::shared_ptr<TGameData> GameData() const { return GameObject().template To<std::shared_ptr<TGameData>>(); }

    std::shared_ptr<TMergedTransactionData> TransactionData() const {
        return TransactionObject().template To<std::shared_ptr<TMergedTransactionData>>();
    }

    // Shared pointers cannot be covariant return types, so the typed accessor needs a name of its
    // own and this override converts its result upwards.
    std::shared_ptr<Saving::GameDataBase> GameDataBase() const override { return GameData(); }
    std::shared_ptr<MergedTransactionDataBase> TransactionDataBase() const override { return TransactionData(); }

private:
    explicit MainDataBase(Contents contents)
        : AbstractMainData(Base::TypeOf<TGameData>(), Base::TypeOf<TMergedTransactionData>(), std::move(contents)) {}
};

}  // namespace Zarel::Saving
