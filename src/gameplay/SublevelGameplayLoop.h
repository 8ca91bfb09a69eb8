#pragma once
#include <functional>
#include <string>

#include "game/GameplayMode.h"
#include "gameplay/BaseGameplayLoop.h"

namespace engine {
class Camera;
}

namespace kinloom {

class BaseLevel;
class BaseLevelArranger;
class BaseReviveView;
class CameraXYPanner;
class GameplayDrawerDockView;
class Level;
struct PlacedMove;
class PersonDragger;
class PersonDrawer;
class PersonSlot;
class SkinPanel;
class Sublevel;

// The loop of a family-tree level played sublevel by sublevel (a main level and its modes, a challenge): a
// drop judged and placed, the sublevel transition, the loss that offers a revive, the revive, the win's walk
// over the whole tree, the camera moves. A mode's loop adds its own steps through the hooks below.
class SublevelGameplayLoop : public BaseGameplayLoop {
public:
    engine::Ref<BaseLevelArranger> _levelArranger;
    engine::Ref<CameraXYPanner> _cameraPanner;
    engine::Ref<PersonDragger> _personDragger;
    float _transitionPrepDuration = 0.5f;
    float _transitionMoveDuration = 0.8f;
    float _transitionShowDuration = 0.5f;
    float _finishPersonInterval = 0.08f;
    float _winPrepDuration = 0.5f;
    float _winMoveDuration = 0.8f;
    float _winDelayDuration = 1.2f;
    engine::Ref<GameplayDrawerDockView> _drawerDockView;
    engine::Ref<BaseReviveView> _reviveView;
    float _reviveDelay = 1;
    float _revivePrepareDuration = 0.5f;
    float _reviveReshowDuration = 0.4f;
    engine::Ref<OneShotAudioPlayer> _finishOneShotPlayer, _wooshOneShotPlayer, _shortFailOneShotPlayer;

    virtual void OnPersonDraggerPut(PersonDrawer& personDrawer, Person& person, PersonSlot& personSlot);
    // A power-up's card put on its slot (the level takes it unjudged), then its placement's sequence, whose
    // last step advances the level when the sublevel is done.
    engine::tween::Sequence FinalizePutPerson(Person& person, PersonSlot& personSlot);
    // The end of a right put's sequence: the next sublevel or the win when the sublevel is done.
    virtual void OnPutCompleted();
    virtual void OnLevelSublevelChanged(Level& level, Sublevel& prevSublevel, Sublevel& currSublevel);
    // A slot filled by a power-up or the developer cheat.
    virtual void AnimateFillSlot(PersonSlot& slot);
    // The frame and panel skins in use on the level, the panel also on the clue list.
    void ApplyLevelSkins(Level& level);

    // At the scene's start and at every retry, before the level is built: the revives and the boosters by
    // advertisement come back together.
    void InitReviveState();
    // The revive view gets the revive service's button state and refresh time.
    virtual void SetReviveState();
    // The revive view's buttons: coins, a video, and declined (the revive view goes, then the fail result).
    virtual void OnReviveAction() = 0;
    virtual void OnReviveAds() = 0;
    void OnReviveCancel(bool useEnergy);
    virtual engine::tween::Sequence AnimateFailResult() = 0;
    void OnGameManagerHardCurrencyChanged(int balance) override;

protected:
    // The level this loop plays.
    virtual Level* LoopLevel() const = 0;

    // A drop, just before the level judges it.
    virtual void OnDropJudging() {}
    // What a wrong drop costs, after the shared feedback and before the failure haptic: a life, then
    // OnWrongPut.
    virtual void ChargeWrongPut(Level& level, Person& person);
    // A wrong drop's own effect once its life is gone.
    virtual void OnWrongPut(Level& level, Person& person) {}
    // The refused card shakes with its slot and flies home.
    void AnimateWrongPut(Person& person, PersonSlot& slot);
    // How a move the level took looks, and what the loop shows of it.
    engine::tween::Sequence AnimatePlaced(Level& level, Person& person, PersonSlot& slot, const PlacedMove& placed);
    // A right put (a drop, Solve or Eraser), once its sequence is set up and before the level hears of it;
    // `completedClues` is how many clues it completed.
    virtual void OnPutFinalizing(PersonSlot&, int completedClues) {}
    // The card has its slot, before its placement animates.
    virtual void OnPersonPlaced(Person&) {}
    // A right put's sequence is set up: what the loop shows of the level's progress.
    virtual void OnPutProgress(Level&) {}

    // The sublevel transition's own steps: first, before the camera is checked; then the first steps of its
    // sequence; at its end, once the level is ready again; right after it is queued.
    virtual void OnSublevelTransitionBegin() {}
    virtual void AppendSublevelTransitionStart(engine::tween::Sequence&, Level&, Sublevel& prev) {}
    virtual void OnSublevelTransitionEnd() {}
    virtual void OnSublevelTransitionQueued(Level&, Sublevel& prev) {}

    // Out of lives or time: the active sublevel fails, the board hides and the revive view shows.
    void AnimateLoss(Level& level);
    // The revive is taken: the revive view's action shows `shownValue` and the board comes back.
    engine::tween::Sequence AnimateRevived(Level& level, int shownValue);
    // The coins revive: the shop when the balance does not reach, else `revive`, then the coins are paid.
    void ReviveForCoins(const std::function<void()>& revive);
    static void ApplyReviveState(BaseReviveView& view);
    virtual void ReportDeclineRevive() {}
    // The revive view's four buttons.
    void WireReviveView();

    // The won level: the board hides, the camera takes in the whole tree, the persons celebrate, then
    // `showResult`. The top views scale out with the board's hiding when `topViewsFirst`, else just before
    // the result.
    engine::tween::Sequence AnimateWinSequence(Level& level, bool topViewsFirst, std::function<void()> showResult);
    // The loop's own first step of the win; false when it has none and the clue list's hiding comes first.
    virtual bool AppendWinStart(engine::tween::Sequence&, Level&) { return false; }

    // What a panel skin also dresses besides the level and the clue list.
    virtual void ApplyPanelSkinExtras(const SkinPanel&) {}
    // The banner of `mode` at `placement` when allowed; the clue list and the safe area follow it.
    bool ShowBannerOverHints(int levelNumber, GameplayMode mode, const std::string& placement);

    engine::Camera* MainCamera() const;
    engine::tween::Tween MoveCamera(engine::Vec3 target, float orthoSize, float duration);
};

}  // namespace kinloom
