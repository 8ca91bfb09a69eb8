/*
 * Animates one currency icon with two tweens, a scale pop and a flight, each kept in its own slot,
 * so starting one again stops only its own predecessor. IconTemplate builds the icon and links the
 * rect that SetAnchorPos moves. A flight's duration follows from its distance, which is first
 * brought to common units according to the canvas above the icon.
 */
#include "foundation/ui/rewards/SpawnEffect.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"

namespace kinloom {

namespace tw = engine::tween;

engine::Prefab SpawnEffect::IconTemplate(std::string key, std::string emoji, float size) {
    // The builder owns its copy of the emoji, since it runs after IconTemplate has returned.
    engine::Prefab icon{std::move(key), [emoji = std::move(emoji), size](engine::SceneObject& root) {
                            root.GetRectTransform()->SetSizeDelta({size, size});
                            auto& image = root.AddComponent<engine::ui::Image>();
                            image.SetSprite(engine::Sprite::Emoji(emoji));
                            image.SetRaycastTarget(false);
                            root.AddComponent<SpawnEffect>()._rectTransform = root.GetRectTransform();
                        }};
    icon.uiRoot = true;
    return icon;
}

void SpawnEffect::SetAnchorPos(engine::Vec2 pos) {
    if (auto* rect = _rectTransform.Get()) rect->SetAnchoredPosition(pos);
}

tw::Tween SpawnEffect::AnimateTwitch() {
    _twitchTween.Stop();
    auto& t = GetTransform();
    auto sequence = tw::MakeSequence(*this)
                        .Append(tw::Scale(t, _scaleUpValue, _scaleUpDuration).SetEase(tw::Ease::OutBack))
                        .AppendInterval(_scaleUpIdleDuration)
                        .Append(tw::Scale(t, 1.f, _scaleNormalDuration).SetEase(tw::Ease::OutBack))
                        .AppendInterval(_scaleNormalIdleDuration);
    return _twitchTween.Replace<tw::Tween>(sequence);
}

// The position is read once, so a target that moves later is not followed.
tw::Tween SpawnEffect::AnimateFly(const engine::RectTransform& target) { return AnimateFly(target.GetPosition()); }

tw::Tween SpawnEffect::AnimateFly(engine::Vec3 position) {
    _flyTween.Stop();
    // Measured from where the icon stands now, after the old flight has stopped.
    float duration = GetFlyDuration(position);
    auto& t = GetTransform();
    auto sequence = tw::MakeSequence(*this)
                        .Append(tw::Move(t, position, duration).SetEase(tw::Ease::InSine))
                        .Join(tw::Scale(t, _flyScaleToValue, duration).SetEase(tw::Ease::InExpo));
    return _flyTween.Replace<tw::Tween>(sequence);
}

float SpawnEffect::UnitsPerWorld() const {
    auto* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->RootCanvas();
    // The root canvas decides, since a nested canvas is drawn in its root's mode.
    if (!canvas || canvas->EffectiveMode() != engine::Canvas::RenderMode::Overlay) return 1;
    // At a scale factor of 2 this is 1/200, so 1000 screen pixels count as 5 units. The lower
    // bound keeps a zero scale from dividing by zero.
    return 1 / (100 * std::max(canvas->ScaleFactor(), 1e-6f));
}

float SpawnEffect::GetFlyDuration(engine::Vec3 position) const {
    engine::Vec3 way = position - GetTransform().GetPosition();
    // Depth does not count, so a target on another z plane takes no longer to reach.
    way.z = 0;
    float distance = way.Length() * UnitsPerWorld();
    // At speed 10, 5 units take 0.5 s, while 30 units would take 3 s and are cut to 1 s.
    return std::min(distance / _flySpeed, _maxFlyDuration);
}

void SpawnEffect::DestroyEffect() { engine::Destroy(GetSceneObject()); }

}  // namespace kinloom
