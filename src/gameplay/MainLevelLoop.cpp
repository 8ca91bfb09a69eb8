/*
 * Runs the end of a main level on top of whichever loop it derives from. The win view's pre-button
 * moment goes into the win flow, which comes back by one of three callbacks: done animates the win
 * button in, while challenge and story leave for another scene. The button, challenge and story
 * exits pass through TakeWin first and call ProgressLevel before they leave, so a single win moves
 * the progress on once.
 */
#include "gameplay/MainLevelLoop.h"

#include "foundation/ui/BaseHapticManager.h"
#include "game/GameManager.h"
#include "game/GameShopManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/BaseGameplayLoop.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "gameplay/QuitLevelPopup.h"
#include "gameplay/SublevelGameplayLoop.h"
#include "gameplay/WinResultView.h"

namespace kinloom {

// Null when there is no progress manager, so callers check the result before reading from it.
template <class Loop>
ProgressLevelData* MainLevelLoop<Loop>::GetPlayProgressLevelData() {
    GameProgressManager* progress = GameplayLoopSteps::Progress();
    return progress ? progress->GetProgressLevelData(_levelNumber) : nullptr;
}

template <class Loop>
void MainLevelLoop<Loop>::WireWinFlowAndSettings() {
    if (auto* flow = _winFlowHandler.Get()) {
        // The three ends are wired before Initialize, so anything it raises already has a
        // listener.
        flow->DoneCallback.Add(*this, [this] { OnWinFlowHandleDone(); });
        flow->RequestChallengeCallback.Add(*this, [this](int n) { OnWinFlowRequestChallenge(n); });
        flow->RequestStoryCallback.Add(*this, [this](const StoryLevel& story) { OnWinFlowRequestStory(story); });
        flow->Initialize();
    }
    if (GameManager* gm = GameManager::Current()) {
        gm->SoundFlagChangedCallback.Add(*this, [this](bool on) { this->OnGameManagerSoundFlagChanged(on); });
        // The callback above reports changes, so the flag as it stands is applied once by hand;
        // otherwise a setting made earlier would not reach this loop.
        this->OnGameManagerSoundFlagChanged(gm->SoundFlag());
        if (auto* shop = gm->ShopManager()) shop->IsNoAdsChangedCallback.Add(*this, [this](bool on) { OnGameManagerNoAdsChanged(on); });
    }
    if (auto* util = this->_gameplayUtil.Get()) {
        util->HandleStart();
        if (auto* quit = util->GetQuitLevelPopup()) quit->ConfirmCallback.Add(*this, [this] { QuitLevel(); });
    }
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinPreButtonShow() {
    // With no flow handler the done path runs directly, so the win button still appears.
    if (auto* flow = _winFlowHandler.Get()) flow->HandleWinFlow(_levelNumber);
    else OnWinFlowHandleDone();
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinFlowHandleDone() {
    AnimateWinButton();
}

template <class Loop>
engine::tween::Tween MainLevelLoop<Loop>::AnimateWinButton() {
    return GameplayLoopSteps::AnimateWinButton(*this, _winResultView, this->_resultDelayShowButton);
}

template <class Loop>
bool MainLevelLoop<Loop>::TakeWin() {
    return this->TakeWinOnce(_winResultView.Get());
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinButton() {
    if (!TakeWin()) return;
    ProgressLevel(1);
    GoToMainMenuHome();
    if (auto* h = GameplayLoopSteps::Haptics()) h->HapticLight();
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinFlowRequestChallenge(int challengeLevelNumber) {
    // A second request, or a tap on the win button after this one, finds the win taken and returns
    // before ProgressLevel.
    if (!TakeWin()) return;
    ProgressLevel(1);
    // Set before the scene change is asked for, so code that reads the flag during that call
    // already sees the loop as leaving.
    this->_leaving = true;
    if (auto* util = this->_gameplayUtil.Get()) util->PlayChallengeLevel(challengeLevelNumber);
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinFlowRequestStory(const StoryLevel& storyLevel) {
    if (!TakeWin()) return;
    ProgressLevel(1);
    this->_leaving = true;
    GameplayLoopSteps::GoToStory(storyLevel);
}

template <class Loop>
void MainLevelLoop<Loop>::OnWinDouble() {
    // The reward comes later, when this loop may be gone, so the callback holds a Ref and skips
    // DoDouble if it no longer resolves.
    GameplayLoopSteps::ShowDoubleRewardVideo([self = engine::Ref<MainLevelLoop>(this)] {
        if (auto* m = self.Get()) m->DoDouble();
    });
}

template <class Loop>
void MainLevelLoop<Loop>::OnFailPreButtonShow() {
    GameplayLoopSteps::ShowFailButtons(*this, this->_failResultView, _levelNumber, this->_resultDelayShowButton);
}

template <class Loop>
void MainLevelLoop<Loop>::OnHomeButton() {
    // On true the quit is left to the quit popup, whose ConfirmCallback is wired to QuitLevel
    // above.
    if (!GameplayLoopSteps::AskBeforeQuit(this->_gameplayUtil.Get())) QuitLevel();
}

template <class Loop>
void MainLevelLoop<Loop>::QuitLevel() {
    this->QuitMainLevel(_levelNumber, LevelType());
}

template <class Loop>
void MainLevelLoop<Loop>::GoToMainMenuHome() {
    this->LeaveToMainMenuHome();
}

template <class Loop>
void MainLevelLoop<Loop>::GoToNextLevel() {
    this->LeaveToLevelScene(_levelNumber);
}

// The member bodies are here and not in the header, so a new kind of `Loop` needs its own line or
// its users fail to link.
template class MainLevelLoop<BaseGameplayLoop>;
template class MainLevelLoop<SublevelGameplayLoop>;

}  // namespace kinloom
