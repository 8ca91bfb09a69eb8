/*
 * Runs the teaching overlay of a sublevel from hidden, through shown, to hidden again. Initialize
 * hides it, HandleReady shows it, aims the arrow and starts the looping finger, and SwitchOff ends
 * it once the tray is completed or the level is lost. The loop lives in _dragTween, which is
 * killed before the finger is restarted, faded out or hidden.
 */
#include "level/manager/TutorialSublevel.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Text.h"
#include "foundation/ui/FadeTweens.h"
#include "foundation/ui/FingerCursor.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace tw = engine::tween;

void TutorialSublevel::Initialize() {
    engine::World& world = engine::Engine::Current().GetWorld();
    if (auto* canvas = _canvas.Get())
        if (engine::SceneObject* cam = world.FindMainCameraObject()) canvas->SetWorldCamera(cam->GetComponent<engine::Camera>());
    SetTutorialGOActive(false);
    if (auto* cursor = _fingerCursor.Get()) cursor->GetSceneObject().SetActive(false);
}

void TutorialSublevel::SetTutorialGOActive(bool active) {
    for (auto& o : _tutorialGOs)
        if (auto* object = o.Get()) object->SetActive(active);
}

void TutorialSublevel::HandleReady() {
    SetTutorialGOActive(true);
    if (auto* arrow = _tutorialArrow.Get()) {
        auto* list = engine::Engine::Current().GetWorld().FindFirstObjectOfType<IClueListView>();
        // With no clue list in the world the arrow gets an empty reference, which also clears a
        // text set earlier.
        arrow->SetRefText(list ? list->FirstClueText() : engine::Ref<engine::ui::Text>{});
        arrow->HandleReady();
    }
    // StartDemonstration dereferences all three, so without a finger, card or slot only the
    // overlay and the arrow show.
    if (_fingerCursor && _fingerFromPerson && _fingerToSlot) StartDemonstration();
}

void TutorialSublevel::StartDemonstration() {
    FingerCursor& cursor = *_fingerCursor;
    _dragTween.Kill();
    cursor.GetSceneObject().SetActive(true);
    cursor.ImmediateFade(0);
    engine::Transform& hand = cursor.GetTransform();
    // The hand keeps its own depth; only x and y come from the card and the slot.
    const float z = hand.GetPosition().z;
    const engine::Vec3 card = _fingerFromPerson->GetTransform().GetPosition();
    const engine::Vec3 slot = _fingerToSlot->GetTransform().GetPosition();
    const engine::Vec3 from{card.x, card.y, z}, to{slot.x, slot.y, z};
    hand.SetPosition(from);
    _dragTween = tw::MakeSequence(*this);
    _dragTween.AppendInterval(_fingerIdleDuration);
    engine::Ref<FingerCursor> ref = &cursor;
    // Each pass begins here after the idle wait, with the hand at the card, invisible and at
    // triple size, whatever the pass before left. The Ref gives null if the cursor is gone by
    // then.
    _dragTween.AppendCallback(*this, [ref, from] {
        if (FingerCursor* c = ref.Get()) {
            c->ImmediateFade(0);
            c->GetTransform().SetPosition(from);
            c->GetTransform().SetLocalScale({3, 3, 3});
        }
    });
    engine::ui::Image* image = cursor.Image();
    if (image) _dragTween.Append(FadeTweens::GraphicAlpha(*image, 1, cursor._fadeDefDuration));
    // Joined to the fade, so the hand shrinks from 3 to 1 while it appears; the move is appended
    // and waits for both.
    _dragTween.Join(tw::Scale(hand, 1, 0.4f));
    _dragTween.Append(tw::Move(hand, to, _fingerMoveDuration).SetEase(tw::Ease::Linear));
    if (image) _dragTween.Append(FadeTweens::GraphicAlpha(*image, 0, cursor._fadeDefDuration));
    _dragTween.SetLoops(-1, tw::LoopType::Restart);
}

void TutorialSublevel::SwitchOff() {
    SetTutorialGOActive(false);
    // The loop never ends by itself and would keep changing the alpha that the fade below brings
    // to 0.
    _dragTween.Kill();
    if (auto* cursor = _fingerCursor.Get()) cursor->AnimateFade(0);
}

void TutorialSublevel::HandlePersonPut(Person&, bool) {
    PersonDrawer* tray = GetPersonDrawer().Get();
    if (tray && tray->IsCompleted()) SwitchOff();
}

void TutorialSublevel::HandleFail() { SwitchOff(); }

// The finger and the overlay may live outside the level: a level that goes mid-demonstration hides them.
void TutorialSublevel::OnDestroy() {
    _dragTween.Kill();
    SetTutorialGOActive(false);
    if (auto* cursor = _fingerCursor.Get()) cursor->ImmediateFade(0);
}

}  // namespace kinloom
