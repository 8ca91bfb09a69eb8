/*
 * Drives the slot's background, border and solve icon, and copes with an unset border or icon by
 * skipping the work or returning an empty tween. State changes fade alpha, while hover and drop
 * animations work on the border's scale, angle and colour. A wrong drop leaves the border scaled
 * and coloured, so the return animation has to follow it. The solve icon's entrance ends by
 * starting the pulse, which is the one tween kept in a field because it must be stopped by hand.
 */
#include "level/board/PersonSlotDefModel.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweeners.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

engine::Vec2 PersonSlotDefModel::OuterSize() const {
    auto* r = _backgroundRenderer.Get();
    return r ? r->GetSize() : engine::Vec2{};
}

engine::Bounds PersonSlotDefModel::GetBounds() const {
    auto* r = _backgroundRenderer.Get();
    return r ? engine::Bounds(r->GetBounds()) : engine::Bounds{};
}

void PersonSlotDefModel::HandleSelectedUpdate() {
    auto* border = _borderRenderer.Get();
    if (!border) return;
    engine::Transform& t = border->GetTransform();
    engine::Vec3 euler = t.GetLocalEulerAngles();
    // Scaled by frame time, so the speed does not depend on the frame rate: at -60 degrees per
    // second, a 0.02 s frame turns the border by -1.2 degrees.
    euler.z += _selectRotateSpeed * static_cast<float>(engine::Time::Current().DeltaTime());
    t.SetLocalEulerAngles(euler);
}

// Switches the renderers on and off but leaves their alpha alone, so a background faded to 0 stays
// unseen even when enabled here.
void PersonSlotDefModel::SetPuttableView(bool isPuttable) {
    if (auto* r = _backgroundRenderer.Get()) r->SetEnabled(isPuttable);
    if (auto* r = _borderRenderer.Get()) r->SetEnabled(isPuttable);
}

tw::Tween PersonSlotDefModel::AnimateStateActiveEnabled(float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    ItemFades::JoinFade(seq, _backgroundRenderer, 1, duration);
    ItemFades::JoinFade(seq, _borderRenderer, 1, duration);
    return seq;
}

tw::Tween PersonSlotDefModel::AnimateStateActiveDisabled(float duration) {
    tw::Sequence seq = tw::MakeSequence(*this);
    ItemFades::JoinFade(seq, _backgroundRenderer, 0, duration);
    ItemFades::JoinFade(seq, _borderRenderer, 0, duration);
    return seq;
}

tw::Tween PersonSlotDefModel::AnimateStateInactive(float duration) { return AnimateStateActiveDisabled(duration); }

tw::Tween PersonSlotDefModel::AnimateSelected(bool value) {
    auto* border = _borderRenderer.Get();
    if (!border) return Empty();
    return tw::Scale(border->GetTransform(), value ? _selectScale : 1.f, _selectAnimDuration);
}

void PersonSlotDefModel::SetSolveIconEnabled(bool value) {
    // Hiding the icon ends its pulse too. Showing it starts none: that is left to the entrance
    // animation or a direct call.
    if (!value) StopSolveIconPulse();
    if (auto* r = _solveIconRenderer.Get()) r->SetEnabled(value);
}

tw::Tween PersonSlotDefModel::AnimateSlotCorrect() {
    auto* border = _borderRenderer.Get();
    if (!border) return Empty();
    tw::Sequence seq = tw::MakeSequence(*this);
    // The sprite and colour change when the sequence plays, not when it is built, so the border is
    // looked up again in case it has gone by then.
    seq.AppendCallback(*this, [this] {
        if (auto* b = _borderRenderer.Get()) {
            b->SetSprite(_correctBorderSprite);
            b->SetColor(_correctBorderColor);
        }
    });
    seq.Append(tw::Scale(border->GetTransform(), _correctScale, _correctDuration).SetEase(tw::Ease::InSine));
    seq.Join(ItemFades::Fade(*border, 0, _correctDuration).SetEase(tw::Ease::Linear));
    ItemFades::JoinFade(seq, _backgroundRenderer, 0, _correctDuration);
    return seq;
}

tw::Tween PersonSlotDefModel::AnimateSlotWrong() {
    auto* border = _borderRenderer.Get();
    if (!border) return Empty();
    engine::Transform& t = border->GetTransform();
    // With the defaults each twitch takes 0.06 s to reach 1.25 and 0.06 s to fall to 1.12. That
    // last value equals the default hover scale, so a border already at it repeats without a jump.
    float half = _wrongTwitchDuration / 2;
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.AppendCallback(*this, [this] {
        if (auto* b = _borderRenderer.Get()) b->SetColor(_wrongBorderColor);
    });
    seq.Append(tw::Scale(t, _wrongTwitchScale1, half).SetEase(tw::Ease::OutSine));
    seq.Append(tw::Scale(t, _wrongTwitchScale2, half).SetEase(tw::Ease::InSine));
    seq.SetLoops(_wrongTwitchCount, tw::LoopType::Restart);
    return seq;
}

tw::Tween PersonSlotDefModel::AnimateSlotWrongReturn() {
    auto* border = _borderRenderer.Get();
    if (!border) return Empty();
    engine::Transform& t = border->GetTransform();
    // The spin while the card hovered stops at any angle; the outline turns back to the nearest upright one
    // (it looks the same half a turn round).
    const float angle = t.GetLocalEulerAngles().z;
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(t, 1.f, _selectAnimDuration));
    // Subtracting the signed remainder gives the nearest multiple of 180, at most a quarter turn
    // away: 250 leaves 70 and goes to 180, while 280 leaves -80 and goes to 360.
    seq.Join(tw::LocalRotate(t, angle - std::remainder(angle, 180.f), _selectAnimDuration));
    seq.Join(ItemFades::ColorTo(*border, _normalBorderColor, _selectAnimDuration));
    return seq;
}

tw::Tween PersonSlotDefModel::AnimateSolveIconEntrance() {
    auto* icon = _solveIconRenderer.Get();
    if (!icon) return Empty();
    // The pulse drives the same scale as the entrance, so it must end before the start values are
    // set. The renderer is not enabled here; that takes SetSolveIconEnabled(true).
    StopSolveIconPulse();
    icon->GetTransform().SetLocalScale(_solveEntranceStartScale);
    icon->SetColor(icon->GetColor().WithAlpha(0));
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(icon->GetTransform(), 1.f, _solveEntranceDuration).SetEase(tw::Ease::OutBack, 1.2f));
    seq.Join(ItemFades::Fade(*icon, 1, _solveEntranceDuration));
    seq.AppendCallback(*this, [this] { StartSolveIconPulse(); });
    return seq;
}

void PersonSlotDefModel::StartSolveIconPulse() {
    StopSolveIconPulse();
    auto* icon = _solveIconRenderer.Get();
    if (!icon) return;
    engine::Transform& t = icon->GetTransform();
    // The pulse may have been cut off at any size; starting from 1 makes each restart of the loop
    // meet the end of the one before.
    t.SetLocalScale(1.f);
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(t, _solvePulseScale, _solvePulseDuration).SetEase(tw::Ease::OutSine));
    seq.Append(tw::Scale(t, 1.f, _solvePulseDuration).SetEase(tw::Ease::InSine));
    seq.SetLoops(-1, tw::LoopType::Restart);
    _solveIconPulse = seq;
}

void PersonSlotDefModel::StopSolveIconPulse() {
    // The scale is not reset here; both the entrance and a new pulse set it themselves.
    if (_solveIconPulse.IsActive()) _solveIconPulse.Kill();
    _solveIconPulse = {};
}

void PersonSlotDefModel::OnDestroy() { StopSolveIconPulse(); }

}  // namespace kinloom
