/*
 * Moves the challenge's views out of place, then builds the sequence that brings them back.
 * ConfigureInitialView shrinks, lowers or lifts them and clears the executed flag; AnimateEntrance
 * undoes the same distances with relative tweens, so the two have to run as a pair. The flag is
 * set once the sequence is built, and a further call gets an empty sequence until the view is
 * configured again. Views that are not set are passed over.
 */
#include "gameplay/modes/ChallengeGameplayEntrancer.h"

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeLevel.h"
#include "game/CurrencyView.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/HintView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/CountdownBar.h"
#include "gameplay/modes/EntranceSteps.h"
#include "level/camera/BaseLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;
using EntranceSteps::TransformOf;

namespace {
constexpr const char* kTag = "ChallengeEntrance";

void MoveY(engine::Transform* t, float dy) {
    if (auto* rect = t ? t->AsRect() : nullptr) rect->SetAnchoredPosition(rect->GetAnchoredPosition() + engine::Vec2{0, dy});
}

void ShowTimer(const engine::Ref<CountdownTimer>& timer, bool on) {
    if (auto* t = timer.Get()) t->GetSceneObject().SetActive(on);
}
}  // namespace

void ChallengeGameplayEntrancer::ConfigureInitialView() {
    _isExecuted = false;
    // The starting time below exists on the challenge level only. With another level nothing has
    // been moved yet when this returns.
    auto* level = dynamic_cast<ChallengeLevel*>(CurrentLevel());
    if (!level) {
        engine::Log::Error(kTag, "The challenge entrance needs a challenge level");
        return;
    }
    FrameWholeLevel();
    if (auto* t = TransformOf(_homeButton)) t->SetLocalScale(0);
    if (auto* t = TransformOf(_hardCurrencyView)) t->SetLocalScale(0);
    // Added to the current position: 430 down here is met by 430 up in AnimateEntrance. A second
    // call without an entrance between them would add up to 860.
    MoveY(TransformOf(_hintView), -_hintDownDistance);
    if (auto* dock = _drawerDockView.Get()) dock->ImmediateHide();
    MoveY(TransformOf(_countdownBar), _barUpDistance);
    // Both timers get the same time, so the figure does not jump when the real one takes over from
    // the copy.
    for (auto* timer : {&_dummyTimer, &_realTimer}) {
        ShowTimer(*timer, false);
        if (auto* t = timer->Get()) t->SetTime(level->_star1MaxDuration);
    }
}

tw::Sequence ChallengeGameplayEntrancer::AnimateEntrance() {
    auto sequence = tw::MakeSequence(*this);
    const auto entry = EntryOf();
    if (!entry) return sequence;
    Level& level = entry->level;
    Sublevel& first = entry->first;
    const LevelCamSetting cam = entry->arranger.GetLevelCamSetting(level, first);
    PersonDrawer* drawer = first.GetPersonDrawer().Get();
    HintView* hints = _hintView.Get();
    if (hints) hints->ResetView(first.Hints(), first.SublevelNumber(), level.SublevelCount());
    if (auto* dock = _drawerDockView.Get()) dock->RepositionDock(cam.OrthoSize);
    // Docked where the camera ends: the level laid it out before the banner had its say.
    if (drawer) entry->arranger.ArrangePersonDrawer(*drawer, cam);
    const SublevelItemList others = level.GetExcludeSublevelItems(level.GetToBeActiveSublevelItems(first));
    // Only the animation is limited to one run; the clues, dock and tray above are set up again on
    // each call.
    if (_isExecuted) return sequence;

    engine::Transform* dummy = TransformOf(_dummyTimer);
    const auto start = EntranceSteps::AppendIntroHide(*this, sequence, _introPopup.Get(), _dummyTimer, _hideDuration);
    // Appended, so it waits for the intro card to hide. The tweens joined below start together
    // with this camera move.
    sequence.Append(
        EntranceSteps::MoveCamera(*this, entry->camera, EntranceSteps::AtCameraDepth(entry->camera, cam.Position), cam.OrthoSize, _transitionDuration));
    EntranceSteps::JoinInactive(sequence, others, _transitionDuration);
    if (auto* t = TransformOf(_homeButton)) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (auto* t = TransformOf(_hardCurrencyView)) sequence.Join(tw::Scale(*t, 1, _transitionDuration));
    if (dummy) sequence.Join(EntranceSteps::FlyTimer(*this, dummy, start.position, start.scale, TransformOf(_realTimer), _transitionDuration));
    if (auto* rect = hints ? hints->GetSceneObject().GetRectTransform() : nullptr) {
        // Relative, so the clues end where they stood before ConfigureInitialView whatever that
        // place was.
        sequence.Join(tw::AnchorPosY(*rect, _hintDownDistance, _transitionDuration).SetRelative());
        sequence.Join(hints->AnimateShow(_transitionDuration));
    }
    if (auto* rect = _countdownBar ? _countdownBar->GetSceneObject().GetRectTransform() : nullptr)
        sequence.Join(tw::AnchorPosY(*rect, -_barUpDistance, _transitionDuration).SetRelative());
    // Comes after the whole transition, when the copy has reached the header and can give way to
    // the real timer.
    sequence.AppendCallback(*this, [this] {
        ShowTimer(_dummyTimer, false);
        ShowTimer(_realTimer, true);
    });
    // Without a tray an interval of the same length holds the step, so the joins below still start
    // after the timer swap.
    if (drawer) sequence.Append(drawer->AnimateShow(_personShowDuration));
    else sequence.AppendInterval(_personShowDuration);
    if (auto* dock = _drawerDockView.Get()) sequence.Join(dock->AnimateShow(_personShowDuration));
    sequence.Join(level.AnimateActivateSublevelItems(EntranceSteps::DrawerItems(drawer), _personShowDuration));
    // Marks the sequence as built, not as played to its end.
    _isExecuted = true;
    return sequence;
}

}  // namespace kinloom
