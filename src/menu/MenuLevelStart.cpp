/*
 * Takes a menu's start request through its gates and, separately, into the level's scene.
 * CheckGates stops on empty energy first, then sends a free start through the connection check and
 * any other start through a rewarded advertisement. GoToLevel is a coroutine that polls the entry
 * until its load has an answer, then either changes scene or lifts the curtain. The gates never
 * call it; a caller's `play` or `onReward` callback decides what follows them.
 */
#include "menu/MenuLevelStart.h"

#include <memory>

#include "engine/Log.h"
#include "engine/task/Awaitables.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/progress/ProgressLevelData.h"
#include "menu/NoInternetPopup.h"
#include "platform/IdleAdService.h"
#include "platform/RVAdManager.h"

namespace kinloom {

engine::Task<bool> MenuLevelStart::GoToLevel(engine::TaskOwner owner, EntryOf entryOf, double bound, std::string what) {
    (void)owner;  // owns this frame: the menu's end ends the wait
    // A load that failed for an earlier start is forgotten, so this one loads again; starts waiting together
    // share one load and all hear its failure.
    if (ProgressLevelData* entry = entryOf(); entry && entry->LoadFailed()) entry->ReleaseFailedLoad();
    // Reading the entry's asset starts its load; a key the catalogue lacks can never load.
    auto answered = [entryOf] {
        ProgressLevelData* entry = entryOf();
        return !entry || entry->IsLevelEmpty() || entry->LevelAsset() != nullptr || entry->LoadFailed();
    };
    // The bound becomes a whole number of 0.1-second waits, cut downwards: 0.25 gives 2 waits. An
    // entry that already has its answer skips them all.
    const int polls = static_cast<int>(bound / 0.1);
    for (int i = 0; i < polls && !answered(); ++i) co_await engine::Delay(0.1);
    // Read afresh, because the table may have changed during the wait. Whatever ended the wait,
    // the asset alone decides between the scene and the menu.
    ProgressLevelData* entry = entryOf();
    std::shared_ptr<LevelAsset> asset = entry ? entry->LevelAsset() : nullptr;
    GameManager* gm = GameManager::Current();
    if (!asset) {
        engine::Log::Error("Menu", what + " could not be loaded; staying on the menu");
        if (gm) gm->AnimateHideAllScreenTransitions();
        co_return false;
    }
    if (gm) gm->GoToScene(asset->sceneName);
    IdleAdService::SetInLevel(true);
    co_return true;
}

void MenuLevelStart::CheckGates(bool isFree, std::function<void()> retry, std::function<void()> play, const std::string& placement,
                                std::function<void()> onReward) {
    if (!GameManager::Current() || OutOfEnergy()) return;
    if (isFree) PlayOnline(std::move(retry), std::move(play));
    else PlayRewarded(placement, std::move(onReward));
}

bool MenuLevelStart::OutOfEnergy() {
    GameManager* gm = GameManager::Current();
    GameEnergyManager* energy = gm ? gm->EnergyManager() : nullptr;
    if (!energy) return false;
    energy->RefreshValues(true);
    // With the system on, an energy of 1 passes and 0 stops the start. Nothing is spent here.
    if (!energy->IsUseEnergySystem() || energy->CurrEnergy() >= 1) return false;
    gm->ShowEnergyRefillPopup(true);
    return true;
}

void MenuLevelStart::PlayOnline(std::function<void()> retry, std::function<void()> play) {
    GameManager* gm = GameManager::Current();
    if (!gm) return;
    NoInternetPopup* offline = gm->NoInternetPopup();
    if (gm->IsNeedShowNoInternetPopup()) {
        if (offline) offline->AnimateShow(std::move(retry));
        return;
    }
    // Reached through a retry, this also hides the popup that the earlier, offline attempt left
    // open.
    if (play) play();
    if (offline) offline->AnimateHide();
}

void MenuLevelStart::PlayRewarded(const std::string& placement, std::function<void()> onReward) {
    if (GameManager* gm = GameManager::Current()) gm->ShowRewardedOrInfo(placement, std::move(onReward));
}

}  // namespace kinloom
