/*
 * Draws a race's status on a home screen button and animates that button in and out. UpdateView
 * turns the status into three things that change together: the pulse, the text line with its
 * optional icon, and the notification dot. Each status branch sets all three, so nothing of the
 * previous status stays behind. Showing and hiding share one tween and kill the running one first,
 * while the pulse has its own tween and target.
 */
#include "features/race/RaceHomeButton.h"

#include <algorithm>
#include <cstdint>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/race/RaceData.h"
#include "foundation/util/IntExtension.h"

namespace kinloom {

namespace {

constexpr float kPulseScale = 1.15f;

}  // namespace

void RaceHomeButton::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.InvokeCatching(); });
}

void RaceHomeButton::UpdateView(const RaceData& race) {
    switch (race.GetRaceStatus()) {
    case RaceStatus::Ready:
    case RaceStatus::OverCooldown:
        SetPulse(false);
        SetLine(true, nullptr, _readyL10N.GetRunningTranslateValue());
        if (auto* dot = _notifGO.Get()) dot->SetActive(true);
        break;
    case RaceStatus::InProgress:
        SetPulse(true);
        // The time is a snapshot, so the countdown moves only when UpdateView is called again.
        SetLine(true, &_timeIconSprite, IntExtension::FormatTime(race.SecondsRemaining()));
        if (auto* dot = _notifGO.Get()) dot->SetActive(false);
        break;
    case RaceStatus::Finished:
        SetPulse(true);
        SetLine(true, nullptr, _finishedL10N.GetRunningTranslateValue());
        if (auto* dot = _notifGO.Get()) dot->SetActive(true);
        break;
    case RaceStatus::InCooldown:
        SetPulse(false);
        SetLine(true, &_cooldownIconSprite,
                IntExtension::FormatTime(race.CooldownRemaining()));
        if (auto* dot = _notifGO.Get()) dot->SetActive(false);
        break;
    default:  // Locked
        SetPulse(false);
        SetLine(false, nullptr, {});
        if (auto* dot = _notifGO.Get()) dot->SetActive(false);
        break;
    }
}

void RaceHomeButton::SetLine(bool shown, const engine::Sprite* icon, const std::string& text) {
    if (auto* line = _descriptionGO.Get()) line->SetActive(shown);
    if (auto* image = _iconImage.Get()) {
        image->GetSceneObject().SetActive(icon != nullptr);
        if (icon) image->SetSprite(*icon);
    }
    if (auto* t = _text.Get()) {
        t->SetText(text);
        if (auto* rect = t->GetSceneObject().GetRectTransform()) {
            // With an icon the text is 20 narrower (-28 against -8) and moves 10 to the right.
            // Around a centred pivot that keeps the right edge in place and frees 20 on the left
            // for the icon.
            rect->SetSizeDelta(icon ? engine::Vec2{-28, 28} : engine::Vec2{-8, 28});
            rect->SetAnchoredPosition(icon ? engine::Vec2{10, 0} : engine::Vec2{0, 0});
        }
    }
}

void RaceHomeButton::SetPulse(bool on) {
    auto* target = _pulseTarget.Get();
    if (!target) return;
    if (on) {
        // Repeated updates during one race must not restart the beat, so an active pulse is left
        // alone.
        if (_pulse.IsActive()) return;
        // Loops without end, there and back, half a second each way, until SetPulse(false) kills
        // it.
        _pulse = engine::tween::Scale(target->GetTransform(), kPulseScale, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo);
        return;
    }
    _pulse.Kill();
    // The kill can come mid-beat, say at 1.08, so the scale is put back to 1.
    target->GetTransform().SetLocalScale(engine::Vec3{1, 1, 1});
}

engine::tween::Tween RaceHomeButton::AnimateShow() {
    _isShown = true;
    if (auto* b = _button.Get()) b->SetInteractable(true);
    GetSceneObject().SetActive(true);
    // A hide still running would go on shrinking the button and then switch its object off, so it
    // is stopped first.
    _showTween.Kill();
    _showTween = engine::tween::Scale(GetSceneObject().GetTransform(), 1.f, 0.3f).SetEase(engine::tween::Ease::OutBack, 3);
    return _showTween;
}

engine::tween::Tween RaceHomeButton::AnimateHide() {
    _isShown = false;
    if (auto* b = _button.Get()) b->SetInteractable(false);
    _showTween.Kill();
    _showTween = engine::tween::Scale(GetSceneObject().GetTransform(), 0.f, 0.3f);
    // The object stays active until the shrink is over, or the hide would not be seen.
    _showTween.OnComplete(*this, [this] { GetSceneObject().SetActive(false); });
    return _showTween;
}

void RaceHomeButton::ImmediateHide() {
    _isShown = false;
    _showTween.Kill();
    if (auto* b = _button.Get()) b->SetInteractable(false);
    GetSceneObject().GetTransform().SetLocalScale(engine::Vec3{0, 0, 0});
    GetSceneObject().SetActive(false);
}

}  // namespace kinloom
