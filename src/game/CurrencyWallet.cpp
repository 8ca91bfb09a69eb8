/*
 * Holds six balances in memory and mirrors each into preferences through one write path: setters
 * and adders end in SetBalance, which floors, stores, optionally flushes and then tells the
 * derived class. LoadBalances has to run first, because an add made before it would start from 0
 * and overwrite the saved amount. Item grants and removals are routed by kind to a balance, a
 * product flag of the derived class or the temporary no-ads period. That period belongs to the
 * live-ops service when there is one, otherwise to a stored expiry. Calls with autoSave false
 * leave the flush to the caller.
 */
#include "game/CurrencyWallet.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/challenges/PendingDailyPass.h"
#include "foundation/persistence/GenericPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameItem.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/NoAdsService.h"

namespace kinloom {

namespace {

constexpr int64_t kSecondsPerDay = 86'400;

engine::Prefs& Prefs() { return engine::Prefs::Current(); }

// Callers add or multiply in 64 bits and narrow here, so an overflowing sum sticks at the limit:
// 2147483647 + 5 stays 2147483647 instead of wrapping to a negative balance that the floor would
// turn into 0.
int Clamp32(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CurrencyWallet::Flush() { Prefs().Save(); }

// The public way to Flush, for callers that made a batch of changes with autoSave false.
void CurrencyWallet::SaveChanges() { Flush(); }

// A key that exists wins over the start value, even when it holds 0, so a player who spent
// everything is not given the start amount again. A loaded balance goes straight into the field
// and is not announced; a start amount goes through SetBalance and is.
void CurrencyWallet::InitBalance(GameItemType type, const char* tag, int& field, const std::string& key, int startValue,
                                 bool& needFlush) {
    if (Prefs().HasKey(key)) {
        field = Prefs().GetInt(key);
        engine::Log::Info(engine::Format("<color=yellow>[{0}] {1}</color>", tag, field));
        return;
    }
    engine::Log::Info(engine::Format("<color=yellow>[{0}] {1} {2}</color>", tag, startValue, field));
    // Not flushed here: needFlush lets LoadBalances save all the new balances with a single flush.
    SetBalance(type, field, key, startValue, false);
    needFlush = true;
}

// Runs in a fixed order: migrate the coins, choose the start amounts, then load or create each
// balance. Both the migration and the creation of a balance reach the pure virtual
// OnBalanceChanged, so this cannot be called from the constructor of this class.
void CurrencyWallet::LoadBalances() {
    bool needFlush = false;
    // A save without a version reads as 0 and so counts as old; for a new player there is no coin
    // key either, and only the version moves on.
    int version = Prefs().GetInt(_settings.prefKeyCurrencyVersion, 0);
    if (version <= 6) {
        if (Prefs().HasKey(_settings.prefKeyHardCurrency)) {
            // Old coins were worth eight of today's; 64-bit so a large old balance cannot wrap.
            int64_t migrated = static_cast<int64_t>(Prefs().GetInt(_settings.prefKeyHardCurrency)) * 8;
            // Written under the same key before InitBalance reads it, so the coins load already
            // converted: 150 old coins become 1200. 300000000 would give 2400000000 and is held at
            // 2147483647.
            SetHardCurrency(Clamp32(migrated), false);
            needFlush = true;
        }
        // Raising the version keeps the next start from multiplying the coins again. It is flushed
        // together with them, since an old version always sets needFlush: here if the coin key
        // exists, otherwise when InitBalance creates it.
        version = kCurrencyVersion;
    }
    Prefs().SetInt(_settings.prefKeyCurrencyVersion, version);

    int initHard = _settings.initHardCurrency, initTown = _settings.initTownCurrency;
    int initSolve = _settings.initSolveCurrency, initEraser = _settings.initEraserCurrency;
    int initFreeze = _settings.initFreezeCurrency;
    // The economy data overrides the defaults from the settings kind by kind. A kind it leaves out
    // keeps its default, and if one is listed twice the last entry counts.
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

    InitBalance(GameItemType::Hammer, "InitTownCur", _townCurrency, _settings.prefKeyTownCurrency, initTown, needFlush);
    InitBalance(GameItemType::Coin, "InitHardCur", _hardCurrency, _settings.prefKeyHardCurrency, initHard, needFlush);
    InitBalance(GameItemType::Hint, "InitSolveCur", _solveCurrency, _settings.prefKeySolveCurrency, initSolve, needFlush);
    InitBalance(GameItemType::Eraser, "InitEraserCur", _eraserCurrency, _settings.prefKeyEraserCurrency, initEraser, needFlush);
    InitBalance(GameItemType::Freeze, "InitFreezeCur", _freezeCurrency, _settings.prefKeyFreezeCurrency, initFreeze, needFlush);

    // The event currency has no configured start amount, so it begins at 0 when its key is absent.
    if (Prefs().HasKey(_settings.prefKeyEventCurrency)) {
        _eventCurrency = Prefs().GetInt(_settings.prefKeyEventCurrency);
        _eventCurrencyAdd = Prefs().GetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
        // Nothing was migrated or created, so an ordinary start skips the flush.
        if (!needFlush) return;
    } else {
        SetEventCurrency(0, false);
        _eventCurrencyAdd = Prefs().GetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
    }
    Flush();
}

// The order matters: field and preference are updated, and flushed if asked, before
// OnBalanceChanged, so a listener that reads the wallet back sees the new amount. Returns the
// amount really kept, which for a negative value is 0.
int CurrencyWallet::SetBalance(GameItemType type, int& field, const std::string& key, int value, bool autoSave) {
    field = std::max(value, 0);
    if (type == GameItemType::Coin) engine::Log::Info(engine::Format("[Currency] Set Coins {0}", value));
    Prefs().SetInt(key, field);
    if (autoSave) Flush();
    OnBalanceChanged(type, field);
    return field;
}

int CurrencyWallet::SetHardCurrency(int value, bool autoSave) {
    return SetBalance(GameItemType::Coin, _hardCurrency, _settings.prefKeyHardCurrency, value, autoSave);
}
int CurrencyWallet::SetTownCurrency(int value, bool autoSave) {
    return SetBalance(GameItemType::Hammer, _townCurrency, _settings.prefKeyTownCurrency, value, autoSave);
}
int CurrencyWallet::SetSolveCurrency(int value, bool autoSave) {
    return SetBalance(GameItemType::Hint, _solveCurrency, _settings.prefKeySolveCurrency, value, autoSave);
}
int CurrencyWallet::SetEraserCurrency(int value, bool autoSave) {
    return SetBalance(GameItemType::Eraser, _eraserCurrency, _settings.prefKeyEraserCurrency, value, autoSave);
}
int CurrencyWallet::SetFreezeCurrency(int value, bool autoSave) {
    return SetBalance(GameItemType::Freeze, _freezeCurrency, _settings.prefKeyFreezeCurrency, value, autoSave);
}

int CurrencyWallet::SetEventCurrency(int value, bool autoSave) {
    // Must come before SetBalance, which overwrites the old balance compared here. With a balance
    // of 10 and a counter of 5, setting 25 raises the counter to 20; setting 8 afterwards leaves
    // it at 20, so spending does not reduce it.
    if (value > _eventCurrency) _eventCurrencyAdd = Clamp32(static_cast<int64_t>(_eventCurrencyAdd) + value - _eventCurrency);
    Prefs().SetInt(_settings.prefKeyEventCurrencyAdd, _eventCurrencyAdd);
    return SetBalance(GameItemType::Event, _eventCurrency, _settings.prefKeyEventCurrency, value, autoSave);
}

// OnAdding runs while the field still holds the old balance, and is told the change after clamping
// and flooring. With a balance of 5 and a value of -8 the target is -3, so it hears -5 and the
// balance ends at 0.
int CurrencyWallet::Add(GameItemType type, int& field, const std::string& key, int value, bool autoSave) {
    int target = Clamp32(static_cast<int64_t>(field) + value);
    OnAdding(type, std::max(target, 0) - field);
    return SetBalance(type, field, key, target, autoSave);
}

int CurrencyWallet::AddHardCurrency(int value, bool autoSave) {
    return Add(GameItemType::Coin, _hardCurrency, _settings.prefKeyHardCurrency, value, autoSave);
}
int CurrencyWallet::AddTownCurrency(int value, bool autoSave) {
    return Add(GameItemType::Hammer, _townCurrency, _settings.prefKeyTownCurrency, value, autoSave);
}
void CurrencyWallet::AddSolveCurrency(int value, bool autoSave) {
    Add(GameItemType::Hint, _solveCurrency, _settings.prefKeySolveCurrency, value, autoSave);
}
void CurrencyWallet::AddEraserCurrency(int value, bool autoSave) {
    Add(GameItemType::Eraser, _eraserCurrency, _settings.prefKeyEraserCurrency, value, autoSave);
}
void CurrencyWallet::AddFreezeCurrency(int value, bool autoSave) {
    Add(GameItemType::Freeze, _freezeCurrency, _settings.prefKeyFreezeCurrency, value, autoSave);
}
// Goes through SetEventCurrency rather than Add so that the gain reaches the counter; OnAdding is
// therefore not called for event currency.
void CurrencyWallet::AddEventCurrency(int value, bool autoSave) {
    SetEventCurrency(Clamp32(static_cast<int64_t>(_eventCurrency) + value), autoSave);
}

// Restarts the count of gains and leaves the event balance itself alone.
void CurrencyWallet::ResetEventCurrencyAdd(bool autoSave) {
    _eventCurrencyAdd = 0;
    Prefs().SetInt(_settings.prefKeyEventCurrencyAdd, 0);
    if (autoSave) Flush();
}

int CurrencyWallet::GetPowerupCurrency(PowerupType type) const {
    switch (type) {
    case PowerupType::Solve: return _solveCurrency;
    case PowerupType::Eraser: return _eraserCurrency;
    case PowerupType::Freeze: return _freezeCurrency;
    default: return 0;
    }
}

// A type without a case changes nothing and returns 0, which looks the same as a balance set to 0.
int CurrencyWallet::SetPowerupCurrency(PowerupType type, int value, bool autoSave) {
    switch (type) {
    case PowerupType::Solve: return SetSolveCurrency(value, autoSave);
    case PowerupType::Eraser: return SetEraserCurrency(value, autoSave);
    case PowerupType::Freeze: return SetFreezeCurrency(value, autoSave);
    default: return 0;
    }
}

// Built from get and set instead of Add, so OnAdding is not raised on this path, unlike in
// AddSolveCurrency and its siblings.
void CurrencyWallet::AddPowerupCurrency(PowerupType type, int value, bool autoSave) {
    SetPowerupCurrency(type, Clamp32(static_cast<int64_t>(GetPowerupCurrency(type)) + value), autoSave);
}

// The unit depends on the kind: balances give an amount, permanent unlocks 1 or 0, and temporary
// no-ads the whole seconds left, so one remaining day reads as 86400. Kinds without a case give 0.
int CurrencyWallet::GetItemCount(GameItemType type) const {
    switch (type) {
    case GameItemType::Coin: return _hardCurrency;
    case GameItemType::Hammer: return _townCurrency;
    case GameItemType::Hint: return _solveCurrency;
    case GameItemType::Eraser: return _eraserCurrency;
    case GameItemType::Freeze: return _freezeCurrency;
    case GameItemType::AllStories: return IsUnlockStories() ? 1 : 0;
    case GameItemType::NoAds: return IsNoAds() ? 1 : 0;
    case GameItemType::TemporaryNoAds: return Clamp32(static_cast<int64_t>(GetNoAdsExpireTime().TotalSeconds()));
    default: return 0;
    }
}

// The hold is only a flag: balances still change and OnBalanceChanged still fires while it is set,
// so whoever displays them has to ask DontUpdateCurrency. The flag is cleared before the release
// is announced, so a listener asking at that moment finds no hold.
void CurrencyWallet::SetDontUpdateCurrency(GameItemType type, bool state) {
    DontUpdate[type] = state;
    if (!state) OnDisplayReleased(type, GetItemCount(type));
}

bool CurrencyWallet::DontUpdateCurrency(GameItemType type) const {
    // Uses find because operator[] would insert an entry and cannot be called in a const method; a
    // kind never held counts as not held.
    auto it = DontUpdate.find(type);
    return it != DontUpdate.end() && it->second;
}

// The parts are added unflushed so that one flush at the end covers the whole bag.
void CurrencyWallet::ProcessReward(const GameItem& reward, bool autoSave) {
    if (reward.HardCurrency() > 0) AddHardCurrency(reward.HardCurrency(), false);
    if (reward.TownCurrency() > 0) AddTownCurrency(reward.TownCurrency(), false);
    if (reward.SolveCurrency() > 0) AddSolveCurrency(reward.SolveCurrency(), false);
    if (reward.EraserCurrency() > 0) AddEraserCurrency(reward.EraserCurrency(), false);
    if (reward.FreezeCurrency() > 0) AddFreezeCurrency(reward.FreezeCurrency(), false);
    if (reward.EventCurrency() > 0) AddEventCurrency(reward.EventCurrency(), false);
    if (autoSave) Flush();
}

std::optional<engine::DateTime> CurrencyWallet::PassMonthOf(const std::optional<int>& target) {
    if (!target || *target < 1) return std::nullopt;
    // 202503 splits into year 2025 and month 3. A zero part is raised to 1, so 202500 means
    // January 2025, while 202513 is rejected below because no such month exists.
    int year = std::max(*target / 100, 1), month = std::max(*target % 100, 1);
    if (month > 12) {
        engine::Log::Warning(engine::Format("[Currency] Daily pass {0} names no month", *target));
        return std::nullopt;
    }
    return engine::DateTime(year, month, 1);
}

// Each currency grant is flushed at once. An empty item and a kind without a case do nothing.
void CurrencyWallet::AddCurrency(const std::optional<SimpleGameItem>& item) {
    if (!item) return;
    switch (item->Type) {
    case GameItemType::Coin: AddHardCurrency(item->Count, true); break;
    case GameItemType::Hammer: AddTownCurrency(item->Count, true); break;
    case GameItemType::Hint: AddSolveCurrency(item->Count, true); break;
    case GameItemType::Eraser: AddEraserCurrency(item->Count, true); break;
    case GameItemType::Freeze: AddFreezeCurrency(item->Count, true); break;
    case GameItemType::AllStories: SetUnlockStories(true); break;
    case GameItemType::NoAds: SetNoAds(true); break;
    case GameItemType::AllSkins: OwnExistingSkins(); break;
    case GameItemType::DailyPass:
        // A month code below 1 is a broken item, not a missing month: it must not take a pending purchase's.
        if (item->Target && *item->Target < 1) {
            engine::Log::Warning(engine::Format("[Currency] Daily pass {0} names no month; nothing granted", *item->Target));
            break;
        }
        // A pass without its month (a purchase delivered after a restart) is the month its purchase was for.
        if (auto month = PendingDailyPass::TakeGrantMonth(GrantedPassMonth(*item))) SetHasPass(*month, true);
        else engine::Log::Warning("[Currency] A daily pass that names no month grants nothing");
        break;
    case GameItemType::TemporaryNoAds: AddTemporaryNoAdsDays(item->Count); break;
    default: break;
    }
}

// Items are granted one after another, so one that grants nothing does not stop those behind it.
void CurrencyWallet::AddCurrency(const std::vector<SimpleGameItem>& items) {
    for (const SimpleGameItem& item : items) AddCurrency(std::optional<SimpleGameItem>(item));
}

// Since the counts arrive negative, removal is an ordinary add: -50 coins against a balance of 30
// ends at 0. Currency changes are not flushed here, so the caller must save. Skins have no case
// and stay owned.
void CurrencyWallet::RemoveCurrency(const SimpleGameItem& item) {
    switch (item.Type) {
    case GameItemType::Coin: AddHardCurrency(item.Count, false); break;
    case GameItemType::Hammer: AddTownCurrency(item.Count, false); break;
    case GameItemType::Hint: AddSolveCurrency(item.Count, false); break;
    case GameItemType::Eraser: AddEraserCurrency(item.Count, false); break;
    case GameItemType::Freeze: AddFreezeCurrency(item.Count, false); break;
    case GameItemType::AllStories: SetUnlockStories(false); break;
    case GameItemType::NoAds: SetNoAds(false); break;
    case GameItemType::DailyPass:
        // Takes the month only from the item itself; a pending purchase is not consulted when a
        // pass is taken away.
        if (auto month = PassMonthOf(item.Target)) SetHasPass(*month, false);
        break;
    case GameItemType::TemporaryNoAds: AddTemporaryNoAdsDays(item.Count); break;
    default: break;
    }
}

// The whole text has to be a number: "12x", an empty text or a value beyond 64 bits gives 0, which
// the callers treat as no period.
int64_t CurrencyWallet::StoredNoAdsExpiry() const {
    std::string text = Prefs().GetString(GameConstants::NoAdsExpireTime);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void CurrencyWallet::ResetReminders() {
    auto& records = PersonalDataManager::Instance();
    records.GetPersonalData<GenericPersonalData>().GetPlayerData().PopupHistory.NoAdsReminders.clear();
    records.SavePersonalData<GenericPersonalData>();
}

// Negative days shorten the period, which is how RemoveCurrency uses it. The reminder history is
// cleared in either case.
void CurrencyWallet::AddTemporaryNoAdsDays(int days) {
    ResetReminders();
    // Widened before multiplying, because 24856 days or more would overflow a 32-bit count of
    // seconds.
    const int64_t seconds = static_cast<int64_t>(days) * kSecondsPerDay;
    // One period for the whole game: the live-ops service keeps it (queued until its profile loads).
    if (NoAdsService* service = NoAds()) {
        service->IncreaseNoAdsDuration(engine::TimeSpan::FromSeconds(static_cast<double>(seconds)));
        return;
    }
    // No live-ops registry in this run: the stored record, left for the migration into the service.
    int64_t now = LiveOpsClock::UnixNow();
    int64_t stored = StoredNoAdsExpiry();
    // Extends from whichever is later, the running period or now, so remaining time is kept and
    // lapsed time is not charged. With now at 1000, one day gives 91400 if the stored expiry is
    // 5000 and 87400 if it is 400.
    int64_t base = stored != 0 && stored > now ? stored : now;
    Prefs().SetString(GameConstants::NoAdsExpireTime, std::to_string(base + seconds));
    Flush();
}

// Returns the time left, not a moment. An initialised service is the only source; before that the
// stored record and the queued grants are added together.
engine::TimeSpan CurrencyWallet::GetNoAdsExpireTime() const {
    const NoAdsService* service = NoAds();
    if (service && service->isInitialized) return service->GetNoAdsTimeLeft();
    // Floored at 0 so that a record that ran out long ago does not eat into the queued grants
    // added below.
    int64_t left = std::max<int64_t>(StoredNoAdsExpiry() - LiveOpsClock::UnixNow(), 0);
    auto stored = engine::TimeSpan::FromSeconds(static_cast<double>(left));
    // Grants waiting for the service's profile count already.
    return service ? stored + service->QueuedTimeLeft() : stored;
}

bool CurrencyWallet::IsTempNoAds() const {
    if (const NoAdsService* service = NoAds(); service && service->isInitialized) return service->isNoAdsActive;
    return GetNoAdsExpireTime().Ticks() > 0;
}

// Asks about the past, not the present: an expiry that has passed still counts, as does a grant
// still waiting in the queue.
bool CurrencyWallet::HaveHadNoAds() const {
    if (const NoAdsService* service = NoAds(); service && (service->expireUnixSeconds != 0 || service->QueuedGrants() > 0))
        return true;
    return Prefs().HasKey(GameConstants::NoAdsExpireTime);
}

// These six test whether the key exists, not the amount, so a saved balance of 0 counts as saved.
bool CurrencyWallet::HasSavedHardCurrency() const { return Prefs().HasKey(_settings.prefKeyHardCurrency); }
bool CurrencyWallet::HasSavedTownCurrency() const { return Prefs().HasKey(_settings.prefKeyTownCurrency); }
bool CurrencyWallet::HasSavedSolveCurrency() const { return Prefs().HasKey(_settings.prefKeySolveCurrency); }
bool CurrencyWallet::HasSavedEraserCurrency() const { return Prefs().HasKey(_settings.prefKeyEraserCurrency); }
bool CurrencyWallet::HasSavedFreezeCurrency() const { return Prefs().HasKey(_settings.prefKeyFreezeCurrency); }
bool CurrencyWallet::HasSavedEventCurrency() const { return Prefs().HasKey(_settings.prefKeyEventCurrency); }

// The preference key names double as member names in the cloud data, so renaming one orphans both
// the local and the cloud copy. The counter of event gains is not included.
engine::Json CurrencyWallet::GetCloudSaveData() {
    engine::Json j = engine::Json::object();
    j[_settings.prefKeyTownCurrency] = _townCurrency;
    j[_settings.prefKeyHardCurrency] = _hardCurrency;
    j[_settings.prefKeySolveCurrency] = _solveCurrency;
    j[_settings.prefKeyEraserCurrency] = _eraserCurrency;
    j[_settings.prefKeyFreezeCurrency] = _freezeCurrency;
    j[_settings.prefKeyEventCurrency] = _eventCurrency;
    return j;
}

void CurrencyWallet::ProcessCloudSave(const engine::Json& data) {
    if (!data.is_object()) {
        engine::Log::Warning("[Currency] The cloud section is not an object; balances kept");
        return;
    }
    // Each member is judged on its own, so one bad value does not block the rest. Going through
    // the setters keeps the floor at 0 and the change notices; a cloud value of -5 is stored as 0.
    auto apply = [&](const std::string& key, auto set) {
        if (!engine::json::Has(data, key)) return;
        auto value = engine::json::TryInt(data[key]);
        if (!value) {
            engine::Log::Warning(engine::Format("[Currency] Cloud value of {0} is not a number; kept", key));
            return;
        }
        (this->*set)(*value, false);
    };
    apply(_settings.prefKeyTownCurrency, &CurrencyWallet::SetTownCurrency);
    apply(_settings.prefKeyHardCurrency, &CurrencyWallet::SetHardCurrency);
    apply(_settings.prefKeySolveCurrency, &CurrencyWallet::SetSolveCurrency);
    apply(_settings.prefKeyEraserCurrency, &CurrencyWallet::SetEraserCurrency);
    apply(_settings.prefKeyFreezeCurrency, &CurrencyWallet::SetFreezeCurrency);
    apply(_settings.prefKeyEventCurrency, &CurrencyWallet::SetEventCurrency);
}

}  // namespace kinloom
