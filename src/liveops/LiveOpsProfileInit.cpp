/*
 * Copies game state into the live-ops profile through one repeatable step. Start hooks that step
 * to the two ready events and also runs it at once; ProfileReady gates it, so early runs do
 * nothing. The payment facts pass through Recompute, Update and Write, which remember the last
 * value and touch the profile only on a difference. The same step moves the legacy no-ads period
 * and records the first login, and both of these use stored preferences to avoid repeating
 * themselves.
 */
#include "liveops/LiveOpsProfileInit.h"

#include <charconv>
#include <string>

#include "app/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/Profile.h"
#include "game/GameConstants.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/NoAdsService.h"
#include "sdk/liveops/ConfigService.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "LiveOps";

// Looked up afresh on each use and null until the service is initialised, so callers check it or
// rely on ProfileReady having passed.
LiveOpsService* Service() { return LiveOpsSystem::FindIfInitialized<LiveOpsService>(); }

// A stored Unix time: none when the text is no whole number; out of the calendar it is logged and dropped.
std::optional<int64_t> StoredUnixSeconds(std::string_view key, bool& parsed) {
    const std::string text = engine::Prefs::Current().GetString(key);
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a", an empty text or a value too big for 64 bits
    // counts as not parsed. A negative number does parse and is turned down by the range check, so
    // callers can tell the two cases apart.
    parsed = ec == std::errc() && end == text.data() + text.size();
    if (!parsed) return std::nullopt;
    if (value < 0 || value > LiveOpsProfileInit::kLastUnixSecond) {
        engine::Log::Error(kTag, "The stored " + std::string(key) + " " + text + " is outside the calendar; it is ignored");
        return std::nullopt;
    }
    return value;
}

}  // namespace

LiveOpsProfileInit::LiveOpsProfileInit() : LiveOpsProfileInit(Sources{}) {}

LiveOpsProfileInit::LiveOpsProfileInit(Sources sources) : _sources(std::move(sources)) {}

void LiveOpsProfileInit::Start() {
    if (_attached) return;
    LiveOpsService* service = Service();
    // Returns before _attached is set, so a later Start can still subscribe.
    if (!service) return;
    _attached = true;
    // The profile may load after the configuration objects: the step runs on both, and does its work once
    // both are there.
    service->OnSmartObjectsInitialized.Add(_lifetime, [this] { RunProfileStep(); });
    service->OnProfileLoaded.Add(_lifetime, [this] { RunProfileStep(); });
    // Covers the case where both events were raised before the handlers were added.
    RunProfileStep();
}

bool LiveOpsProfileInit::ProfileReady() {
    LiveOpsService* service = Service();
    return service && service->IsSmartObjectsReady && service->IsProfileReady();
}

std::optional<bool>& LiveOpsProfileInit::Known(Fact fact) {
    switch (fact) {
    case Fact::Skins: return _isAllSkinsUnlocked;
    case Fact::Stories: return _isAllStoriesUnlocked;
    case Fact::NoAds: break;
    }
    // NoAds leaves the switch and lands here, which gives the function a return on each path.
    return _isNoAdsPurchased;
}

const std::function<std::optional<bool>()>& LiveOpsProfileInit::Source(Fact fact) const {
    switch (fact) {
    case Fact::Skins: return _sources.isAllSkinsUnlocked;
    case Fact::Stories: return _sources.isAllStoriesUnlocked;
    case Fact::NoAds: break;
    }
    return _sources.isNoAdsPurchased;
}

// A source that is absent or answers none falls back to the last known value. With neither,
// nothing is written, so "cannot tell" never turns into false in the profile.
void LiveOpsProfileInit::Recompute(Fact fact) {
    std::optional<bool> value;
    if (const auto& source = Source(fact)) value = source();
    if (!value) value = Known(fact);
    if (value) Update(fact, *value);
}

void LiveOpsProfileInit::UpdateIsAllSkinsUnlocked() { Recompute(Fact::Skins); }
void LiveOpsProfileInit::UpdateIsAllStoriesUnlocked() { Recompute(Fact::Stories); }
void LiveOpsProfileInit::UpdateIsNoAdsPurchased() { Recompute(Fact::NoAds); }

void LiveOpsProfileInit::Update(Fact fact, bool value) {
    // Remembered even while the profile is not ready. The later profile step asks the source
    // first, so a value given early by a caller reaches the profile only if the source then
    // answers none.
    Known(fact) = value;
    if (ProfileReady()) Write(fact, value);
}

// Call only after ProfileReady has passed: the service and its profile are used without a check.
void LiveOpsProfileInit::Write(Fact fact, bool value) {
    Payments& payments = Service()->Profile->Payments();
    auto put = [this](bool current, bool value, auto set, const char* name) {
        // An equal value neither sets the field nor counts as a write. The stories fact compares
        // its two flags separately, so one update can add 0, 1 or 2 to _writes.
        if (current == value) return;
        set(value);
        ++_writes;
        engine::Log::Info(kTag, std::string("Profile ") + name + " = " + (value ? "True" : "False"));
    };
    switch (fact) {
    case Fact::Skins:
        put(payments.IsAllSkinsUnlocked(), value, [&](bool v) { payments.IsAllSkinsUnlocked(v); }, "IsAllSkinsUnlocked");
        break;
    case Fact::Stories:
        // The welcome pack is the unlock-all-stories purchase: both flags carry the one fact.
        put(payments.IsAllStoriesUnlocked(), value, [&](bool v) { payments.IsAllStoriesUnlocked(v); }, "IsAllStoriesUnlocked");
        put(payments.IsWelcomePackPurchased(), value, [&](bool v) { payments.IsWelcomePackPurchased(v); },
            "IsWelcomePackPurchased");
        break;
    case Fact::NoAds:
        put(payments.IsNoAdsPurchased(), value, [&](bool v) { payments.IsNoAdsPurchased(v); }, "IsNoAdsPurchased");
        break;
    }
}

void LiveOpsProfileInit::SetProgressionMode(ProgressionMode mode) {
    // Unlike the payment facts, a mode given too early is dropped and not remembered.
    if (!ProfileReady()) return;
    Service()->Profile->Activity().ProgressionMode(static_cast<int>(mode));
}

void LiveOpsProfileInit::RunProfileStep() {
    if (!ProfileReady()) return;
    UpdateIsAllSkinsUnlocked();
    UpdateIsAllStoriesUnlocked();
    UpdateIsNoAdsPurchased();
    Activity& activity = Service()->Profile->Activity();
    auto& prefs = engine::Prefs::Current();
    // Without a stored counter the profile keeps its own value instead of being reset to the
    // default of GetInt.
    if (prefs.HasKey(GameConstants::StoryBought)) activity.StoryBought(prefs.GetInt(GameConstants::StoryBought));
    if (prefs.HasKey(GameConstants::DailyChallengeBought))
        activity.DailyChallengeBought(prefs.GetInt(GameConstants::DailyChallengeBought));
    // Objects missing from the configuration leave their fields alone until the next ready event.
    if (const auto& experiments = DataEditor::Configs::ExperimentConfigs) {
        // The configured mode goes in first so that a settled mode, when the source answers one,
        // overrides it.
        activity.ProgressionMode(experiments->ProgressionType);
        if (_sources.settleProgressionMode)
            if (auto mode = _sources.settleProgressionMode()) activity.ProgressionMode(static_cast<int>(*mode));
        activity.RedesignGroup(experiments->RedesignGroup);
        activity.NoAdsExperiment(experiments->NoAdsExperiment);
    }
    if (const auto& general = DataEditor::Economy::General) activity.NewEconomy(general->NewEconomySegment);
    if (NoAdsService* noAds = LiveOpsSystem::FindIfInitialized<NoAdsService>()) {
        if (noAds->isInitialized) {
            MigrateNoAds();
        } else if (!_migrationWaits) {
            // The step can run again before the no-ads service is initialised; the flag keeps each
            // run from adding another handler.
            _migrationWaits = true;
            noAds->OnInitialized.Add(_lifetime, [this] {
                _migrationWaits = false;
                MigrateNoAds();
            });
        }
    }
    if (auto level = _sources.levelNumber ? _sources.levelNumber() : std::nullopt)
        if (auto* system = sdk::liveops::ConfigService::Instance().System()) system->SetLevel(*level);
    RecordFirstLogin();
}

void LiveOpsProfileInit::MigrateNoAds() {
    auto& prefs = engine::Prefs::Current();
    const auto expireKey = GameConstants::NoAdsExpireTime;
    const auto doneKey = GameConstants::NoAdsMigrate;
    if (!prefs.HasKey(expireKey)) {
        // With no legacy period the migration is closed at once, so an expiry key that appears
        // later is not moved.
        prefs.SetInt(doneKey, 1);
        return;
    }
    if (prefs.GetInt(doneKey) == 1) return;
    // Marked done before the grant, and saved: a crash must not grant the period a second time.
    prefs.SetInt(doneKey, 1);
    prefs.Save();
    bool parsed = false;
    // An unreadable or out-of-range expiry becomes 0, which leaves a negative remainder and grants
    // nothing.
    const int64_t expiry = StoredUnixSeconds(expireKey, parsed).value_or(0);
    // Only the unused part moves: an expiry of 1,000,600 at a time of 1,000,000 leaves 600 s. An
    // expired period leaves zero or less and stops at the next check.
    const int64_t remaining = expiry - LiveOpsClock::UnixNow();
    if (remaining < 1) return;
    NoAdsService* noAds = LiveOpsSystem::FindIfInitialized<NoAdsService>();
    if (!noAds) return;
    engine::Log::Info(kTag, "The legacy temporary no-ads moves into the live-ops one: " + std::to_string(remaining) + " s");
    noAds->IncreaseNoAdsDuration(engine::TimeSpan::FromSeconds(static_cast<double>(remaining)));
}

void LiveOpsProfileInit::RecordFirstLogin() {
    auto* system = sdk::liveops::ConfigService::Instance().System();
    if (!system || !system->IsNewUser()) return;
    auto& prefs = engine::Prefs::Current();
    const auto key = GameConstants::FirstLoginTime;
    // Written once: a later run would move the first-hours gate of the interstitials.
    if (prefs.HasKey(key)) {
        bool parsed = false;
        // A valid stored time is final. One that is no number or lies outside the calendar is
        // replaced below; the helper has already logged the latter.
        if (StoredUnixSeconds(key, parsed)) return;
        if (!parsed) engine::Log::Error(kTag, "The stored " + std::string(key) + " is no number; it is written again");
    }
    const int64_t now = Clock::Now().ToUniversalTime().ToUnixSeconds();
    // Stored as decimal text in UTC seconds, the form StoredUnixSeconds reads back.
    prefs.SetString(key, std::to_string(now));
    prefs.Save();
}

}  // namespace kinloom
