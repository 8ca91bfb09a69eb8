#include "scene_gameplay/CoupleGameplayView.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "scene_gameplay/HintViewNew.h"

namespace kinloom {

void CoupleGameplayView::SetActive(bool state) { GetSceneObject().SetActive(state); }

void CoupleGameplayView::SetHints(const HintList& hints) {
    if (auto* view = bottomHintView.Get()) view->ResetView(hints);
}

engine::tween::Tween CoupleGameplayView::AnimateHints(float f) {
    if (auto* view = bottomHintView.Get()) return view->AnimateShow(f);
    return {};
}

engine::tween::Sequence CoupleGameplayView::AnimateHideHints(const HintList& completeHints) {
    if (auto* view = bottomHintView.Get()) return view->AnimateHideHints(completeHints);
    return engine::tween::MakeSequence(*this);
}

engine::tween::Tween CoupleGameplayView::AnimateHideHints() {
    if (auto* view = bottomHintView.Get()) return view->AnimateHide(0.5f);
    return {};
}

void CoupleGameplayView::HideHints() {
    if (auto* view = bottomHintView.Get()) view->ImmediateHide();
}

void CoupleGameplayView::PlayCorrectParticle(engine::Vec2 getViewportPos) {
    if (connectCorrectParticleTemplates.empty()) return;
    const int pick = GetEngine().GetCosmeticRandom().Range(0, static_cast<int>(connectCorrectParticleTemplates.size()));
    auto* parent = effectsParent.Get();
    auto* burst = engine::Instantiate(connectCorrectParticleTemplates[pick], parent ? &parent->GetSceneObject() : nullptr);
    if (!burst) return;
    if (auto* rect = burst->GetRectTransform()) rect->SetAnchoredPosition(getViewportPos);
}

}  // namespace kinloom
