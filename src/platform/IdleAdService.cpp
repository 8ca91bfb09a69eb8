/*
 * Waits for a player to go idle, then runs a quick break followed by an interstitial. Initialize
 * reads the settings, hooks the pause sources and starts IdleCheck, a loop that tests once per
 * frame and awaits RunIdleQuickBreak when the wait is over. They share lastActionTime: input,
 * pauses, resumes and a finished break move it to now, and idleness is measured from it. Dispose
 * cancels the loop's token, so the loop leaves at its next wait.
 */
#include "platform/IdleAdService.h"

#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/task/Awaitables.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "platform/AppOpenAdManager.h"
#include "platform/GameplayAdGates.h"
#include "platform/IAPManager.h"
#include "platform/IntAdManager.h"
#include "platform/QuickBreakService.h"
#include "platform/RVAdManager.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "IdleAd";
struct InLevelSlot {
    bool inLevel = false;
};
}  // namespace

bool IdleAdService::InLevel() {
    auto* slot = engine::Engine::CurrentModule<InLevelSlot>();
    return slot && slot->inLevel;
}

void IdleAdService::SetInLevel(bool inLevel) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<InLevelSlot>("IdleAd", "the in-level flag")) slot->inLevel = inLevel;
}

QuickBreakService* IdleAdService::Service() const {
    if (quickBreakService) return quickBreakService;
    GameManager* gm = GameManager::Current();
    return gm ? gm->QuickBreakService() : nullptr;
}

bool IdleAdService::NoAds() {
    GameManager* gm = GameManager::Current();
    GameShopManager* shop = gm ? gm->ShopManager() : nullptr;
    return shop && (shop->IsNoAds() || shop->IsTempNoAds());
}

bool IdleAdService::InterstitialStartCooldown() {
    GameManager* gm = GameManager::Current();
    const IntAdManager* manager = gm ? gm->IntAdManager() : nullptr;
    return manager && manager->IsStartCooldown();
}

bool IdleAdService::AnyInput() {
    const engine::Input& input = engine::Input::Current();
    return input.PointerHeld() || input.AnyKeyDown() || input.TouchCount() > 0;
}

double IdleAdService::Now() const { return engine::Time::Current().UnscaledTimeSeconds(); }

// With idle_time 30, a last action at 100 and the clock at 112 this gives 18. It can turn
// negative, for instance while the start cooldown holds back a break that is due.
double IdleAdService::TimeUntilIdle() const { return idle_time + lastActionTime - Now(); }

// The initialized flag is set only at the very end, so each early return leaves a later call free
// to try again. Dispose does not clear it.
void IdleAdService::Initialize() {
    if (_isInitialized) return;
    QuickBreakService* service = Service();
    auto record = service ? service->GetQuickBreakData() : nullptr;
    if (!record) {
        engine::Log::Info(kTag, "No quick-break record: the idle quick break stays off");
        return;
    }
    idle_time = record->IdleTime;
    idleInLevel = record->IdleInLevel;
    if (idle_time < 1) {
        engine::Log::Info(kTag, "IdleTime below 1: the idle quick break stays off");
        return;
    }
    if (NoAds()) return;
    SubscribeToPauses();
    IdleCheck(_cts.Token()).Forget();
    _isInitialized = true;
}

void IdleAdService::SubscribeToPauses() {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    // Builds the handler for one source and direction. The inner lambda accepts and drops whatever
    // arguments come, so one helper fits callback lists with different signatures.
    auto pause = [this](bool state, const char* from) { return [this, state, from](auto&&...) { SetPause(state, from).Forget(); }; };
    _pauseSubscriptions += gm->AppFocus.Add(*this, [this](bool focus) { SetPause(!focus, "OnFocus").Forget(); });
    if (IntAdManager* m = gm->IntAdManager()) {
        _pauseSubscriptions += m->GlobalStartCallback.Add(*this, pause(true, "Interstitial"));
        _pauseSubscriptions += m->GlobalEndCallback.Add(*this, pause(false, "Interstitial"));
        _pauseSubscriptions += m->GlobalShowFailCallback.Add(*this, pause(false, "Interstitial"));
    }
    if (RVAdManager* rv = gm->RVAdManager()) {
        _pauseSubscriptions += rv->GlobalStartCallback.Add(*this, pause(true, "Rewarded"));
        // Start and show both pause under one name. The paused set holds a name once, so a single
        // end or failure releases both.
        _pauseSubscriptions += rv->GlobalShowCallback.Add(*this, pause(true, "Rewarded"));
        _pauseSubscriptions += rv->GlobalEndCallback.Add(*this, pause(false, "Rewarded"));
        _pauseSubscriptions += rv->GlobalShowFailCallback.Add(*this, pause(false, "Rewarded"));
    }
    if (AppOpenAdManager* appOpen = gm->AppOpenAdManager()) {
        _pauseSubscriptions += appOpen->GlobalStartCallback.Add(*this, pause(true, "AppResume"));
        _pauseSubscriptions += appOpen->GlobalEndCallback.Add(*this, pause(false, "AppResume"));
        _pauseSubscriptions += appOpen->GlobalShowFailCallback.Add(*this, pause(false, "AppResume"));
    }
    _pauseSubscriptions += IAPManager::OnPurchaseStart().Add(*this, pause(true, "Purchase"));
    _pauseSubscriptions += IAPManager::OnPurchaseSuccess().Add(*this, pause(false, "Purchase"));
    _pauseSubscriptions += IAPManager::OnPurchaseFailure().Add(*this, pause(false, "Purchase"));
}

void IdleAdService::Dispose() {
    _pauseSubscriptions.Dispose();
    _cts.Cancel();
    _cts.Dispose();
    // A cancelled source cannot be used again, so a fresh one replaces it; the running loop still
    // holds the old token and ends.
    _cts = engine::CancelSource();
    _isChecking = false;
}

IdleAdService& IdleAdService::Current() {
    GameManager* gm = GameManager::Current();
    if (IdleAdService* owned = gm ? gm->IdleAdService() : nullptr) return *owned;
    return engine::Engine::Current().Module<IdleAdService>();
}

IdleAdService* IdleAdService::Find() {
    GameManager* gm = GameManager::Current();
    if (IdleAdService* owned = gm ? gm->IdleAdService() : nullptr) return owned;
    return engine::Engine::CurrentModule<IdleAdService>();
}

// The counter settles races within a source. Say a resume takes number 2 and waits its frame; if a
// pause takes number 3 meanwhile, the resume finds 3 instead of 2 and gives up. `from` is taken by
// value because it is read again after the wait, when a caller's string may be gone.
engine::Task<> IdleAdService::SetPause(bool state, std::string from) {
    const uint64_t request = ++_pauseRequests[from];
    if (!state) {
        co_await engine::NextFrame();
        if (_pauseRequests[from] != request) co_return;
    }
    ApplyPause(state, from);
}

void IdleAdService::ResumeNow(const std::string& from) {
    ++_pauseRequests[from];
    ApplyPause(false, from);
}

void IdleAdService::ApplyPause(bool state, const std::string& from) {
    if (state) _pausedBy.insert(from);
    else _pausedBy.erase(from);
    lastActionTime = Now();
    engine::Log::Info(kTag, std::string(state ? "Paused" : "Resumed") + " by " + from);
}

engine::Task<> IdleAdService::IdleCheck(engine::CancelToken token) {
    _isChecking = true;
    WaitForKey = true;
    // Awaitables are named first: g++ 12 mishandles temporaries inside a co_await operand.
    auto firstInput = engine::WaitUntil(&IdleAdService::AnyInput, token);
    if (co_await firstInput.SuppressCancel()) co_return;
    WaitForKey = false;
    lastActionTime = Now();
    while (!token.IsCancellationRequested()) {
        // Tested every frame because no-ads can begin while the loop runs. Dispose cancels this
        // coroutine's own token, so it returns right after.
        if (NoAds()) {
            Dispose();
            co_return;
        }
        // This test comes first and keeps moving the clock forward, so a full idle wait follows a
        // pause. A level acts like a pause unless the record allows idle breaks there.
        if (IsPaused() || (InLevel() && !idleInLevel)) {
            lastActionTime = Now();
        } else if (InterstitialStartCooldown()) {
            // Idle time adds up through the start cooldown and fires once it ends.
        } else if (AnyInput()) {
            lastActionTime = Now();
        } else if (Now() - lastActionTime > idle_time) {
            co_await RunIdleQuickBreak(token);
        }
        auto nextFrame = engine::NextFrame(token);
        if (co_await nextFrame.SuppressCancel()) co_return;
    }
}

engine::Task<> IdleAdService::RunIdleQuickBreak(engine::CancelToken token) {
    QuickBreakService* service = Service();
    if (!service) co_return;
    engine::Log::Info(kTag, "Idle quick break");
    service->ShowQuickBreak.InvokeLogged("idle quick break start", true);
    service->IncrementShown();
    co_await service->OpenQuickBreak(false);
    // The flag is shared with the callback because the ad may close after a cancelled wait has
    // ended this coroutine, when a local variable would be gone.
    auto closed = std::make_shared<bool>(false);
    TryShowInterstitial("quick_break_idle", [closed] { *closed = true; });
    std::function<bool()> isClosed = [closed] { return *closed; };
    auto adClosed = engine::WaitUntil(isClosed, token);
    const bool cancelled = co_await adClosed.SuppressCancel();
    // Reached after a cancelled wait too, so listeners that heard true also hear false.
    service->ShowQuickBreak.InvokeLogged("idle quick break end", false);
    // Without this the old time would still exceed idle_time and start another break on the next
    // frame.
    lastActionTime = Now();
    if (cancelled) engine::Log::Info(kTag, "idle quick break ended with the idle check");
}

}  // namespace kinloom
