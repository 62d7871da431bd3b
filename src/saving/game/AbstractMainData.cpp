#include "saving/game/AbstractMainData.h"

#include "base/Errors.h"
#include "base/Reflection.h"
#include "saving/serializer/SerializationError.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Zarel::Saving {
namespace {

// The names under which a record keeps the blobs, in the order it writes them.
constexpr const char* MetaName = "MetaBytes";
constexpr const char* IdentityName = "IdentityBytes";
constexpr const char* GameName = "GameBytes";
constexpr const char* TransactionName = "TransactionBytes";

bool SameBytes(const Blob& one, const Blob& other) {
    return std::ranges::equal(one.Bytes(), other.Bytes());
}

}  // namespace

AbstractMainData::Contents AbstractMainData::Contents::From(const Base::Dictionary& info) {
    const auto entry = [&info](const char* name) {
        const Base::Variant* value = info.Find(name);
        if (!value || !(value->IsNone() || value->AsBytes()))
            throw SerializationError(std::string("A record holds no byte array ") + name);
        return *value;
    };
    return {entry(IdentityName), entry(MetaName), entry(GameName), entry(TransactionName)};
}

AbstractMainData::AbstractMainData(const Base::Type& gameType, const Base::Type& ledgerType, Contents contents)
    : metadata(Base::TypeOf<Saving::Metadata>(), std::move(contents.Meta)),
      identityData(Base::TypeOf<Saving::IdentityData>(), std::move(contents.Identity)),
      gameData(gameType, std::move(contents.Game)), transactionData(ledgerType, std::move(contents.Transactions)) {}

std::shared_ptr<Saving::Metadata> AbstractMainData::Metadata() const {
    return metadata.Object().To<std::shared_ptr<Saving::Metadata>>();
}

std::shared_ptr<Saving::IdentityData> AbstractMainData::IdentityData() const {
    return identityData.Object().To<std::shared_ptr<Saving::IdentityData>>();
}

Base::Dictionary AbstractMainData::GetObjectData() const {
    Base::Dictionary info;
    info.Set(MetaName, MetaBytes());
    info.Set(IdentityName, IdentityBytes());
    info.Set(GameName, GameBytes());
    info.Set(TransactionName, TransactionBytes());
    return info;
}

void AbstractMainData::DeserializeAll() {
    for (const Blob* blob : {&metadata, &identityData, &transactionData, &gameData})
        blob->Object();
}

void AbstractMainData::ClearBytesForMerge() {
    if (!identityData.HasObject() || !transactionData.HasObject())
        throw Base::InvalidOperationError("Clearing bytes will result in an invalid object without data or bytes for "
                                          "one of identity or transactions");
    identityData.DropBytes();
    transactionData.DropBytes();
}

void AbstractMainData::ClearDataForDiff() {
    if (!identityData.HasBytes() || !gameData.HasBytes() || !transactionData.HasBytes())
        throw Base::InvalidOperationError("Clearing data will result in an invalid object without data or bytes for "
                                          "one of identity, game or transactions");
    identityData.DropObject();
    gameData.DropObject();
    transactionData.DropObject();
}

bool AbstractMainData::DataIdenticalExceptMetadata(const AbstractMainData* other) const {
    return other && SameBytes(identityData, other->identityData) && SameBytes(gameData, other->gameData) &&
           SameBytes(transactionData, other->transactionData);
}

}  // namespace Zarel::Saving
