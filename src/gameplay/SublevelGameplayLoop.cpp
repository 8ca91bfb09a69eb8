/*
 * Runs the parts of a level made of sublevels: judging drops, moving on to the next sublevel, loss
 * and revive, and the win. A drop goes to Level::ApplyMove, which decides it; the code here then
 * only animates the result and calls the hooks around it. When a placed person's animation ends
 * and the sublevel is complete, the level proceeds, and OnLevelSublevelChanged queues the camera
 * move and the swap of hints and tray. Most steps are tween sequences that run later, so they look
 * up views and levels again when they fire. Nearly every view is optional and is skipped when
 * absent.
 */
#include "gameplay/SublevelGameplayLoop.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/CurrencyView.h"
#include "game/EconomyDataService.h"
#include "game/GameConstants.h"
#include "game/GameCurrencyManager.h"
#include "game/GameItem.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/BoosterService.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplayLoopSteps.h"
#include "gameplay/GameplayUtil.h"
#include "gameplay/HintView.h"
#include "gameplay/ReviveService.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/drag/MoveSteps.h"
#include "level/drag/PersonDragger.h"
#include "level/model/HintData.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "platform/GameplayAdGates.h"
#include "platform/SafeAreaService.h"

namespace kinloom {

namespace {
namespace tw = engine::tween;
using GameplayLoopSteps::Feedback;
using GameplayLoopSteps::Haptics;

constexpr const char* kPlacementRevive = "revive";

// Null while there is no game manager, so callers test the result before using it.
GameCurrencyManager* Currency() {
    GameManager* gm = GameManager::Current();
    return gm ? gm->CurrencyManager() : nullptr;
}
}  // namespace

// The panner's camera comes first; the global main camera is used when there is no panner or it
// has none.
engine::Camera* SublevelGameplayLoop::MainCamera() const {
    engine::Camera* camera = _cameraPanner ? _cameraPanner->MainCamera() : nullptr;
    return camera ? camera : engine::Camera::Main();
}

// Position and zoom run side by side over the same duration. Without a camera the sequence is
// empty, which callers can still append.
tw::Tween SublevelGameplayLoop::MoveCamera(engine::Vec3 target, float orthoSize, float duration) {
    auto sequence = tw::MakeSequence(*this);
    engine::Camera* camera = MainCamera();
    if (!camera) return sequence;
    // The zoom tween holds a reference instead of the pointer, so it does nothing once the camera
    // has been destroyed.
    engine::Ref<engine::Camera> ref(camera);
    sequence.Append(tw::Move(camera->GetSceneObject().GetTransform(), target, duration));
    sequence.Join(tw::To<float>(
        *this, [ref] { return ref ? ref->GetOrthographicSize() : 0.f; },
        [ref](float s) {
            if (auto* c = ref.Get()) c->SetOrthographicSize(s);
        },
        orthoSize, duration));
    return sequence;
}

void SublevelGameplayLoop::OnGameManagerHardCurrencyChanged(int balance) {
    BaseGameplayLoop::OnGameManagerHardCurrencyChanged(balance);
    // Keeps the revive offer's balance current while it is open, for instance after coins are
    // bought in the shop.
    if (auto* revive = _reviveView.Get()) revive->SetCoinBalance(balance);
}

// --- Drops ----------------------------------------------------------------------------------------------------

void SublevelGameplayLoop::OnPersonDraggerPut(PersonDrawer&, Person& person, PersonSlot& slot) {
    Level* level = LoopLevel();
    if (!level) return;
    OnDropJudging();
    if (auto placed = level->ApplyMove({person, slot})) {
        AnimatePlaced(*level, person, slot, *placed);
        if (auto* h = Haptics()) h->HapticMedium();
        return;
    }
    AnimateWrongPut(person, slot);
    PlaySound(_wrongOneShotPlayer);
    ChargeWrongPut(*level, person);
    if (auto* h = Haptics()) h->HapticFailure();
}

void SublevelGameplayLoop::ChargeWrongPut(Level& level, Person& person) {
    // The life goes in every mode, whether or not its loop watches lives.
    level.AddLife(-1);
    OnWrongPut(level, person);
}

void SublevelGameplayLoop::AnimateWrongPut(Person& person, PersonSlot& slot) {
    auto sequence = tw::MakeSequence(*this);
    PersonDragger* dragger = _personDragger.Get();
    // The dragger's own return tween is handed to the refusal steps; without a dragger they get an
    // empty one.
    MoveSteps::AppendRefused(sequence, person, slot, dragger ? dragger->AnimateReturnCurrPerson() : tw::Tween{});
}

// The path for a person placed by AnimateFillSlot instead of dragged. A refused move costs no life
// and plays no failure feedback here; it just gives an empty sequence.
tw::Sequence SublevelGameplayLoop::FinalizePutPerson(Person& person, PersonSlot& slot) {
    Level* level = LoopLevel();
    auto placed = level ? level->ApplyMove({person, slot, false}) : std::nullopt;
    if (!placed) return tw::MakeSequence(*this);
    return AnimatePlaced(*level, person, slot, *placed);
}

// Expects a move that ApplyMove has already accepted, so the board's state is ahead of what the
// player sees. The progress hooks and the sound run at once, while the sequence is being built;
// only OnPutCompleted waits for the animation.
tw::Sequence SublevelGameplayLoop::AnimatePlaced(Level& level, Person& person, PersonSlot& slot, const PlacedMove& placed) {
    auto sequence = tw::MakeSequence(*this);
    Sublevel* active = level.ActiveSublevel().Get();
    PersonDrawer* drawer = active ? active->GetPersonDrawer().Get() : nullptr;
    if (!drawer) return sequence;
    OnPersonPlaced(person);
    if (placed.reward && placed.reward->EventCurrency() > 0)
        if (auto* util = _gameplayUtil.Get(); util && _effectParentTransform)
            util->AnimateEventCurrencyFloatingEffect(*_effectParentTransform, ViewportPosOf(person));
    MoveSteps::AppendTaken(sequence, person, slot, *drawer);
    // Hides the hints this move completed alongside the step before it, so the completion callback
    // below follows both.
    if (auto* hintView = _hintView.Get()) sequence.Join(hintView->AnimateHideHints(placed.completedHints));
    sequence.AppendCallback(*this, [this] { OnPutCompleted(); });

    OnPutProgress(level);
    OnPutFinalizing(slot, static_cast<int>(placed.completedHints.size()));
    PlaySound(_correctOneShotPlayer);
    return sequence;
}

void SublevelGameplayLoop::OnPutCompleted() {
    Level* level = LoopLevel();
    Sublevel* active = level ? level->ActiveSublevel().Get() : nullptr;
    // Proceeding is left until the animation has ended, so the sublevel does not change under a
    // person still moving into a slot. The level is fetched afresh because it may have changed
    // meanwhile.
    if (active && active->IsCompleted()) level->ProceedLevel();
}

void SublevelGameplayLoop::AnimateFillSlot(PersonSlot& slot) {
    Level* level = LoopLevel();
    auto* util = _gameplayUtil.Get();
    if (!level || !util) return;
    // The utility hands back the person and the slot, and from there the placement shares the
    // animation, hooks and completion check of a drop.
    util->AnimateFillSlot(&slot, *level, _wooshOneShotPlayer.Get(), [this](Person& p, PersonSlot& s) { FinalizePutPerson(p, s); });
}

// --- Sublevel transition --------------------------------------------------------------------------------------

void SublevelGameplayLoop::OnLevelSublevelChanged(Level& level, Sublevel& prev, Sublevel& curr) {
    OnSublevelTransitionBegin();
    engine::Camera* camera = MainCamera();
    if (!camera || !_levelArranger) return;
    const LevelCamSetting cam = _levelArranger->GetLevelCamSetting(level, curr);
    // The camera keeps its own z, so the move pans and zooms without changing its depth.
    const engine::Vec3 target{cam.Position.x, cam.Position.y, camera->GetSceneObject().GetTransform().GetPosition().z};
    engine::Ref<Sublevel> currRef(&curr);
    engine::Ref<Level> levelRef(&level);
    engine::Ref<Sublevel> prevRef(&prev);
    GameplayLoopSteps::StageTransition steps;
    steps.prepDuration = _transitionPrepDuration;
    steps.moveDuration = _transitionMoveDuration;
    steps.showDuration = _transitionShowDuration;
    steps.finishInterval = _finishPersonInterval;
    steps.playFinish = [this] { PlaySound(_finishOneShotPlayer); };
    steps.opening = [this, levelRef, prevRef](tw::Sequence& sequence) {
        if (levelRef && prevRef) AppendSublevelTransitionStart(sequence, *levelRef, *prevRef);
    };
    // The two steps are set only when there is a hint view, and each tests it again because it may
    // be gone by the time it runs.
    if (_hintView) {
        steps.hideClues = [this](float duration) { return _hintView ? _hintView->AnimateHide(duration) : tw::Tween{}; };
        steps.showClues = [this](float duration) { return _hintView ? _hintView->AnimateShow(duration) : tw::Tween{}; };
    }
    if (_drawerDockView) {
        steps.joinHide = [this](tw::Sequence& sequence, float duration) {
            if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateHide(duration));
        };
        steps.joinShow = [this](tw::Sequence& sequence, float duration) {
            if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(duration));
        };
    }
    const float size = cam.OrthoSize;
    // Switches the hint view to the new sublevel's hints and number, and sets the dock for the new
    // zoom, as one step so that all of them match the framing the camera is heading for.
    steps.beforeMove = [this, currRef, levelRef, size, cam] {
        if (auto* hints = _hintView.Get(); hints && currRef && levelRef)
            hints->ResetView(currRef->Hints(), currRef->SublevelNumber(), levelRef->SublevelCount());
        if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(size);
        // The tray was laid out when the level was built, before the banner or the zoom limits could change
        // the stage's framing: dock it again for where the camera now goes.
        if (PersonDrawer* tray = currRef ? currRef->GetPersonDrawer().Get() : nullptr; tray && _levelArranger)
            _levelArranger->ArrangePersonDrawer(*tray, cam);
    };
    steps.cameraMove = MoveCamera(target, cam.OrthoSize, _transitionMoveDuration);
    steps.done = [this] { OnSublevelTransitionEnd(); };
    GameplayLoopSteps::AnimateStageTransition(GetLifetime(), level, prev, curr, steps);
    // Runs as soon as the transition is queued, not when it is over; OnSublevelTransitionEnd marks
    // the end.
    OnSublevelTransitionQueued(level, prev);
}

// --- Loss and revive ------------------------------------------------------------------------------------------

void SublevelGameplayLoop::AnimateLoss(Level& level) {
    Sublevel* active = level.ActiveSublevel().Get();
    PersonDrawer* drawer = active ? active->GetPersonDrawer().Get() : nullptr;
    if (active) active->HandleFail();
    auto sequence = tw::MakeSequence(*this);
    sequence.AppendInterval(_reviveDelay);
    sequence.AppendCallback(*this, [this] { PlaySound(_shortFailOneShotPlayer); });
    // Without hints an interval of the same length takes their place, so the joins below still
    // have a step to run beside.
    if (auto* hints = _hintView.Get()) sequence.Append(hints->AnimateHide(_revivePrepareDuration));
    else sequence.AppendInterval(_revivePrepareDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateHide(_revivePrepareDuration));
    if (drawer) {
        sequence.Join(drawer->AnimateHide(_revivePrepareDuration));
        for (const auto& p : drawer->DrawerPersons())
            if (auto* person = p.Get()) sequence.Join(person->AnimateToSublevelItemState(SublevelItemState::Inactive, _revivePrepareDuration));
    }
    if (auto* revive = _reviveView.Get()) {
        // Set before the view appears, so it does not open with an old balance.
        if (auto* currency = Currency()) revive->SetCoinBalance(currency->HardCurrency());
        sequence.Join(revive->AnimateShow());
    }
    // Outside the sequence, so the vibration comes at the moment of the loss and not after the
    // delay.
    if (auto* h = Haptics()) h->HapticMedium();
}

tw::Sequence SublevelGameplayLoop::AnimateRevived(Level& level, int shownValue) {
    Sublevel* active = level.ActiveSublevel().Get();
    PersonDrawer* drawer = active ? active->GetPersonDrawer().Get() : nullptr;
    auto sequence = tw::MakeSequence(*this);
    // The zero interval gives the joins below a step to attach to when there is no revive view.
    if (auto* revive = _reviveView.Get()) sequence.Append(revive->AnimateAction(shownValue));
    else sequence.AppendInterval(0);
    if (auto* hints = _hintView.Get()) sequence.Join(hints->AnimateShow(_reviveReshowDuration));
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_reviveReshowDuration));
    if (drawer) {
        sequence.Join(drawer->AnimateShow(_reviveReshowDuration));
        for (const auto& p : drawer->DrawerPersons())
            if (auto* person = p.Get()) sequence.Join(person->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, _reviveReshowDuration));
    }
    return sequence;
}

// A balance equal to the cost is enough: with a cost of 100, 100 coins revive and 99 open the
// shop. Without a currency manager nothing happens.
void SublevelGameplayLoop::ReviveForCoins(const std::function<void()>& revive) {
    GameCurrencyManager* currency = Currency();
    if (!currency) return;
    const int cost = ReviveService::GetReviveCost();
    if (currency->HardCurrency() < cost) {
        if (GameManager* gm = GameManager::Current()) gm->ShowShopPopup(true, kPlacementRevive);
        return;
    }
    // Runs before the coins are taken, so whatever it reads of the balance still includes the
    // cost.
    revive();
    currency->AddHardCurrency(-cost, true);
}

void SublevelGameplayLoop::InitReviveState() {
    // The count must be refreshed before SetReviveState, which chooses the buttons from it.
    ReviveService::TrySetRefreshReviveCap();
    BoosterService::TrySetRefreshReviveCap();
    SetReviveState();
}

void SublevelGameplayLoop::SetReviveState() {
    if (auto* revive = _reviveView.Get()) ApplyReviveState(*revive);
}

void SublevelGameplayLoop::ApplyReviveState(BaseReviveView& view) {
    int64_t refresh = 0;
    // This call also fills refresh, so it has to come before SetButtonTime; 0 tells the view that
    // no wait is running.
    view.SetButtonState(ReviveService::GetReviveState(refresh));
    view.SetButtonTime(refresh);
    if (auto* currency = Currency()) view.SetCoinBalance(currency->HardCurrency());
}

// Both ways of declining end here and differ only in the energy charged. The energy goes and the
// refusal is reported at once, while the view hides and the fail result follows after a short
// pause.
void SublevelGameplayLoop::OnReviveCancel(bool useEnergy) {
    if (useEnergy)
        if (auto* util = _gameplayUtil.Get()) util->ReduceEnergy(1);
    auto sequence = tw::MakeSequence(*this);
    if (auto* revive = _reviveView.Get()) sequence.Append(revive->AnimateHide());
    sequence.AppendInterval(0.2f);
    sequence.Append(AnimateFailResult());
    ReportDeclineRevive();
}

void SublevelGameplayLoop::WireReviveView() {
    auto* revive = _reviveView.Get();
    if (!revive) return;
    revive->GetSceneObject().SetActive(true);
    revive->ActionCallback.Add(*this, [this] {
        Feedback();
        OnReviveAction();
    });
    revive->AdsCallback.Add(*this, [this] {
        Feedback();
        OnReviveAds();
    });
    revive->CancelCallback.Add(*this, [this] {
        Feedback();
        OnReviveCancel(false);
    });
    revive->CancelEnergyCallback.Add(*this, [this] {
        Feedback();
        OnReviveCancel(true);
    });
}

// --- Win ------------------------------------------------------------------------------------------------------

tw::Sequence SublevelGameplayLoop::AnimateWinSequence(Level& level, bool topViewsFirst, std::function<void()> showResult) {
    Sublevel* active = level.ActiveSublevel().Get();
    PersonDrawer* drawer = active ? active->GetPersonDrawer().Get() : nullptr;
    engine::Camera* camera = MainCamera();
    const LevelCamSetting cam = _levelArranger ? _levelArranger->GetLevelCamSetting(level) : LevelCamSetting{};
    SublevelItemList items;
    // Slots are left out, so only the other items are activated for the final view.
    for (const auto& item : level.GetAllSublevelItems())
        if (!dynamic_cast<PersonSlot*>(item.GetComponent().Get())) items.push_back(item);

    auto sequence = tw::MakeSequence(*this);
    // A true result means a first step is already in the sequence, so hiding the hints joins it.
    // Otherwise the hints, or an interval of the same length, become the step that the joins below
    // attach to.
    const bool started = AppendWinStart(sequence, level);
    if (auto* hints = _hintView.Get()) {
        if (started) sequence.Join(hints->AnimateHide(_winPrepDuration));
        else sequence.Append(hints->AnimateHide(_winPrepDuration));
    } else if (!started) {
        sequence.AppendInterval(_winPrepDuration);
    }
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateHide(_winPrepDuration));
    if (drawer) sequence.Join(drawer->AnimateHide(_winPrepDuration));
    sequence.Join(level.AnimateActivateSublevelItems(items, _winPrepDuration));
    if (topViewsFirst) AppendHideTopViews(sequence, false);
    if (camera)
        sequence.Append(MoveCamera({cam.Position.x, cam.Position.y, camera->GetSceneObject().GetTransform().GetPosition().z}, cam.OrthoSize,
                                   _winMoveDuration));
    sequence.AppendCallback(*this, [this] { PlaySound(_finishOneShotPlayer); });
    bool firstFinish = true;
    for (size_t i = 0; i < level.Persons().size(); ++i)
        if (auto* p = level.Persons()[i].Get()) {
            // The delay grows with the index: at an interval of 0.1 s the third person starts 0.2
            // s after the camera has arrived. The first person found is appended and the rest join
            // it. A flag marks it, not index 0, because that entry may be empty; an empty entry
            // still uses up its delay.
            auto finish = p->AnimateFinish().SetDelay(_finishPersonInterval * static_cast<float>(i));
            if (firstFinish) sequence.Append(finish);
            else sequence.Join(finish);
            firstFinish = false;
        }
    sequence.AppendCallback(*this, [this] {
        if (auto* confetti = _confettiGO.Get()) confetti->SetActive(true);
        if (auto* h = Haptics()) h->HapticSuccess();
    });
    sequence.AppendInterval(_winDelayDuration);
    if (!topViewsFirst) AppendHideTopViews(sequence, true);
    if (showResult) sequence.AppendCallback(*this, std::move(showResult));
    return sequence;
}

// --- Skins and banner -----------------------------------------------------------------------------------------

void SublevelGameplayLoop::ApplyLevelSkins(Level& level) {
    GameManager* gm = GameManager::Current();
    GameSkinManager* skins = gm ? gm->SkinManager() : nullptr;
    // Frame and panel are independent: without a frame the panel is still applied, but without a
    // panel the hints and the extras keep their look.
    if (const SkinFrame* frame = skins ? skins->GetSkinFrame() : nullptr) level.ApplySkinFrame(*frame);
    const SkinPanel* panel = skins ? skins->GetSkinPanel() : nullptr;
    if (!panel) return;
    level.ApplySkinPanel(*panel);
    if (auto* hints = _hintView.Get()) hints->ApplySkin(*panel);
    ApplyPanelSkinExtras(*panel);
}

bool SublevelGameplayLoop::ShowBannerOverHints(int levelNumber, GameplayMode mode, const std::string& placement) {
    // The hints and the safe area both get this one answer, so they agree about the banner, and a
    // banner that is not shown gives its space back.
    const bool show = GameplayLoopSteps::ShowGameBannerIfAllowed(levelNumber, mode, placement);
    if (auto* hints = _hintView.Get()) hints->HandleBannerEnabled(show);
    // The strip covers the bottom of the screen: the arranger lifts the tray and the dock follows.
    SafeAreaService::RefreshSafeArea(show);
    return show;
}

}  // namespace kinloom
