/*
 * Runs a loop that can be lost by clock or by hearts, and keeps one revive offer for each. Both
 * offer views are wired once, then a loss picks one of them by the hearts left and stores it as
 * the current revive view before the shared loss steps run. The button handlers store their own
 * view again and pass control to the shared revive methods. ApplyRevive then reads that stored
 * choice to decide between seconds and hearts, so the choice has to be made before any shared step
 * is called.
 */
#include "gameplay/modes/GameplayLifeTimeManager.h"

#include <string>

#include "engine/SceneObject.h"
#include "game/GameManager.h"
#include "game/energy/GameEnergyManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/LifeView.h"
#include "gameplay/ReviveService.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "platform/LiveOpsRemoteConfig.h"

namespace kinloom {

// Works on whole seconds: a count of 0 gives out_of_time, a count of 1 or more gives out_of_lives.
const char* GameplayLifeTimeManager::FailReasonFor(float timeLeft) {
    return Countdowner::GetIntTimeLeft(timeLeft) < 1 ? "out_of_time" : "out_of_lives";
}

// Without a clock the time counts as 0, so the reason is out_of_time.
const char* GameplayLifeTimeManager::FailReason() const {
    const Countdowner* clock = _countdowner.Get();
    return FailReasonFor(clock ? clock->TimeLeft() : 0);
}

// The first test keeps two null references from comparing equal when no offer has been set.
bool GameplayLifeTimeManager::IsTimeReviveOffered() const { return _reviveView && _reviveView.Get() == _reviveTimeView.Get(); }

// --- Wiring ---------------------------------------------------------------------------------------------------

void GameplayLifeTimeManager::WireLoopViews() {
    TimedGameplayManager::WireLoopViews();
    if (auto* view = _reviveTimeView.Get()) WireReviveView(*view, true);
    if (auto* view = _reviveLifeView.Get()) WireReviveView(*view, false);
}

// One wiring serves both views; the flag is captured by value and decides, at the press, which
// pair of handlers runs.
void GameplayLifeTimeManager::WireReviveView(BaseReviveView& view, bool time) {
    view.GetSceneObject().SetActive(true);
    view.ActionCallback.Add(*this, [this, time] {
        GameplayLoopSteps::Feedback();
        if (time) OnReviveTimeAction();
        else OnReviveLifeAction();
    });
    view.AdsCallback.Add(*this, [this, time] {
        GameplayLoopSteps::Feedback();
        if (time) OnReviveTimeAds();
        else OnReviveLifeAds();
    });
    // The two cancel buttons differ only in the flag they pass on, so the loop registers one
    // handler on each.
    for (const bool useEnergy : {false, true})
        (useEnergy ? view.CancelEnergyCallback : view.CancelCallback).Add(*this, [this, time, useEnergy] {
            GameplayLoopSteps::Feedback();
            if (time) OnReviveTimeCancel(useEnergy);
            else OnReviveLifeCancel(useEnergy);
        });
}

// The qualified call goes to GameplayManager's version, not to the timed class in between. The
// revive seconds are fetched before the time offer's description, which shows them.
void GameplayLifeTimeManager::InitBalancyRemoteConfig() {
    GameplayManager::InitBalancyRemoteConfig();
    const int seconds = TakeRemoteReviveSeconds();
    GameManager* gm = GameManager::Current();
    const bool useEnergy = gm && gm->EnergyManager() && gm->EnergyManager()->IsUseEnergySystem();
    // Both offers show the price their coin button charges.
    const int cost = ReviveService::GetReviveCost();
    for (auto* view : {_reviveTimeView.Get(), _reviveLifeView.Get()})
        if (view) {
            view->SetActionButtonCost(cost);
            view->SetIsCancelUseEnergy(useEnergy);
        }
    if (auto* view = _reviveTimeView.Get()) view->SetDescriptionText(seconds);
    if (auto* view = _reviveLifeView.Get()) view->SetDescriptionText();
    _reviveLifeAddition = LiveOpsRemoteConfig::GetReviveLifeAddition(_reviveLifeAddition);
}

// Both views get the state, because which one will be offered is known only at the loss.
void GameplayLifeTimeManager::SetReviveState() {
    for (auto* view : {_reviveTimeView.Get(), _reviveLifeView.Get()})
        if (view) ApplyReviveState(*view);
}

// --- Level start ----------------------------------------------------------------------------------------------

void GameplayLifeTimeManager::OnLevelPrepared(Level& level, ProgressLevelData* entry, ProgressionMode mode) {
    TimedGameplayManager::OnLevelPrepared(level, entry, mode);
    int seconds = 0;
    // Hearts only where a wrong drop costs one.
    if (auto* lives = _lifeView.Get()) lives->GetSceneObject().SetActive(!GameplayUtil::IsRemoveTime(seconds));
    for (auto* view : {_reviveTimeView.Get(), _reviveLifeView.Get()})
        if (view) view->ImmediateHide();
}

// --- Play -----------------------------------------------------------------------------------------------------

// The remote seconds of a wrong drop, or without them a heart.
void GameplayLifeTimeManager::TakePenalty(Level& level, const Person& person) {
    if (int seconds = 0; GameplayUtil::IsRemoveTime(seconds)) {
        TakeSeconds(person, static_cast<float>(seconds));
        return;
    }
    // Comes before the heart is taken, since taking the last one ends the level.
    FloatEffectOver(_lifeMinEffect, person, _wrongFloatOffset);
    // The hearts animate the loss; at none left the level is lost.
    level.AddLife(-1);
}

// The offer is chosen before the base call, which goes on with the loss. With the clock out and 2
// hearts left the time view is offered; with 0 hearts the life view. A win leaves the stored offer
// alone.
void GameplayLifeTimeManager::OnLevelCompleted(BaseLevel& baseLevel, bool isWin) {
    if (!isWin)
        if (auto* level = dynamic_cast<Level*>(&baseLevel)) Offer(level->LifeCount() != 0 ? _reviveTimeView : _reviveLifeView);
    TimedGameplayManager::OnLevelCompleted(baseLevel, isWin);
}

// --- Revive ---------------------------------------------------------------------------------------------------

int GameplayLifeTimeManager::ApplyRevive(Level& level) {
    // Returns what was granted: the seconds added, or what AddLife returns for the hearts. The
    // heart branch passes -1 to the clock, where the time branch passes its seconds.
    if (IsTimeReviveOffered()) {
        HoldClockForNextDrop(static_cast<float>(_reviveDurationAdd));
        return _reviveDurationAdd;
    }
    const int lives = level.AddLife(_reviveLifeAddition);
    HoldClockForNextDrop(-1);
    return lives;
}

// Storing the view first matters, as ApplyRevive reads it to tell time from hearts.
void GameplayLifeTimeManager::OnReviveTimeAction() {
    Offer(_reviveTimeView);
    OnReviveAction();
}

void GameplayLifeTimeManager::OnReviveTimeAds() {
    Offer(_reviveTimeView);
    OnReviveAds();
}

void GameplayLifeTimeManager::OnReviveLifeAction() {
    Offer(_reviveLifeView);
    OnReviveAction();
}

void GameplayLifeTimeManager::OnReviveLifeAds() {
    Offer(_reviveLifeView);
    OnReviveAds();
}

// The fail view's title says what ran out: the time after the time offer, the hearts after the other.
void GameplayLifeTimeManager::OnReviveTimeCancel(bool useEnergy) {
    Offer(_reviveTimeView);
    if (auto* fail = _failResultView.Get()) fail->SetTitleShow(true);
    OnReviveCancel(useEnergy);
}

void GameplayLifeTimeManager::OnReviveLifeCancel(bool useEnergy) {
    Offer(_reviveLifeView);
    if (auto* fail = _failResultView.Get()) fail->SetTitleShow(false);
    OnReviveCancel(useEnergy);
}

}  // namespace kinloom
