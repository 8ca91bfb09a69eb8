/*
 * Guides the player through building the tutorial building by moving a finger, a veil with an
 * opening and a banner as events arrive. OnRun points at the site, and opening its balloon leads
 * to BalloonHint, which chooses between the looping drag hint and the build button. Each person
 * placed makes that choice again, a finished build schedules the hint on the close button, and
 * closing the screen completes the step. The hints run in tween slots, and a ticket cancels a drag
 * hint still waiting for layout, so both must be stopped whenever the step starts or ends.
 */
#include "features/town/TownBuildTutorialStep.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/town/Building.h"
#include "features/town/BuildingDescView.h"
#include "features/town/Town.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "features/town/TownTutorialHost.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/FingerCursor.h"
#include "foundation/ui/IrisMasker.h"

namespace kinloom {

namespace tw = engine::tween;

void TownBuildTutorialStep::Initialize() {
    for (auto* finger : {_pressFinger.Get(), _dragFinger.Get()})
        if (finger) finger->ImmediateFade(0);
    if (auto* banner = _hintBanner.Get()) banner->SetAlpha(0);
    if (auto* iris = _irisMasker.Get()) iris->ImmediateHide();
}

bool TownBuildTutorialStep::IsStepCompleted() { return !IsTutorialTownLatest() || IsTutorialBuildingBuilt(); }

void TownBuildTutorialStep::PointAt(engine::Vec3 at, const engine::Ref<engine::SceneObject>& mask) {
    if (auto* finger = _pressFinger.Get()) {
        finger->GetTransform().SetPosition(at);
        finger->AnimateFade(1);
    }
    // The mask is moved into place before the iris is told to open on it.
    if (auto* shape = mask.Get()) shape->GetTransform().SetPosition(at);
    if (auto* iris = _irisMasker.Get()) iris->AnimateShow(mask);
}

void TownBuildTutorialStep::OnRun() {
    // Clears whatever an earlier run left behind, including a pending drag or close hint, before
    // the new hint is shown.
    StopDragHint();
    closeHint.Stop();
    if (auto* finger = _dragFinger.Get()) finger->ImmediateFade(0);
    HideBanner();
    SetLocked(true);
    Building* building = TutorialBuilding();
    Town* town = building ? TutorialTown() : nullptr;
    TownLot* lot = town ? town->GetTownLot(building) : nullptr;
    // A missing building, town or lot all end up as no position. The finger then stays where it
    // is, and the origin is used only if there is no finger either.
    std::optional<engine::Vec3> at = lot ? Host()->SiteToScreen(*lot) : std::nullopt;
    if (!at) {
        engine::Log::Warning("TownTutorial", "the site of " + _buildingId + " is not on screen");
        if (auto* finger = _pressFinger.Get()) at = finger->GetTransform().GetPosition();
    }
    PointAt(at.value_or(engine::Vec3{}), _siteMaskGO);
}

// More than a query: a yes for the tutorial site also hides the finger and the veil, so call it
// only when the site is really about to open.
bool TownBuildTutorialStep::CanShowLotDetail(TownLot* site) {
    Building* building = TutorialBuilding();
    if (!building) return true;
    if (building->IsBuilt() || !site) return false;
    Town* town = TutorialTown();
    if (!town || town->GetTownLot(building) != site) return false;
    if (auto* finger = _pressFinger.Get()) finger->AnimateFade(0);
    if (auto* iris = _irisMasker.Get()) iris->AnimateHide();
    return true;
}

void TownBuildTutorialStep::HandleBuildDescViewShown() {
    if (!IsTutorialBuildingBuilt()) BalloonHint();
}

void TownBuildTutorialStep::BalloonHint() {
    Building* building = TutorialBuilding();
    if (!building) return;
    if (!Host()->IsBuildingReqFulfilled(*building)) {
        // Taking a new ticket makes any earlier wait outdated, so showing the balloon twice in
        // quick succession starts one hint only.
        DragHintAfterLayout(++dragHintTicket).Forget();
        return;
    }
    if (building->IsBuilt()) return;
    auto* view = _buildingDescView.Get();
    auto* button = view ? view->ActionButton() : nullptr;
    if (!button) {
        engine::Log::Warning("TownTutorial", "no build button to point at");
        return;
    }
    PointAt(button->GetTransform().GetPosition(), _buildButtonMaskGO);
}

engine::Task<> TownBuildTutorialStep::DragHintAfterLayout(uint64_t ticket) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // The ticket has moved on if the hint was stopped or requested again in the meantime. For
    // example, a wait holding 5 is dropped when a person is placed: StopDragHint makes it 6 and
    // BalloonHint's new request 7.
    if (ticket == dragHintTicket && IsRunning()) StartDragHint();
}

void TownBuildTutorialStep::StartDragHint() {
    Building* building = TutorialBuilding();
    if (!building) return;
    const std::vector<TownPersonData>& placed = building->PersonsData();
    // The first empty slot is the target: filled, empty, empty gives 1. With no empty slot, as
    // when only the hammers fall short, it stays 0 and the hint shows the first slot.
    size_t index = 0;
    for (size_t i = 0; i < placed.size(); ++i)
        if (placed[i].IsEmpty()) {
            index = i;
            break;
        }
    dragHint.Stop();
    FadeBanner(1);

    TownPerson* person = nullptr;
    // The requirements, the placed persons and the view's slots are separate lists, so the index
    // is checked against each before it is used.
    if (index < building->PersonReqs.size())
        for (TownPerson* card : Host()->BarPersons())
            if (card && card->IsReqValid(building->PersonReqs[index])) {
                person = card;
                break;
            }
    auto* view = _buildingDescView.Get();
    TownPersonSlot* slot = view && index < view->Slots().size() ? view->Slots()[index].Get() : nullptr;
    FingerCursor* finger = _dragFinger.Get();
    if (!person || !slot || !finger) {
        // The banner alone still says what to do.
        engine::Log::Warning("TownTutorial", "no bar person fits slot " + std::to_string(index) + " of " + _buildingId + ": the hint shows no finger");
        if (finger) finger->ImmediateFade(0);
        return;
    }
    // Both ends are read once, so the loop does not follow a card or slot that moves later; that
    // is why the layout must have settled first.
    const engine::Vec3 from = person->GetTransform().GetPosition();
    const engine::Vec3 to = slot->GetTransform().GetPosition();
    finger->ImmediateFade(0);
    finger->GetTransform().SetPosition(from);

    // The tween callbacks look the finger up through this reference at each step, so they do
    // nothing once it is gone.
    engine::Ref<FingerCursor> ref(finger);
    auto alpha = [ref](float a) {
        if (auto* f = ref.Get()) f->ImmediateFade(a);
    };
    auto scale = [ref](float s) {
        if (auto* f = ref.Get()) f->GetTransform().SetLocalScale(engine::Vec3{s, s, 1});
    };
    auto move = [ref](engine::Vec3 p) {
        if (auto* f = ref.Get()) f->GetTransform().SetPosition(p);
    };
    auto s = tw::MakeSequence(*this);
    // Runs at the start of each loop. Without it the finger would fade in over the slot, where the
    // previous loop left it, instead of over the card.
    s.AppendCallback(*this, [alpha, scale, move, from, start = _fingerStartScale] {
        move(from);
        scale(start);
        alpha(0);
    });
    s.Append(tw::Value<float>(*this, 0.f, 1.f, _fingerFadeDuration, alpha).SetEase(tw::Ease::Linear));
    // Joined with the fade-in, so the longer of the two sets the length. By default one loop lasts
    // 0.4 + 0.5 + 0.4 + 0.3 = 1.6 seconds.
    s.Join(tw::Value<float>(*this, _fingerStartScale, 1.f, _fingerShrinkDuration, scale).SetEase(tw::Ease::Linear));
    s.Append(tw::Value<engine::Vec3>(*this, from, to, _fingerMoveDuration, move).SetEase(tw::Ease::Linear));
    s.AppendInterval(_fingerIdleDuration);
    s.Append(tw::Value<float>(*this, 1.f, 0.f, _fingerFadeDuration, alpha).SetEase(tw::Ease::Linear));
    s.SetLoops(-1);
    dragHint.Replace(engine::tween::Tween(s));
}

void TownBuildTutorialStep::FadeBanner(float alpha) {
    if (auto* banner = _hintBanner.Get()) bannerFade.Replace(FadeTweens::GroupAlpha(*banner, alpha, _bannerFadeDuration).SetOwner(*this));
}

void TownBuildTutorialStep::HideBanner() {
    // A fade still running would overwrite the alpha set below.
    bannerFade.Stop();
    if (auto* banner = _hintBanner.Get()) banner->SetAlpha(0);
}

void TownBuildTutorialStep::StopDragHint() {
    // Stopping the tween alone would not be enough: a DragHintAfterLayout still waiting would
    // start a new one.
    ++dragHintTicket;
    dragHint.Stop();
}

void TownBuildTutorialStep::HandleAddPersonToBuilding(TownPerson*, Building*) {
    Building* building = TutorialBuilding();
    if (!building || building->IsBuilt()) return;
    StopDragHint();
    if (auto* finger = _dragFinger.Get()) finger->AnimateFade(0);
    // While requirements remain open the banner stays up, and BalloonHint goes on to the next
    // empty slot.
    if (Host()->IsBuildingReqFulfilled(*building)) FadeBanner(0);
    BalloonHint();
}

void TownBuildTutorialStep::HandleBuildInitiated(Building*) {
    if (auto* finger = _pressFinger.Get()) finger->AnimateFade(0);
    if (auto* iris = _irisMasker.Get()) iris->AnimateHide();
}

void TownBuildTutorialStep::HandleBuild(Building*) {
    if (!IsTutorialBuildingBuilt()) return;
    // The close button is unlocked only when the delay ends, together with the finger that points
    // at it.
    closeHint.Replace(tw::DelayedCall(*this, _closeHintDelay, [this] {
        if (LocksWhileRunning() && Host()) Host()->SetCloseInteractable(true);
        engine::Vec3 at{};
        if (auto* close = _closeButton.Get()) at = close->GetPosition();
        PointAt(at, _closeButtonMaskGO);
    }));
}

void TownBuildTutorialStep::OnComplete() {
    // Stopped first, or the delayed call could bring the finger and veil back after the step has
    // ended.
    closeHint.Stop();
    StopDragHint();
    if (auto* finger = _pressFinger.Get()) finger->AnimateFade(0);
    if (auto* finger = _dragFinger.Get()) finger->AnimateFade(0);
    HideBanner();
    if (auto* iris = _irisMasker.Get()) iris->AnimateHide();
    SetLocked(false);
}

}  // namespace kinloom
