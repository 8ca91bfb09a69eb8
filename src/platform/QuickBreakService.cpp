/*
 * Decides when a quick break may be shown, runs its window for the configured time and pays its
 * coins. The methods take their numbers from GetQuickBreakData, which lays an override over the
 * experiment record until a break has ended. The window is looked up through windowSource if set,
 * else through the game manager, and may be absent.
 */
#include "platform/QuickBreakService.h"

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/task/Awaitables.h"
#include "foundation/config/DataEditor.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/GameplayMode.h"
#include "game/progress/GameProgressManager.h"
#include "platform/GameplayAdGates.h"
#include "platform/QuickBreakWindow.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "QuickBreak";
}

QuickBreakService::QuickBreakService() {
    // A break ends with false whatever its interstitial did: the override has had its one break.
    ShowQuickBreak.Add(*this, [this](bool shown) {
        if (!shown && _override.isOverridden) _overrideSpent = true;
    });
}

// The record is kept once found; until then each call looks again, so a configuration that arrives
// late is still picked up. Null means there is none yet. Without an active override the caller
// gets the shared record itself, not a copy.
std::shared_ptr<config::QuickBreakConfig> QuickBreakService::GetQuickBreakData() {
    if (!_recordTaken && !_record) {
        if (const auto& experiments = DataEditor::Configs::ExperimentConfigs) _record = experiments->QuickBreakSettings.Get();
        _recordTaken = _record != nullptr;
    }
    if (!_record || !_override.isOverridden || _overrideSpent) return _record;
    // The override goes into a fresh copy, so the shared record keeps its own numbers for when the
    // override is spent.
    auto overridden = std::make_shared<config::QuickBreakConfig>(*_record);
    overridden->PeoplePlaced = _override.PeoplePlaced;
    overridden->CoinReward = _override.CoinReward;
    overridden->UnlockLevel = _override.UnlockLevel;
    overridden->MaxShow = _override.MaxShow;
    overridden->ShowTime = _override.ShowTime;
    overridden->IdleTime = _override.IdleTime;
    return overridden;
}

bool QuickBreakService::CanShowQuickBreak(int peoplePlaced) {
    auto record = GetQuickBreakData();
    if (!record) return false;
    // A MaxShow of -1 means no limit. With 3, counts 0 to 2 pass and the fourth break is refused;
    // with 0 none is shown.
    if (record->MaxShow != -1 && quickBreaksShown >= record->MaxShow) return false;
    if (peoplePlaced < record->PeoplePlaced) return false;
    GameManager* gm = GameManager::Instance();
    // Without a game or progress manager the level is taken as 1, so a higher UnlockLevel blocks
    // the break.
    const int level = gm && gm->ProgressManager() ? gm->ProgressManager()->LevelNumber() : 1;
    if (level < record->UnlockLevel) return false;
    return interstitialGate ? interstitialGate(level) : IsIntAdShowable(GameplayMode::Default, level);
}

QuickBreakWindow* QuickBreakService::Window() const {
    if (windowSource) return windowSource();
    GameManager* gm = GameManager::Instance();
    return gm ? gm->QuickBreakWindow() : nullptr;
}

namespace {
// Hides the window at once when the break's task ends before its own hide: the scene that showed it ended.
struct HideWhenAbandoned {
    engine::Ref<QuickBreakWindow> window;
    bool hidden = false;
    ~HideWhenAbandoned() {
        if (hidden) return;
        // An exception that leaves a destructor ends the program, so a failing hide is swallowed.
        try {
            if (QuickBreakWindow* w = window.Get()) w->ImmediateHide();
        } catch (...) {
        }
    }
};
}  // namespace

engine::Task<> QuickBreakService::OpenQuickBreak(bool reward) {
    auto record = GetQuickBreakData();
    if (!record) co_return;
    const int showMs = record->ShowTime * 1000;
    // The guard lives in the coroutine's frame, so destroying the task during the wait runs its
    // destructor and hides the window.
    HideWhenAbandoned guard{Window()};
    if (QuickBreakWindow* window = guard.window.Get()) {
        window->SetRewardAmount(reward ? record->CoinReward : 0);
        window->AnimateShow();
    }
    auto shown = engine::Delay(showMs / 1000.0);
    co_await shown;
    guard.hidden = true;
    // The window is looked up again, because the one shown before the wait may be gone by now.
    if (QuickBreakWindow* window = Window()) window->AnimateHide();
}

void QuickBreakService::HideQuickBreak() {
    if (QuickBreakWindow* window = Window()) window->AnimateHide();
}

void QuickBreakService::ForceHideQuickBreak() {
    if (QuickBreakWindow* window = Window()) window->ImmediateHide();
}

void QuickBreakService::GiveReward() {
    // The numbers are read afresh, so an override's coins are paid only before ShowQuickBreak
    // reports false; after that the record's amount applies.
    auto record = GetQuickBreakData();
    if (!record || record->CoinReward <= 0) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->ShopManager()) {
        engine::Log::Warning(kTag, "No shop manager to pay the quick break's coins");
        return;
    }
    GameItem coins;
    coins.AddHardCurrency(record->CoinReward);
    gm->ShopManager()->ProcessReward(coins, true);
}

}  // namespace kinloom
