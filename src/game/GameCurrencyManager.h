#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/WeakHandle.h"
#include "engine/Callback.h"
#include "engine/DateTime.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "game/GameItemType.h"
#include "game/PowerupType.h"

namespace kinloom {

class GameItem;
class GameShopManager;
class GameSkinManager;
class GameDailyChallengeManager;
class GameInventoryManager;
class NoAdsService;

// The old generation's wallet: coins (hard currency), hammers (town currency), the three power-up counts and
// the event currency, each kept in the preference store under its own key. Balances never go below 0; a
// change is announced through the balance's callback once the new value is stored.
class GameCurrencyManager : public ICloudSaveClient {
public:
    // Whatever keeps the wallet to call later (the shop and inventory managers, the reward effect) holds it
    // through a WeakHandle on this lifetime.
    engine::Lifetime& GetLifetime() { return lifetime_; }
    struct Settings {
        int initHardCurrency = 200;
        int initTownCurrency = 0;
        int initSolveCurrency = 0;
        int initEraserCurrency = 0;
        int initFreezeCurrency = 0;
        int spawnHardCurrencyValue = 4;
        int spawnHardCurrencyMax = 50;
        int spawnTownCurrencyValue = 1;
        int spawnTownCurrencyMax = 50;
        std::string prefKeyHardCurrency = "PrefKey_HardCurrency";
        std::string prefKeyTownCurrency = "PrefKey_TownCurrency";
        std::string prefKeySolveCurrency = "PrefKey_SolveCurrency";
        std::string prefKeyEraserCurrency = "PrefKey_EraserCurrency";
        std::string prefKeyFreezeCurrency = "PrefKey_FreezeCurrency";
        std::string prefKeyEventCurrency = "PrefKey_EventCurrency";
        std::string prefKeyEventCurrencyAdd = "PrefKey_EventCurrencyAdd";
        std::string prefKeyCurrencyVersion = "PrefKey_CurrencyVersion";
    };
    static constexpr int kCurrencyVersion = 7;
    static constexpr const char* kCloudSaveKey = "cloud_currency";

    GameCurrencyManager() = default;
    explicit GameCurrencyManager(Settings settings) : _settings(std::move(settings)) {}

    // The managers it grants through; any of them may be absent (then that grant does nothing).
    void SetShopManager(GameShopManager* shop);
    void SetSkinManager(GameSkinManager* skins);
    void SetDailyChallengeManager(GameDailyChallengeManager* daily);
    void SetInventoryManager(GameInventoryManager* inventory);
    void SetNoAdsService(NoAdsService* service);

    // Migrates old saves, then loads the balances or writes the start values of a new player.
    void Initialize();

    int HardCurrency() const { return _hardCurrency; }
    int TownCurrency() const { return _townCurrency; }
    int SolveCurrency() const { return _solveCurrency; }
    int EraserCurrency() const { return _eraserCurrency; }
    int FreezeCurrency() const { return _freezeCurrency; }
    int EventCurrency() const { return calendarCurrency; }
    int EventCurrencyAdd() const { return _eventCurrencyAdd; }
    const std::string& PrefKeyHardCurrency() const { return _settings.prefKeyHardCurrency; }

    int SetHardCurrency(int value, bool autoSave);
    int SetTownCurrency(int value, bool autoSave);
    int SetSolveCurrency(int value, bool autoSave);
    int SetEraserCurrency(int value, bool autoSave);
    int SetFreezeCurrency(int value, bool autoSave);
    // An increase is also counted into EventCurrencyAdd.
    int SetEventCurrency(int value, bool autoSave);

    // Mirrored into the live-ops inventory (the change actually applied), then current + value.
    int AddHardCurrency(int value, bool autoSave);
    int AddTownCurrency(int value, bool autoSave);
    void AddSolveCurrency(int value, bool autoSave);
    void AddEraserCurrency(int value, bool autoSave);
    void AddFreezeCurrency(int value, bool autoSave);
    void AddEventCurrency(int value, bool autoSave);
    void ResetEventCurrencyAdd(bool autoSave);

    int GetPowerupCurrency(PowerupType type) const;
    int SetPowerupCurrency(PowerupType type, int value, bool autoSave);
    // Not mirrored.
    void AddPowerupCurrency(PowerupType type, int value, bool autoSave);

    int GetItemCount(GameItemType type) const;
    void SetDontUpdateCurrency(GameItemType type, bool state);
    bool DontUpdateCurrency(GameItemType type) const;

    // The counts of a bag (those above 0); its flags, skins and pass are the shop manager's.
    void ProcessReward(const GameItem& reward, bool autoSave);
    void AddCurrency(const std::optional<SimpleGameItem>& item);
    void AddCurrency(const std::vector<SimpleGameItem>& items);
    // An item the live-ops inventory took away, its count already negated.
    void RemoveCurrency(const SimpleGameItem& item);

    int GetSpawnHardCurrencyCount(int amount) const;
    int GetSpawnHardCurrencyCount(const std::vector<SimpleGameItem>& items) const;
    int GetSpawnTownCurrencyCount(int amount) const;

    void AddTemporaryNoAdsDays(int days);
    bool IsTempNoAds() const;
    engine::TimeSpan GetNoAdsExpireTime() const;
    bool HaveHadNoAds() const;

    bool HasSavedHardCurrency() const;
    bool HasSavedTownCurrency() const;
    bool HasSavedSolveCurrency() const;
    bool HasSavedEraserCurrency() const;
    bool HasSavedFreezeCurrency() const;
    bool HasSavedEventCurrency() const;
    void SaveChanges();

    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    engine::Json GetCloudSaveData() override;
    // Members that are present are set (not flushed); missing ones leave their balance.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

    engine::Callback<int> TownCurrencyChangedCallback;
    engine::Callback<int> HardCurrencyChangedCallback;
    engine::Callback<int> SolveCurrencyChangedCallback;
    engine::Callback<int> EraserCurrencyChangedCallback;
    engine::Callback<int> FreezeCurrencyChangedCallback;
    engine::Callback<int> EventCurrencyChangedCallback;
    engine::Callback<GameItemType, int> UpdateCurrencyCallback;

private:
    int SetBalance(int& field, const std::string& key, int value, bool autoSave, const engine::Callback<int>& changed);
    int AddMirrored(GameItemType type, int& field, const std::string& key, int value, bool autoSave,
                    const engine::Callback<int>& changed);
    void InitBalance(const char* tag, int& field, const std::string& key, int startValue, bool& needFlush,
                     const engine::Callback<int>& changed);
    int64_t StoredNoAdsExpiry() const;
    void Flush();

    Settings _settings;
    engine::WeakHandle<GameShopManager> _shopManager;
    engine::WeakHandle<GameSkinManager> _skinManager;
    engine::WeakHandle<GameDailyChallengeManager> _dailyChallengeManager;
    engine::WeakHandle<GameInventoryManager> inventoryManager;
    engine::WeakHandle<NoAdsService> _noAdsService;

    int _hardCurrency = 0;
    int _townCurrency = 0;
    int _solveCurrency = 0;
    int _eraserCurrency = 0;
    int _freezeCurrency = 0;
    int calendarCurrency = 0;
    int _eventCurrencyAdd = 0;
    std::map<GameItemType, bool> DontUpdate;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
