/*
 * Shows the state of one slot through its image, rotator and label. Initialize stores the image's
 * colour, which UnhighlightSlot later puts back, so it has to run before the first highlight. The
 * label is hidden during a highlight and returns with UnhighlightSlot. The Refs are checked before
 * use, so a slot lacking one of these parts skips just that step.
 */
#include "features/town/TownPersonSlot.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ui/Rotator.h"

namespace kinloom {

// Looks exactly one level up: the slot component must sit on the direct parent of the object hit,
// and a hit on a deeper child gives null.
TownPersonSlot* TownPersonSlot::GetFromRaycastResult(const engine::ui::RaycastHit& result) {
    const engine::SceneObject* hit = result.object.Get();
    if (!hit) return nullptr;
    const engine::Transform* parent = hit->GetTransform().GetParent();
    return parent ? parent->GetSceneObject().GetComponent<TownPersonSlot>() : nullptr;
}

void TownPersonSlot::Start() {
    if (_initOnStart) Initialize();
}

void TownPersonSlot::Initialize() {
    if (const engine::ui::Image* image = _slotImage.Get()) _defaultColor = image->GetColor();
}

void TownPersonSlot::SetCanvasGroupAlpha(float alpha) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

void TownPersonSlot::SetCanvasGrupBlockRaycast(bool value) {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetBlocksRaycasts(value);
}

void TownPersonSlot::SetLabelText(std::string text) {
    if (engine::ui::Text* label = _labelText.Get()) label->SetText(std::move(text));
}

void TownPersonSlot::SetImageLook(float scale, engine::Color color) {
    if (engine::ui::Image* image = _slotImage.Get()) {
        image->GetTransform().SetLocalScale(scale);
        image->SetColor(color);
    }
}

void TownPersonSlot::HiglightSlot(bool isCorrect) {
    if (Rotator* rotator = _rotator.Get()) rotator->SetPaused(false);
    SetImageLook(_highlightScale, isCorrect ? _correctColor : _wrongColor);
    if (engine::ui::Text* label = _labelText.Get()) label->GetSceneObject().SetActive(false);
}

// The scale goes back to 1, whatever it was before the highlight.
void TownPersonSlot::UnhighlightSlot() {
    if (Rotator* rotator = _rotator.Get()) rotator->SetPaused(true);
    SetImageLook(1, _defaultColor);
    if (engine::ui::Text* label = _labelText.Get()) label->GetSceneObject().SetActive(true);
}

engine::tween::Sequence TownPersonSlot::AnimateLabelShake() {
    engine::tween::Sequence shake = engine::tween::MakeSequence(*this);
    engine::ui::Text* label = _labelText.Get();
    if (!label) return shake;
    engine::Transform& t = label->GetTransform();
    // Entries without a partner in the other list are ignored. With the defaults the first pair
    // moves 25 units one way in 0.1 s, 50 back in 0.2 s and 25 again in 0.1 s, a net of zero; the
    // second does the same with 15 units and 0.06 s, so the whole shake takes 0.64 s.
    const size_t pairs = std::min(_labelShakeDurations.size(), _labelShakeDistances.size());
    for (size_t i = 0; i < pairs; ++i) {
        const float d = _labelShakeDurations[i];
        const float s = _labelShakeDistances[i] * kCanvasUnitsPerUnit;
        // Relative moves: out, across and back, so the label ends where it began.
        for (auto [by, time] : {std::pair{s, d}, std::pair{-2 * s, 2 * d}, std::pair{s, d}})
            shake.Append(engine::tween::LocalMoveX(t, by, time).SetRelative(true).SetEase(engine::tween::Ease::Linear));
    }
    return shake;
}

}  // namespace kinloom
