/*
 * Gives the base hints view its clue list and spawns a randomly chosen burst where a couple meets.
 */
#include "scene_gameplay/CoupleGameplayView.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "scene_gameplay/HintViewNew.h"

namespace kinloom {

BottomHintViewNew* CoupleGameplayView::ClueList() const { return bottomHintView.Get(); }

void CoupleGameplayView::PlayCorrectParticle(engine::Vec2 getViewportPos) {
    if (connectCorrectParticleTemplates.empty()) return;
    // Drawn from the cosmetic generator, so a burst does not advance the gameplay one. Three
    // templates give a pick of 0 to 2.
    const int pick = GetEngine().GetCosmeticRandom().Range(0, static_cast<int>(connectCorrectParticleTemplates.size()));
    auto* parent = effectsParent.Get();
    auto* burst = engine::Instantiate(connectCorrectParticleTemplates[pick], parent ? &parent->GetSceneObject() : nullptr);
    if (!burst) return;
    if (auto* rect = burst->GetRectTransform()) rect->SetAnchoredPosition(getViewportPos);
}

}  // namespace kinloom
