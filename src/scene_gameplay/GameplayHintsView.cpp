/*
 * Hands fills, fades and hides on to the clue list the derived view supplies through ClueList().
 * The list is asked for on each call and may be null: fills and hides then skip it, and the fades
 * return an empty tween or sequence.
 */
#include "scene_gameplay/GameplayHintsView.h"

#include "engine/SceneObject.h"
#include "scene_gameplay/HintViewNew.h"

namespace kinloom {

void GameplayHintsView::SetActive(bool state) { GetSceneObject().SetActive(state); }

void GameplayHintsView::SetHints(const kinloom::HintList& hints) {
    if (auto* view = ClueList()) view->ResetView(hints);
    // Runs even when there is no list, so an override can't take it as proof of a fill.
    OnHintsSet();
}

engine::tween::Tween GameplayHintsView::AnimateHints(float f) {
    if (auto* view = ClueList()) return view->AnimateShow(f);
    return {};
}

engine::tween::Sequence GameplayHintsView::AnimateHideHints(const kinloom::HintList& completeHints) {
    if (auto* view = ClueList()) return view->AnimateHideHints(completeHints);
    return engine::tween::MakeSequence(*this);
}

engine::tween::Tween GameplayHintsView::AnimateHideHints() {
    if (auto* view = ClueList()) return view->AnimateHide(0.5f);
    return {};
}

void GameplayHintsView::HideHints() {
    if (auto* view = ClueList()) view->ImmediateHide();
}

}  // namespace kinloom
