#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "game/CurrencyWallet.h"

namespace kinloom {

class GameShopManager;
class GameSkinManager;
class GameDailyChallengeManager;
class GameInventoryManager;
class NoAdsService;

// The old generation's wallet: the shared wallet with 200 start coins, telling each change through the
// balance's callback and mirroring every add into the live-ops inventory.
class GameCurrencyManager : public CurrencyWallet {
public:
    struct SpawnSettings {
        int spawnHardCurrencyValue = 4;
        int spawnHardCurrencyMax = 50;
        int spawnTownCurrencyValue = 1;
        int spawnTownCurrencyMax = 50;
    };
    static Settings DefaultSettings() {
        Settings settings;
        settings.initHardCurrency = 200;
        return settings;
    }

    // Whatever keeps the wallet to call later (the shop and inventory managers, the reward effect) holds it
    // through a WeakHandle on this lifetime.
    engine::Lifetime& GetLifetime() { return lifetime_; }

    GameCurrencyManager() : CurrencyWallet(DefaultSettings()) {}
    explicit GameCurrencyManager(Settings settings) : CurrencyWallet(std::move(settings)) {}

    // The managers it grants through; any of them may be absent (then that grant does nothing).
    void SetShopManager(GameShopManager* shop);
    void SetSkinManager(GameSkinManager* skins);
    void SetDailyChallengeManager(GameDailyChallengeManager* daily);
    void SetInventoryManager(GameInventoryManager* inventory);
    void SetNoAdsService(NoAdsService* service);

    // Migrates old saves, then loads the balances or writes the start values of a new player.
    void Initialize() { LoadBalances(); }

    int GetSpawnHardCurrencyCount(int amount) const;
    int GetSpawnHardCurrencyCount(const std::vector<SimpleGameItem>& items) const;
    int GetSpawnTownCurrencyCount(int amount) const;

    // Cloud balances are set, not added: the inventory is rebuilt from them so it cannot drift.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    engine::Callback<int> TownCurrencyChangedCallback;
    engine::Callback<int> HardCurrencyChangedCallback;
    engine::Callback<int> SolveCurrencyChangedCallback;
    engine::Callback<int> EraserCurrencyChangedCallback;
    engine::Callback<int> FreezeCurrencyChangedCallback;
    engine::Callback<int> EventCurrencyChangedCallback;
    engine::Callback<GameItemType, int> UpdateCurrencyCallback;

protected:
    void OnBalanceChanged(GameItemType type, int value) override;
    void OnDisplayReleased(GameItemType type, int value) override { UpdateCurrencyCallback.Invoke(type, value); }
    void OnAdding(GameItemType type, int applied) override;
    bool IsUnlockStories() const override;
    bool IsNoAds() const override;
    void SetUnlockStories(bool value) override;
    void SetNoAds(bool value) override;
    void OwnExistingSkins() override;
    void SetHasPass(const engine::DateTime& month, bool value) override;
    std::optional<engine::DateTime> GrantedPassMonth(const SimpleGameItem& item) const override { return PassMonthOf(item.Target); }
    NoAdsService* NoAds() const override;

private:
    SpawnSettings _spawn;
    engine::WeakHandle<GameShopManager> _shopManager;
    engine::WeakHandle<GameSkinManager> _skinManager;
    engine::WeakHandle<GameDailyChallengeManager> _dailyChallengeManager;
    engine::WeakHandle<GameInventoryManager> inventoryManager;
    engine::WeakHandle<NoAdsService> _noAdsService;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
