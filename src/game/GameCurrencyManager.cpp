#include "game/GameCurrencyManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "liveops/GameInventoryManager.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/NoAdsService.h"

namespace kinloom {

void GameCurrencyManager::SetShopManager(GameShopManager* shop) { _shopManager = shop; }
void GameCurrencyManager::SetInventoryManager(GameInventoryManager* inventory) { inventoryManager = inventory; }
void GameCurrencyManager::SetNoAdsService(NoAdsService* service) { _noAdsService = service; }
void GameCurrencyManager::SetSkinManager(GameSkinManager* skins) { _skinManager = skins; }
void GameCurrencyManager::SetDailyChallengeManager(GameDailyChallengeManager* daily) { _dailyChallengeManager = daily; }

namespace {

constexpr int64_t kSecondsPerDay = 86'400;

engine::Prefs& Prefs() { return engine::Prefs::Current(); }

int Clamp32(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int SpawnCount(int amount, int perSprite, int max) {
    if (amount <= 0 || perSprite <= 0) return 0;
    int count = static_cast<int>(std::ceil(static_cast<double>(amount) / perSprite));
    return std::clamp(count, 0, max);
}

}  // namespace

void GameCurrencyManager::Flush() { Prefs().Save(); }

void GameCurrencyManager::SaveChanges() { Flush(); }

void GameCurrencyManager::InitBalance(const char* tag, int& field, const std::string& key, int startValue, bool& needFlush,
                                      const engine::Callback<int>& changed) {
    if (Prefs().HasKey(key)) {
        field = Prefs().GetInt(key);
        engine::Log::Info(engine::Format("<color=yellow>[{0}] {1}</color>", tag, field));
        return;
    }
    engine::Log::Info(engine::Format("<color=yellow>[{0}] {1} {2}</color>", tag, startValue, field));
    SetBalance(field, key, startValue, false, changed);
    needFlush = true;
}

void GameCurrencyManager::Initialize() {
    bool needFlush = false;
    int version = Prefs().GetInt(_settings.prefKeyCurrencyVersion, 0);
    if (version <= 6) {
        if (Prefs().HasKey(_settings.prefKeyHardCurrency)) {
            // Old coins were worth eight of today's; 64-bit so a large old balance cannot wrap.
            int64_t migrated = static_cast<int64_t>(Prefs().GetInt(_settings.prefKeyHardCurrency)) * 8;
            SetHardCurrency(Clamp32(migrated), false);
            needFlush = true;
        }
        version = kCurrencyVersion;
    }
    Prefs().SetInt(_settings.prefKeyCurrencyVersion, version);

    int initHard = _settings.initHardCurrency, initTown = _settings.initTownCurrency;
    int initSolve = _settings.initSolveCurrency, initEraser = _settings.initEraserCurrency;
    int initFreeze = _settings.initFreezeCurrency;
    for (const SimpleGameItem& item : EconomyDataService::GetStartCurrency()) {
        switch (item.Type) {
        case GameItemType::Coin: initHard = item.Count; break;
        case GameItemType::Hammer: initTown = item.Count; break;
        case GameItemType::Hint: initSolve = item.Count; break;
        case GameItemType::Eraser: initEraser = item.Count; break;
        case GameItemType::Freeze: initFreeze = item.Count; break;
        default: break;
        }
    }

    InitBalance("InitTownCur", _townCurrency, _settings.prefKeyTownCurrency, initTown, needFlush, TownCurrencyChangedCallback);
    InitBalance("InitHardCur", _hardCurrency, _settings.prefKeyHardCurrency, initHard, needFlush, HardCurrencyChangedCallback);
    InitBalance("InitSolveCur", _solveCurrency, _settings.prefKeySolveCurrency, initSolve, needFlush, SolveCurrencyChangedCallback);
    InitBalance("InitEraserCur", _eraserCurrency, _settings.prefKeyEraserCurrency, initEraser, needFlush,
                EraserCurrencyChangedCallback);
    InitBalance("InitFreezeCur", _freezeCurrency, _settings.prefKeyFreezeCurrency, initFreeze, needFlush,
                FreezeCurrencyChangedCallback);

    if (Prefs().HasKey(_settings.prefKeyEventCurrency)) {
        calendarCurrency = Prefs().GetInt(_settings.prefKeyEventCurrency);
        _eventCurrencyAdd = Prefs().GetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
        if (!needFlush) return;
    } else {
        SetEventCurrency(0, false);
        _eventCurrencyAdd = Prefs().GetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
    }
    Flush();
}

int GameCurrencyManager::SetBalance(int& field, const std::string& key, int value, bool autoSave,
                                    const engine::Callback<int>& changed) {
    field = std::max(value, 0);
    Prefs().SetInt(key, field);
    if (&field == &_hardCurrency) engine::Log::Info(engine::Format("[Currency] Set Coins {0}", value));
    if (autoSave) Flush();
    changed.Invoke(field);
    return field;
}

int GameCurrencyManager::SetHardCurrency(int value, bool autoSave) {
    return SetBalance(_hardCurrency, _settings.prefKeyHardCurrency, value, autoSave, HardCurrencyChangedCallback);
}
int GameCurrencyManager::SetTownCurrency(int value, bool autoSave) {
    return SetBalance(_townCurrency, _settings.prefKeyTownCurrency, value, autoSave, TownCurrencyChangedCallback);
}
int GameCurrencyManager::SetSolveCurrency(int value, bool autoSave) {
    return SetBalance(_solveCurrency, _settings.prefKeySolveCurrency, value, autoSave, SolveCurrencyChangedCallback);
}
int GameCurrencyManager::SetEraserCurrency(int value, bool autoSave) {
    return SetBalance(_eraserCurrency, _settings.prefKeyEraserCurrency, value, autoSave, EraserCurrencyChangedCallback);
}
int GameCurrencyManager::SetFreezeCurrency(int value, bool autoSave) {
    return SetBalance(_freezeCurrency, _settings.prefKeyFreezeCurrency, value, autoSave, FreezeCurrencyChangedCallback);
}

int GameCurrencyManager::SetEventCurrency(int value, bool autoSave) {
    if (value > calendarCurrency) _eventCurrencyAdd = Clamp32(static_cast<int64_t>(_eventCurrencyAdd) + value - calendarCurrency);
    Prefs().SetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
    return SetBalance(calendarCurrency, _settings.prefKeyEventCurrency, value, autoSave, EventCurrencyChangedCallback);
}

int GameCurrencyManager::AddMirrored(GameItemType type, int& field, const std::string& key, int value, bool autoSave,
                                     const engine::Callback<int>& changed) {
    int target = Clamp32(static_cast<int64_t>(field) + value);
    // The inventory follows the change the balance really makes, so both stay equal when a spend exceeds it.
    int applied = std::max(target, 0) - field;
    if (inventoryManager.IsSet())
        inventoryManager.Call("[Currency] inventory mirror",
                              [&](GameInventoryManager& i) { i.TryAddLiveOpsInventoryItem(type, applied); });
    return SetBalance(field, key, target, autoSave, changed);
}

int GameCurrencyManager::AddHardCurrency(int value, bool autoSave) {
    return AddMirrored(GameItemType::Coin, _hardCurrency, _settings.prefKeyHardCurrency, value, autoSave,
                       HardCurrencyChangedCallback);
}
int GameCurrencyManager::AddTownCurrency(int value, bool autoSave) {
    return AddMirrored(GameItemType::Hammer, _townCurrency, _settings.prefKeyTownCurrency, value, autoSave,
                       TownCurrencyChangedCallback);
}
void GameCurrencyManager::AddSolveCurrency(int value, bool autoSave) {
    AddMirrored(GameItemType::Hint, _solveCurrency, _settings.prefKeySolveCurrency, value, autoSave, SolveCurrencyChangedCallback);
}
void GameCurrencyManager::AddEraserCurrency(int value, bool autoSave) {
    AddMirrored(GameItemType::Eraser, _eraserCurrency, _settings.prefKeyEraserCurrency, value, autoSave,
                EraserCurrencyChangedCallback);
}
void GameCurrencyManager::AddFreezeCurrency(int value, bool autoSave) {
    AddMirrored(GameItemType::Freeze, _freezeCurrency, _settings.prefKeyFreezeCurrency, value, autoSave,
                FreezeCurrencyChangedCallback);
}
void GameCurrencyManager::AddEventCurrency(int value, bool autoSave) {
    SetEventCurrency(Clamp32(static_cast<int64_t>(calendarCurrency) + value), autoSave);
}

void GameCurrencyManager::ResetEventCurrencyAdd(bool autoSave) {
    _eventCurrencyAdd = 0;
    Prefs().SetInt(_settings.prefKeyEventCurrencyAdd, 0);
    if (autoSave) Flush();
}

int GameCurrencyManager::GetPowerupCurrency(PowerupType type) const {
    switch (type) {
    case PowerupType::Solve: return _solveCurrency;
    case PowerupType::Eraser: return _eraserCurrency;
    case PowerupType::Freeze: return _freezeCurrency;
    default: return 0;
    }
}

int GameCurrencyManager::SetPowerupCurrency(PowerupType type, int value, bool autoSave) {
    switch (type) {
    case PowerupType::Solve: return SetSolveCurrency(value, autoSave);
    case PowerupType::Eraser: return SetEraserCurrency(value, autoSave);
    case PowerupType::Freeze: return SetFreezeCurrency(value, autoSave);
    default: return 0;
    }
}

void GameCurrencyManager::AddPowerupCurrency(PowerupType type, int value, bool autoSave) {
    SetPowerupCurrency(type, Clamp32(static_cast<int64_t>(GetPowerupCurrency(type)) + value), autoSave);
}

int GameCurrencyManager::GetItemCount(GameItemType type) const {
    switch (type) {
    case GameItemType::Coin: return _hardCurrency;
    case GameItemType::Hammer: return _townCurrency;
    case GameItemType::Hint: return _solveCurrency;
    case GameItemType::Eraser: return _eraserCurrency;
    case GameItemType::Freeze: return _freezeCurrency;
    case GameItemType::AllStories: return _shopManager && _shopManager.Get()->IsUnlockStories() ? 1 : 0;
    case GameItemType::NoAds: return _shopManager && _shopManager.Get()->IsNoAds() ? 1 : 0;
    case GameItemType::TemporaryNoAds: return Clamp32(static_cast<int64_t>(GetNoAdsExpireTime().TotalSeconds()));
    default: return 0;
    }
}

void GameCurrencyManager::SetDontUpdateCurrency(GameItemType type, bool state) {
    DontUpdate[type] = state;
    if (!state) UpdateCurrencyCallback.Invoke(type, GetItemCount(type));
}

bool GameCurrencyManager::DontUpdateCurrency(GameItemType type) const {
    auto it = DontUpdate.find(type);
    return it != DontUpdate.end() && it->second;
}

void GameCurrencyManager::ProcessReward(const GameItem& reward, bool autoSave) {
    if (reward.HardCurrency() > 0) AddHardCurrency(reward.HardCurrency(), false);
    if (reward.TownCurrency() > 0) AddTownCurrency(reward.TownCurrency(), false);
    if (reward.SolveCurrency() > 0) AddSolveCurrency(reward.SolveCurrency(), false);
    if (reward.EraserCurrency() > 0) AddEraserCurrency(reward.EraserCurrency(), false);
    if (reward.FreezeCurrency() > 0) AddFreezeCurrency(reward.FreezeCurrency(), false);
    if (reward.EventCurrency() > 0) AddEventCurrency(reward.EventCurrency(), false);
    if (autoSave) Flush();
}

namespace {
// A month code (year * 100 + month) as the first day of that month; none when it names no month.
std::optional<engine::DateTime> PassDate(const std::optional<int>& target) {
    if (!target || *target < 1) return std::nullopt;
    int year = std::max(*target / 100, 1), month = std::max(*target % 100, 1);
    if (month > 12) {
        engine::Log::Warning(engine::Format("[Currency] Daily pass {0} names no month", *target));
        return std::nullopt;
    }
    return engine::DateTime(year, month, 1);
}
}  // namespace

void GameCurrencyManager::AddCurrency(const std::optional<SimpleGameItem>& item) {
    if (!item) return;
    switch (item->Type) {
    case GameItemType::Coin: AddHardCurrency(item->Count, true); break;
    case GameItemType::Hammer: AddTownCurrency(item->Count, true); break;
    case GameItemType::Hint: AddSolveCurrency(item->Count, true); break;
    case GameItemType::Eraser: AddEraserCurrency(item->Count, true); break;
    case GameItemType::Freeze: AddFreezeCurrency(item->Count, true); break;
    case GameItemType::AllStories:
        _shopManager.Call("[Currency] AllStories grant", [](GameShopManager& s) { s.SetIsUnlockStories(true, true); });
        break;
    case GameItemType::NoAds:
        _shopManager.Call("[Currency] NoAds grant", [](GameShopManager& s) { s.SetNoAds(true, true); });
        break;
    case GameItemType::AllSkins:
        _skinManager.Call("[Currency] AllSkins grant", [](GameSkinManager& s) { s.OwnExistingSkins(); });
        break;
    case GameItemType::DailyPass:
        if (auto date = PassDate(item->Target))
            _dailyChallengeManager.Call("[Currency] DailyPass grant", [&](GameDailyChallengeManager& d) { d.SetHasPass(*date, true); });
        break;
    case GameItemType::TemporaryNoAds: AddTemporaryNoAdsDays(item->Count); break;
    default: break;
    }
}

void GameCurrencyManager::AddCurrency(const std::vector<SimpleGameItem>& items) {
    for (const SimpleGameItem& item : items) AddCurrency(std::optional<SimpleGameItem>(item));
}

void GameCurrencyManager::RemoveCurrency(const SimpleGameItem& item) {
    switch (item.Type) {
    case GameItemType::Coin: AddHardCurrency(item.Count, false); break;
    case GameItemType::Hammer: AddTownCurrency(item.Count, false); break;
    case GameItemType::Hint: AddSolveCurrency(item.Count, false); break;
    case GameItemType::Eraser: AddEraserCurrency(item.Count, false); break;
    case GameItemType::Freeze: AddFreezeCurrency(item.Count, false); break;
    case GameItemType::AllStories:
        _shopManager.Call("[Currency] AllStories removal", [](GameShopManager& s) { s.SetIsUnlockStories(false, true); });
        break;
    case GameItemType::NoAds:
        _shopManager.Call("[Currency] NoAds removal", [](GameShopManager& s) { s.SetNoAds(false, true); });
        break;
    case GameItemType::DailyPass:
        if (auto date = PassDate(item.Target))
            _dailyChallengeManager.Call("[Currency] DailyPass removal", [&](GameDailyChallengeManager& d) { d.SetHasPass(*date, false); });
        break;
    case GameItemType::TemporaryNoAds: AddTemporaryNoAdsDays(item.Count); break;
    default: break;
    }
}

int GameCurrencyManager::GetSpawnHardCurrencyCount(int amount) const {
    return SpawnCount(amount, _settings.spawnHardCurrencyValue, _settings.spawnHardCurrencyMax);
}

int GameCurrencyManager::GetSpawnHardCurrencyCount(const std::vector<SimpleGameItem>& items) const {
    for (const SimpleGameItem& item : items)
        if (item.Type == GameItemType::Coin) return GetSpawnHardCurrencyCount(item.Count);
    return 0;
}

int GameCurrencyManager::GetSpawnTownCurrencyCount(int amount) const {
    return SpawnCount(amount, _settings.spawnTownCurrencyValue, _settings.spawnTownCurrencyMax);
}

int64_t GameCurrencyManager::StoredNoAdsExpiry() const {
    std::string text = Prefs().GetString(GameConstants::NoAdsExpireTime);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void GameCurrencyManager::AddTemporaryNoAdsDays(int days) {
    auto& records = PersonalDataManager::Instance();
    records.GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders.clear();
    records.SavePersonalData<GenericPersonalData>();

    int64_t now = LiveOpsClock::UnixNow();
    int64_t stored = StoredNoAdsExpiry();
    int64_t base = stored != 0 && stored > now ? stored : now;
    int64_t expiry = base + static_cast<int64_t>(days) * kSecondsPerDay;
    Prefs().SetString(GameConstants::NoAdsExpireTime, std::to_string(expiry));
    Prefs().SetInt(GameConstants::NoAdsMigrate, 1);
    Flush();
}

engine::TimeSpan GameCurrencyManager::GetNoAdsExpireTime() const {
    if (const NoAdsService* service = _noAdsService.Get(); service && service->isInitialized)
        return service->GetNoAdsTimeLeft();
    int64_t left = std::max<int64_t>(StoredNoAdsExpiry() - LiveOpsClock::UnixNow(), 0);
    return engine::TimeSpan::FromSeconds(static_cast<double>(left));
}

bool GameCurrencyManager::IsTempNoAds() const {
    if (const NoAdsService* service = _noAdsService.Get(); service && service->isInitialized)
        return service->isNoAdsActive;
    return GetNoAdsExpireTime().Ticks() > 0;
}

bool GameCurrencyManager::HaveHadNoAds() const { return Prefs().HasKey(GameConstants::NoAdsExpireTime); }

bool GameCurrencyManager::HasSavedHardCurrency() const { return Prefs().HasKey(_settings.prefKeyHardCurrency); }
bool GameCurrencyManager::HasSavedTownCurrency() const { return Prefs().HasKey(_settings.prefKeyTownCurrency); }
bool GameCurrencyManager::HasSavedSolveCurrency() const { return Prefs().HasKey(_settings.prefKeySolveCurrency); }
bool GameCurrencyManager::HasSavedEraserCurrency() const { return Prefs().HasKey(_settings.prefKeyEraserCurrency); }
bool GameCurrencyManager::HasSavedFreezeCurrency() const { return Prefs().HasKey(_settings.prefKeyFreezeCurrency); }
bool GameCurrencyManager::HasSavedEventCurrency() const { return Prefs().HasKey(_settings.prefKeyEventCurrency); }

engine::Json GameCurrencyManager::GetCloudSaveData() {
    engine::Json j = engine::Json::object();
    j[_settings.prefKeyTownCurrency] = _townCurrency;
    j[_settings.prefKeyHardCurrency] = _hardCurrency;
    j[_settings.prefKeySolveCurrency] = _solveCurrency;
    j[_settings.prefKeyEraserCurrency] = _eraserCurrency;
    j[_settings.prefKeyFreezeCurrency] = _freezeCurrency;
    j[_settings.prefKeyEventCurrency] = calendarCurrency;
    return j;
}

void GameCurrencyManager::ProcessCloudSave(const engine::Json& data) {
    if (!data.is_object()) {
        engine::Log::Warning("[Currency] The cloud section is not an object; balances kept");
        return;
    }
    auto apply = [&](const std::string& key, auto set) {
        if (!engine::json::Has(data, key)) return;
        auto value = engine::json::TryInt(data[key]);
        if (!value) {
            engine::Log::Warning(engine::Format("[Currency] Cloud value of {0} is not a number; kept", key));
            return;
        }
        (this->*set)(*value, false);
    };
    apply(_settings.prefKeyTownCurrency, &GameCurrencyManager::SetTownCurrency);
    apply(_settings.prefKeyHardCurrency, &GameCurrencyManager::SetHardCurrency);
    apply(_settings.prefKeySolveCurrency, &GameCurrencyManager::SetSolveCurrency);
    apply(_settings.prefKeyEraserCurrency, &GameCurrencyManager::SetEraserCurrency);
    apply(_settings.prefKeyFreezeCurrency, &GameCurrencyManager::SetFreezeCurrency);
    apply(_settings.prefKeyEventCurrency, &GameCurrencyManager::SetEventCurrency);
    // Cloud balances are set, not added: the inventory is rebuilt from them so it cannot drift.
    if (inventoryManager.IsSet())
        inventoryManager.Call("[Currency] inventory rebuild", [](GameInventoryManager& i) { i.Initialize(); });
}

}  // namespace kinloom
