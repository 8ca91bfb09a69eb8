#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/persistence/ICloudSaveClient.h"
#include "game/GameItemType.h"
#include "game/PowerupType.h"

namespace kinloom {

class GameItem;
class NoAdsService;

// The wallet both generations keep: coins (hard currency), hammers (town currency), the three power-up stocks
// and the event currency, each under its own preference key, so balances carry over when the remote flag
// switches generations. Balances never go below 0 and a change is never refused. Each generation says how it
// tells a change, where the non-currency grants go and where temporary no-ads is answered once live-ops runs.
class CurrencyWallet : public ICloudSaveClient {
public:
    struct Settings {
        int initHardCurrency = 0;
        int initTownCurrency = 0;
        int initSolveCurrency = 0;
        int initEraserCurrency = 0;
        int initFreezeCurrency = 0;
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

    explicit CurrencyWallet(Settings settings) : _settings(std::move(settings)) {}
    ~CurrencyWallet() override = default;

    int HardCurrency() const { return _hardCurrency; }
    int TownCurrency() const { return _townCurrency; }
    int SolveCurrency() const { return _solveCurrency; }
    int EraserCurrency() const { return _eraserCurrency; }
    int FreezeCurrency() const { return _freezeCurrency; }
    int EventCurrency() const { return _eventCurrency; }
    int EventCurrencyAdd() const { return _eventCurrencyAdd; }
    const std::string& PrefKeyHardCurrency() const { return _settings.prefKeyHardCurrency; }

    int SetHardCurrency(int value, bool autoSave);
    int SetTownCurrency(int value, bool autoSave);
    int SetSolveCurrency(int value, bool autoSave);
    int SetEraserCurrency(int value, bool autoSave);
    int SetFreezeCurrency(int value, bool autoSave);
    // An increase is also counted into EventCurrencyAdd.
    int SetEventCurrency(int value, bool autoSave);

    int AddHardCurrency(int value, bool autoSave);
    int AddTownCurrency(int value, bool autoSave);
    void AddSolveCurrency(int value, bool autoSave);
    void AddEraserCurrency(int value, bool autoSave);
    void AddFreezeCurrency(int value, bool autoSave);
    void AddEventCurrency(int value, bool autoSave);
    void ResetEventCurrencyAdd(bool autoSave);

    int GetPowerupCurrency(PowerupType type) const;
    int SetPowerupCurrency(PowerupType type, int value, bool autoSave);
    void AddPowerupCurrency(PowerupType type, int value, bool autoSave);

    int GetItemCount(GameItemType type) const;
    // Clearing the hold tells the kind's current amount, so views catch up.
    void SetDontUpdateCurrency(GameItemType type, bool state);
    bool DontUpdateCurrency(GameItemType type) const;

    // The counts of a bag that are above 0; its flags, skins and pass go elsewhere.
    void ProcessReward(const GameItem& reward, bool autoSave);
    void AddCurrency(const std::optional<SimpleGameItem>& item);
    void AddCurrency(const std::vector<SimpleGameItem>& items);
    // An item the live-ops inventory took away, its count already negated.
    void RemoveCurrency(const SimpleGameItem& item);

    void AddTemporaryNoAdsDays(int days);
    bool IsTempNoAds() const;
    engine::TimeSpan GetNoAdsExpireTime() const;
    bool HaveHadNoAds() const;
    void ResetReminders();

    bool HasSavedHardCurrency() const;
    bool HasSavedTownCurrency() const;
    bool HasSavedSolveCurrency() const;
    bool HasSavedEraserCurrency() const;
    bool HasSavedFreezeCurrency() const;
    bool HasSavedEventCurrency() const;
    void SaveChanges();

    std::string CloudSaveKey() const override { return kCloudSaveKey; }
    engine::Json GetCloudSaveData() override;
    // Members that are present are set (not flushed); missing ones, and ones of the wrong type, leave their balance.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;

protected:
    // Migrates old saves, then loads the balances or writes the start amounts of a new player.
    void LoadBalances();

    // A balance was stored (also to the same value).
    virtual void OnBalanceChanged(GameItemType type, int value) = 0;
    // A display hold was cleared.
    virtual void OnDisplayReleased(GameItemType type, int value) = 0;
    // An add is about to move a balance by `applied` (the change it really makes, after the floor at 0).
    virtual void OnAdding(GameItemType /*type*/, int /*applied*/) {}
    // The product flags, skins and pass a grant or removal reaches.
    virtual bool IsUnlockStories() const = 0;
    virtual bool IsNoAds() const = 0;
    virtual void SetUnlockStories(bool value) = 0;
    virtual void SetNoAds(bool value) = 0;
    virtual void OwnExistingSkins() = 0;
    virtual void SetHasPass(const engine::DateTime& month, bool value) = 0;
    // The month a granted pass item stands for, or none.
    virtual std::optional<engine::DateTime> GrantedPassMonth(const SimpleGameItem& item) const = 0;
    // The live-ops no-ads service once the registry holds it (initialised or not), else none.
    virtual NoAdsService* NoAds() const = 0;

    void Flush();
    // A month code (year * 100 + month) as the first day of that month; none when it names no month.
    static std::optional<engine::DateTime> PassMonthOf(const std::optional<int>& target);

private:
    int SetBalance(GameItemType type, int& field, const std::string& key, int value, bool autoSave);
    int Add(GameItemType type, int& field, const std::string& key, int value, bool autoSave);
    void InitBalance(GameItemType type, const char* tag, int& field, const std::string& key, int startValue, bool& needFlush);
    int64_t StoredNoAdsExpiry() const;

    Settings _settings;
    int _hardCurrency = 0;
    int _townCurrency = 0;
    int _solveCurrency = 0;
    int _eraserCurrency = 0;
    int _freezeCurrency = 0;
    int _eventCurrency = 0;
    int _eventCurrencyAdd = 0;
    std::map<GameItemType, bool> DontUpdate;
};

}  // namespace kinloom
