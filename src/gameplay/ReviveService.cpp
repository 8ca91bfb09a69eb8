/*
 * Decides which revive buttons a loss offers, from the configured mode and a count of video
 * revives left. TrySetRefreshReviveCap has to run first to fill the count; GetReviveState then
 * only reads it, and DecreaseAdWatch lowers it after a video. All of them share one ReviveState,
 * and the time-cap mode also mirrors it in the prefs. A refresh time of 0 means that no wait is
 * running.
 */
#include "gameplay/ReviveService.h"

#include <charconv>
#include <string>

#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"

namespace kinloom {

namespace {

// Process-wide in the game: one per run here.
struct ReviveState {
    int adReviveCount = 0;
    int64_t adReviveRefresh = 0;
    bool initialized = false;
};

ReviveState& State() { return engine::Engine::Current().Module<ReviveState>(); }

// Without a remote record the default-constructed one applies, so callers need no check of their
// own.
config::ReviveConfig Config() {
    const auto& record = DataEditor::Configs::ReviveConfig;
    return record ? *record : config::ReviveConfig{};
}

int64_t NowEpoch() { return DateTimeExtension::ToEpoch(engine::DateTime::Now()); }

// The wait's end in epoch seconds, kept as decimal text: a pref int would end in 2038.
void Store(const ReviveState& s) {
    auto& prefs = engine::Prefs::Current();
    prefs.SetString(ReviveService::kRefreshTimeKey, std::to_string(s.adReviveRefresh));
    prefs.SetInt(ReviveService::kCapCacheKey, s.adReviveCount);
}

// The whole text must be a number: "12x" parses as 12 but stops before the end and is refused. The
// 0 returned then reads as no wait, so the stored count is not restored on its account.
int64_t LoadRefreshTime(const engine::Prefs& prefs) {
    const std::string text = prefs.GetString(ReviveService::kRefreshTimeKey);
    if (text.empty()) return prefs.GetInt(ReviveService::kRefreshTimeKey);  // older saves hold an int
    int64_t value = 0;
    const char* end = text.data() + text.size();
    if (auto [at, ec] = std::from_chars(text.data(), end, value); ec != std::errc() || at != end) {
        engine::Log::Warning("[Revive] The stored wait \"" + text + "\" is no number; no wait runs");
        return 0;
    }
    return value;
}

}  // namespace

int ReviveService::GetReviveCost() { return Config().CoinCost; }
config::ReviveSettings ReviveService::GetReviveSettings() { return Config().ReviveSettings; }
bool ReviveService::CheckCanAfford() { return Config().CheckCanAfford; }
int ReviveService::GetReviveCap() { return Config().Cap; }
int ReviveService::GetRvTimeoutHours() { return Config().AdTimeout; }
int ReviveService::AdReviveCount() { return State().adReviveCount; }

void ReviveService::TrySetRefreshReviveCap() {
    const config::ReviveConfig config = Config();
    ReviveState& s = State();
    switch (config.ReviveSettings) {
        case config::ReviveSettings::ReviveAdLevelCap:
            s.adReviveCount = config.Cap;
            return;
        case config::ReviveSettings::ReviveAdTimeCap: {
            auto& prefs = engine::Prefs::Current();
            if (prefs.HasKey(kRefreshTimeKey)) {
                s.adReviveRefresh = LoadRefreshTime(prefs);
                s.initialized = true;
            }
            if (prefs.HasKey(kCapCacheKey)) {
                s.adReviveCount = prefs.GetInt(kCapCacheKey);
                s.initialized = true;
            }
            // A wait that ends exactly now counts as over, which matches the strict comparison in
            // GetReviveState. The result is stored at once, so the next load does not find the old
            // wait again.
            if (s.adReviveRefresh != 0 && s.adReviveRefresh <= NowEpoch()) {
                s.adReviveRefresh = 0;
                s.adReviveCount = config.Cap;
                Store(s);
            }
            // With neither key in the prefs, initialized may still be false, and the session case
            // below then gives the first full count. After a load it is true and the loaded count
            // stays.
            [[fallthrough]];
        }
        case config::ReviveSettings::ReviveAdSessionCap:
            if (!s.initialized) {
                s.adReviveCount = config.Cap;
                s.initialized = true;
            }
            return;
        default:
            return;
    }
}

// The count is tested before the wait, so with none left the offer is coins alone and refreshTime
// stays 0. With two left and a wait ending in the future, the video button is shown as waiting and
// refreshTime carries the end. Modes outside the three caps offer videos without looking at the
// count.
BaseReviveView::ButtonState ReviveService::GetReviveState(int64_t& refreshTime) {
    using State_ = BaseReviveView::ButtonState;
    refreshTime = 0;
    const config::ReviveConfig config = Config();
    const ReviveState& s = State();
    auto capped = [&] { return config.CheckCanAfford ? State_::CoinsIfCanAfford : State_::CoinsAndAds; };
    switch (config.ReviveSettings) {
        case config::ReviveSettings::ReviveAdLevelCap:
        case config::ReviveSettings::ReviveAdSessionCap:
            return s.adReviveCount == 0 ? State_::Coins : capped();
        case config::ReviveSettings::ReviveAdTimeCap:
            if (s.adReviveCount == 0) return State_::Coins;
            if (s.adReviveRefresh > NowEpoch()) {
                refreshTime = s.adReviveRefresh;
                return State_::CoinsAndTimeoutAds;
            }
            return capped();
        default:
            return State_::Ads;
    }
}

void ReviveService::DecreaseAdWatch() {
    ReviveState& s = State();
    // Keeps the count from going below zero, which GetReviveState would take for videos left
    // because it compares with 0 exactly.
    if (s.adReviveCount < 1) return;
    --s.adReviveCount;
    const config::ReviveConfig config = Config();
    if (config.ReviveSettings != config::ReviveSettings::ReviveAdTimeCap) return;
    // Each video used starts the wait anew from now, even when others are left: a count of 3
    // becomes 2 and the next one is held back for AdTimeout hours.
    s.adReviveRefresh = DateTimeExtension::ToEpoch(engine::DateTime::Now() + engine::TimeSpan::FromHours(config.AdTimeout));
    Store(s);
}

}  // namespace kinloom
