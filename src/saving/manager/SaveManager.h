#pragma once

#include "base/Errors.h"
#include "base/Services.h"
#include "saving/manager/SaveManagerBase.h"
#include "saving/savegame/SaveGameBase.h"

#include <concepts>
#include <memory>

namespace Zarel::Saving {

/// The base of a game's save manager. It fixes the game's classes and supplies the operations below; then
/// `Create<TheManager>(backing, currentAppVersion, minAppVersion)` makes the one manager of the process.
template <class TMainData, class TSaveGame, class TGameData, class TMergedTransactionData, class TPromoCodeRedeemer>
    requires std::derived_from<TMainData, MainDataBase<TGameData, TMergedTransactionData>> &&
             std::derived_from<TSaveGame,
                               SaveGameBase<TMainData, TGameData, TMergedTransactionData, TPromoCodeRedeemer>>
class SaveManager : public SaveManagerBase {
public:
    /// Constructs, loads the stored game, and publishes the manager. A second one raises `InvalidOperationError`.
    template <std::derived_from<SaveManager> TManager, class... Args>
    static TManager& Create(Args&&... args) {
        if (AbstractInstance())
            throw Base::InvalidOperationError("Re-initializing SaveManager is not supported.");
        std::unique_ptr<TManager> manager(new TManager(std::forward<Args>(args)...));
        manager->Initialize();
        return Base::Services::Provide<AbstractSaveManager, TManager>(std::move(manager));
    }

    /// Null unless the manager of the process is of this kind.
    static SaveManager* Instance() { return dynamic_cast<SaveManager*>(AbstractInstance()); }

    TSaveGame& CurrentSaveGame() { return static_cast<TSaveGame&>(CurrentAbstractSaveGame()); }

    /// The choice for a conflict that neither side's triviality decides and the player need not: the local record.
    virtual ConflictResolution AutomaticResolution(const TMainData& /*localData*/, const TMainData& /*remoteData*/) {
        return ConflictResolution::LocalResolution();
    }

protected:
    using SaveManagerBase::SaveManagerBase;

    /// A side whose game data is trivial loses a conflict.
    virtual bool IsNonmergeableDataTrivial(const TMainData& data) = 0;
    virtual bool ConflictResolutionRequiresUserAction(const TMainData& local, const TMainData& remote) = 0;
    /// After a synchronisation loaded `newGame`.
    virtual bool ShouldReplaceCurrentGameWithGame(TSaveGame& current, TSaveGame& newGame) = 0;
    /// The game later calls `Resolve` with the key.
    virtual void PresentConflictToUser(std::shared_ptr<TMainData> local, std::shared_ptr<TMainData> remote,
                                       const std::string& resolutionKey) = 0;
    virtual std::unique_ptr<TSaveGame> CreateNewSaveGame() = 0;
    virtual std::unique_ptr<TSaveGame> CreateSaveGameFromData(std::shared_ptr<TMainData> data) = 0;
    virtual std::shared_ptr<TMainData> CreateDataFromSaveGame(TSaveGame& saveGame, const Saving::Metadata& meta) = 0;

private:
    static const TMainData& Typed(const AbstractMainData& data) { return static_cast<const TMainData&>(data); }
    static std::shared_ptr<TMainData> Typed(const std::shared_ptr<AbstractMainData>& data) {
        return std::static_pointer_cast<TMainData>(data);
    }

    Error LoadRecordOfGame(const std::optional<std::string>& text,
                           std::shared_ptr<AbstractMainData>& loaded) const final {
        std::shared_ptr<TMainData> record;
        const Error error = LoadRecord(text ? std::optional<std::string_view>(*text) : std::nullopt, record);
        loaded = std::move(record);
        return error;
    }
    std::string SaveRecordOfGame(const AbstractMainData& data) const final { return SaveRecord(Typed(data)); }
    std::unique_ptr<AbstractSaveGame> CreateNewAbstractSaveGame() final { return CreateNewSaveGame(); }
    std::unique_ptr<AbstractSaveGame>
    CreateAbstractSaveGameFromData(const std::shared_ptr<AbstractMainData>& data) final {
        return CreateSaveGameFromData(Typed(data));
    }
    std::shared_ptr<AbstractMainData> CreateDataFromAbstractSaveGame(AbstractSaveGame& saveGame,
                                                                     const Saving::Metadata& metadata) final {
        return CreateDataFromSaveGame(static_cast<TSaveGame&>(saveGame), metadata);
    }
    bool IsNonmergeableAbstractDataTrivial(const AbstractMainData& data) final {
        return IsNonmergeableDataTrivial(Typed(data));
    }
    bool ConflictResolutionOfDataRequiresUserAction(const AbstractMainData& local,
                                                    const AbstractMainData& remote) final {
        return ConflictResolutionRequiresUserAction(Typed(local), Typed(remote));
    }
    bool ShouldReplaceCurrentAbstractGame(AbstractSaveGame& current, AbstractSaveGame& newGame) final {
        return ShouldReplaceCurrentGameWithGame(static_cast<TSaveGame&>(current), static_cast<TSaveGame&>(newGame));
    }
    void PresentAbstractConflictToUser(const std::shared_ptr<AbstractMainData>& local,
                                       const std::shared_ptr<AbstractMainData>& remote,
                                       const std::string& resolutionKey) final {
        PresentConflictToUser(Typed(local), Typed(remote), resolutionKey);
    }
    ConflictResolution AutomaticAbstractResolution(const AbstractMainData& local,
                                                   const AbstractMainData& remote) final {
        return AutomaticResolution(Typed(local), Typed(remote));
    }
};

}  // namespace Zarel::Saving
