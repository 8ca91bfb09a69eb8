/*
 * Plays the gameplay screen's effects: the freeze shot, the floating losses of time, lives or
 * stars, and the danger and freeze overlays. The freeze shot is returned as a sequence the caller
 * can wait for, while floating effects are created from templates under a shared parent and start
 * at once. The overlays are switched on and off by the caller. Missing objects or templates are
 * skipped.
 */
#include "scene_gameplay/EffectView.h"

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "foundation/ui/FadeInOutLooper.h"
#include "gameplay/FloatingText.h"
#include "scene_gameplay/LevelStatsView.h"

namespace kinloom {

namespace {

void ShowObject(const engine::Ref<engine::RectTransform>& rect, bool on) {
    if (auto* r = rect.Get()) r->GetSceneObject().SetActive(on);
}

}  // namespace

engine::tween::Sequence EffectView::AnimateFreeze(engine::Vec3 buttonPosition) {
    auto sequence = engine::tween::MakeSequence(*this);
    auto* bullet = freezeBulletRectTransform.Get();
    auto* burst = freezeExplodeRectTransform.Get();
    if (bullet) {
        bullet->GetTransform().SetPosition(buttonPosition);
        bullet->GetSceneObject().SetActive(true);
    }
    // The target is read now, as the sequence is built. If either object is missing, a pause of
    // equal length stands in, so the whole always lasts 0.5 + 1.5 = 2 s.
    if (bullet && burst) sequence.Append(engine::tween::Move(bullet->GetTransform(), burst->GetTransform().GetPosition(), 0.5f));
    else sequence.AppendInterval(0.5f);
    sequence.AppendCallback(*this, [this] {
        // Both objects are looked up again through their handles when the step runs, as they may
        // have gone since.
        ShowObject(freezeBulletRectTransform, false);
        ShowObject(freezeExplodeRectTransform, true);
    });
    sequence.AppendInterval(1.5f);
    sequence.AppendCallback(*this, [this] { ShowObject(freezeExplodeRectTransform, false); });
    return sequence;
}

void EffectView::PlayWrongTimeEffect(int removeSeconds, engine::Vec2 position) {
    if (!_wrongTimeEffectTemplate.IsValid()) return;
    auto* parent = effectParent.Get();
    auto* effect = engine::Instantiate<FloatingText>(_wrongTimeEffectTemplate, parent ? &parent->GetSceneObject() : nullptr);
    if (!effect) return;
    // Expects a positive count: 5 shows as "-5s".
    effect->SetText(engine::Format("-{0}s", removeSeconds));
    if (auto* rect = effect->GetSceneObject().GetRectTransform()) rect->SetAnchoredPosition(position + _wrongFloatOffset);
    effect->AnimateFloat(true);
}

void EffectView::PlayWrongLifeEffect(engine::Vec2 position, LevelStatsType type) {
    // A type that includes Lifes gets the life effect; any other gets the star effect.
    const engine::Prefab& effectTemplate =
        LevelStatsView::Has(type, LevelStatsType::Lifes) ? _lifeMinEffectTemplate : _starsMinEffectTemplate;
    if (!effectTemplate.IsValid()) return;
    auto* parent = effectParent.Get();
    auto* effect = engine::Instantiate<FloatingEffect>(effectTemplate, parent ? &parent->GetSceneObject() : nullptr);
    if (!effect) return;
    if (auto* rect = effect->GetSceneObject().GetRectTransform()) rect->SetAnchoredPosition(position);
    effect->AnimateFloat(true);
}

void EffectView::SetDangerView(bool state) {
    // Repeated calls with the same state stop here, so the running loop is not restarted.
    if (state == _dangerOn) return;
    _dangerOn = state;
    auto* looper = _timeDangerView.Get();
    if (!looper) return;
    if (state) {
        looper->SetImagesEnabled(true);
        looper->StartTween();
    } else {
        // The loop is stopped before the images are hidden, the reverse of the order used to start
        // it.
        looper->StopTween();
        looper->SetImagesEnabled(false);
    }
}

void EffectView::SetFreezeView(bool b) {
    if (auto* overlay = freezeEffect.Get()) overlay->SetActive(b);
}

}  // namespace kinloom
