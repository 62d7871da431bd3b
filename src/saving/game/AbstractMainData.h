#pragma once

#include "saving/game/Blob.h"
#include "saving/game/IdentityData.h"
#include "saving/game/Metadata.h"

#include <memory>

namespace Zarel::Saving {

class GameDataBase;
class MergedTransactionDataBase;

/// What a record stores: four blobs that are serialized apart, so that a merge can rewrite the identity and the ledger
/// and leave the rest byte for byte. A game derives from `MainDataBase`, which knows its types.
class AbstractMainData {
public:
    virtual ~AbstractMainData() = default;

    const Base::Bytes& MetaBytes() const { return metadata.Bytes(); }
    const Base::Bytes& IdentityBytes() const { return identityData.Bytes(); }
    const Base::Bytes& GameBytes() const { return gameData.Bytes(); }
    const Base::Bytes& TransactionBytes() const { return transactionData.Bytes(); }

    /// Never null. A save game that is made from this data shares these objects.
    std::shared_ptr<Saving::Metadata> Metadata() const;
    std::shared_ptr<Saving::IdentityData> IdentityData() const;
    virtual std::shared_ptr<Saving::GameDataBase> GameDataBase() const = 0;
    virtual std::shared_ptr<MergedTransactionDataBase> TransactionDataBase() const = 0;

    /// The four byte arrays by name, as a record stores them and the constructor takes them back.
    virtual Base::Dictionary GetObjectData() const;

    /// Makes all four objects now, so that a blob that does not read back raises here.
    virtual void DeserializeAll();

    /// Has the identity and the ledger serialized anew. Raises `InvalidOperationError` unless both exist as objects.
    virtual void ClearBytesForMerge();

    /// Has all but the metadata rebuilt from the bytes. Raises `InvalidOperationError` unless those exist.
    virtual void ClearDataForDiff();

    virtual bool DataIdenticalExceptMetadata(const AbstractMainData* other) const;

protected:
    /// Each blob as its object or its bytes.
    struct Contents {
        /// Raises `SerializationError` for an entry that is missing, or is neither bytes nor none.
        static Contents From(const Base::Dictionary& info);

        Base::Variant Identity, Meta, Game, Transactions;
    };

    AbstractMainData(const Base::Type& gameType, const Base::Type& ledgerType, Contents contents);

    /// The objects as the types that were given.
    const Base::Variant& GameObject() const { return gameData.Object(); }
    const Base::Variant& TransactionObject() const { return transactionData.Object(); }

private:
    Blob metadata;
    Blob identityData;
    Blob gameData;
    Blob transactionData;
};

}  // namespace Zarel::Saving
