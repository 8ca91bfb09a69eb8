/*
 * Drives the renderers, collider and portrait mask of one card and builds the tweens for its
 * reactions and state changes. The setters resolve their reference on each call and skip a part
 * that is missing; the size and bounds getters return a default value in that case. Both ApplySkin
 * overloads go through these setters and also record the name box colour in _nameBoxLook. The
 * Animate methods hand a tween back to the caller, and the correct, finish and twitch ones share
 * Pulse, which scales the card's own transform.
 */
#include "level/board/Person.h"

#include "app/AtlasAddressableRef.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/text/HtmlColor.h"
#include "engine/tween/Tweeners.h"
#include "features/stories_skins_shop/SimpleFrameSkin.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "gameplay/CorrectEffect.h"
#include "level/board/ItemFades.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kFrameSkinsAtlas = "frame_skins";
}

Person* Person::GetFromRaycast(const engine::RaycastHit2D& hit) {
    engine::SceneObject* o = hit.GetSceneObject();
    // Null covers two cases: the hit has no object, or its object carries no Person, such as a
    // slot's collider.
    return o ? o->GetComponent<Person>() : nullptr;
}

engine::Vec2 Person::Size() const {
    auto* r = _borderRenderer.Get();
    // The size is the border's even while the border is disabled; a card without one reports zero
    // width and height.
    return r ? r->GetSize() : engine::Vec2{};
}

engine::Vec2 Person::PortraitSize() const {
    auto* r = _portraitRenderer.Get();
    return r ? r->GetSize() : engine::Vec2{};
}

engine::Sprite Person::PortraitSprite() const {
    auto* r = _portraitRenderer.Get();
    return r ? r->GetSprite() : engine::Sprite{};
}

std::string Person::PersonName() const {
    auto* t = _nameText.Get();
    return t ? t->GetText() : std::string{};
}

void Person::SetAsDrawable(bool value) {
    SetBorderEnabled(!value);
    SetColliderEnabled(value);
}

void Person::SetBorderEnabled(bool value) {
    if (auto* r = _borderRenderer.Get()) r->SetEnabled(value);
}

void Person::SetColliderEnabled(bool value) {
    if (auto* c = _collider.Get()) c->SetEnabled(value);
}

void Person::SetBorderSprite(const engine::Sprite& sprite) {
    if (auto* r = _borderRenderer.Get()) r->SetSprite(sprite);
}

void Person::SetBorderScale(float scale) {
    if (auto* r = _borderRenderer.Get()) r->GetTransform().SetLocalScale(scale);
}

void Person::SetBackgroundColor(engine::Color color) {
    if (auto* r = _backgroundRenderer.Get()) r->SetColor(color);
}

void Person::SetNameBoxColor(engine::Color color) {
    if (auto* r = _nameBoxRenderer.Get()) r->SetColor(color);
}

void Person::SetNameTextColor(engine::Color color) {
    if (auto* t = _nameText.Get()) t->SetColor(color);
}

void Person::SetPortraitSprite(const engine::Sprite& sprite) {
    if (auto* r = _portraitRenderer.Get()) r->SetSprite(sprite);
}

void Person::SetNameBoxSprite(const engine::Sprite& sprite) {
    if (auto* r = _nameBoxRenderer.Get()) r->SetSprite(sprite);
}

void Person::SetName(std::string name) {
    if (auto* t = _nameText.Get()) t->SetText(std::move(name));
}

void Person::SetSortingLayer(const std::string& layerName) {
    int id = engine::SortingLayers::IndexOf(layerName);
    // Only the id is compared, so a renderer attached after a layer was applied does not get that
    // layer until a different one is asked for.
    if (id == currentSortingLayer) return;
    currentSortingLayer = id;
    std::string name = engine::SortingLayers::NameOf(id);
    auto apply = [&](engine::Renderer* r) {
        if (r) r->SetSortingLayerName(name);
    };
    apply(_borderRenderer.Get());
    apply(_backgroundRenderer.Get());
    // The mask covers a range instead of sitting on one layer, so both ends move to the new layer
    // with their orders unchanged. It has to move together with the portrait, or the range would
    // no longer cover the layer the portrait is drawn on.
    if (auto* mask = _portraitMask.Get()) mask->SetRange(name, _portraitMaskBackOrder, name, _portraitMaskFrontOrder);
    apply(_portraitRenderer.Get());
    apply(_nameBoxRenderer.Get());
    apply(_nameText.Get());
    for (auto& overlay : _wrongOverlayRenderers) apply(overlay.Get());
}

void Person::SetWrongOverlayEnabled(bool value) {
    for (auto& overlay : _wrongOverlayRenderers)
        if (auto* r = overlay.Get()) r->SetEnabled(value);
}

void Person::ApplySkin(const SkinFrame& skin) {
    SetBorderSprite(skin._frameSprite);
    SetBorderScale(skin._frameScale);
    SetNameBoxSprite(skin._nameBoxSprite);
    SetNameBoxColor(skin._nameBoxColor);
    // Kept in step with the colour just set; otherwise a flash that fades back to _nameBoxLook
    // would restore the previous skin's colour.
    _nameBoxLook = skin._nameBoxColor;
    SetNameTextColor(skin._nameTextColor);
}

// The skin is taken by value so that the coroutine keeps its own copy across the awaits, even if
// the caller's object is gone by then.
engine::Task<> Person::ApplySkin(SimpleFrameSkin skin) {
    // Both loads start before either is awaited, so they run side by side.
    engine::Task<std::optional<engine::Sprite>> frameLoad = AtlasAddressableRef::LoadSprite(*this, kFrameSkinsAtlas, skin.FrameKey);
    engine::Task<std::optional<engine::Sprite>> nameBoxLoad =
        AtlasAddressableRef::LoadSprite(*this, kFrameSkinsAtlas, skin.NameBoxKey);
    std::optional<engine::Sprite> frame = co_await frameLoad;
    std::optional<engine::Sprite> nameBox = co_await nameBoxLoad;
    // Nothing on the card changes before both awaits are done, so the old frame is never shown
    // with the new name box. A load that ends without a sprite gives an empty one, which replaces
    // the old sprite.
    SetBorderSprite(frame.value_or(engine::Sprite{}));
    SetBorderScale(skin.FrameScale);
    SetNameBoxSprite(nameBox.value_or(engine::Sprite{}));
    // White leaves the loaded sprite untinted and clears the tint of an earlier skin.
    SetNameBoxColor(engine::Color::White());
    _nameBoxLook = engine::Color::White();
    engine::Color nameColor;
    // A colour string that does not parse leaves the name in its present colour.
    if (engine::ParseHtmlColor(skin.NameHexColor, nameColor)) SetNameTextColor(nameColor);
}

engine::Bounds Person::GetBounds() const {
    auto* r = _borderRenderer.Get();
    // Without a border the result is a default Bounds, not one at the card's position.
    return r ? engine::Bounds(r->GetBounds()) : engine::Bounds{};
}

engine::tween::Tween Person::AnimateToSublevelItemState(SublevelItemState state, float duration) {
    // The lambda captures duration by reference, so it may only be used while this call is
    // running.
    return AnimateState(*this, state, [&](tw::Sequence& seq, SublevelItemState s) {
        // A dimmed card keeps only its background and portrait.
        float frame = s == SublevelItemState::ActiveEnabled ? 1 : 0;
        // With _disableAlpha at 0.3, ActiveEnabled gives frame 1 and body 1, ActiveDisabled gives
        // 0 and 0.3, and Inactive gives 0 and 0. The name box and the name follow the frame value.
        float body = s == SublevelItemState::ActiveEnabled ? 1 : s == SublevelItemState::ActiveDisabled ? _disableAlpha : 0;
        ItemFades::JoinFade(seq, _borderRenderer, frame, duration);
        ItemFades::JoinFade(seq, _backgroundRenderer, body, duration);
        ItemFades::JoinFade(seq, _portraitRenderer, body, duration);
        ItemFades::JoinFade(seq, _nameBoxRenderer, frame, duration);
        ItemFades::JoinFade(seq, _nameText, frame, duration);
    });
}

// The two scalings are appended, so they run one after the other: with the correct values the card
// grows to 1.15 in 0.2 s and returns in 0.15 s, 0.35 s in all. It ends at scale 1 whatever scale
// it started from.
tw::Sequence Person::Pulse(float up, float upDuration, float normalDuration) {
    engine::Transform& t = GetTransform();
    tw::Sequence seq = tw::MakeSequence(*this);
    seq.Append(tw::Scale(t, up, upDuration));
    seq.Append(tw::Scale(t, 1.f, normalDuration).SetEase(tw::Ease::InSine));
    return seq;
}

engine::tween::Tween Person::AnimateCorrect() {
    tw::Sequence seq = Pulse(_correctScaleUpValue, _correctScaleUpDuration, _correctScaleNormalDuration);
    if (_correctEffectTemplate.IsValid()) {
        // The effect is created when this method is called, not when the sequence starts, so it
        // takes the card's position at the time of the call. AnimateFinish differs: it creates its
        // particle from a callback.
        engine::SceneObject* effectObject = engine::Instantiate(_correctEffectTemplate);
        if (CorrectEffect* effect = effectObject ? effectObject->GetComponent<CorrectEffect>() : nullptr) {
            effectObject->GetTransform().SetPosition(GetTransform().GetPosition());
            // Inserted at time 0, the effect plays alongside the pulse; appending it would make it
            // wait for the card to settle.
            seq.Insert(0, effect->AnimateEffect());
        }
    }
    return seq;
}

engine::tween::Tween Person::AnimateWrong() {
    engine::Transform& t = GetTransform();
    tw::Sequence seq = tw::MakeSequence(*this);
    // Done in a callback so that the overlay appears when playback gets here, which matters when
    // the caller nests this behind other tweens.
    seq.AppendCallback(*this, [this] { SetWrongOverlayEnabled(true); });
    float s = _wrongShakeStrength;
    // One strength is used for the three axes, so at the default each is given 0.2.
    seq.Append(tw::ShakePosition(t, _wrongShakeDuration, {s, s, s}, _wrongShakeVibrato, 90, true));
    // Appended after the shake, so the overlay stays visible for its full duration, 0.5 s by
    // default.
    seq.AppendCallback(*this, [this] { SetWrongOverlayEnabled(false); });
    return seq;
}

engine::tween::Tween Person::AnimateFinish() {
    tw::Sequence seq = tw::MakeSequence(*this);
    // The template is checked and the position read only when playback arrives, so the particle
    // appears where the card is then, even if it moved after this call.
    seq.AppendCallback(*this, [this] {
        if (!_finishParticleTemplate.IsValid()) return;
        if (engine::SceneObject* particle = engine::Instantiate(_finishParticleTemplate))
            particle->GetTransform().SetPosition(GetTransform().GetPosition());
    });
    // The pulse is nested after the callback, so the particle appears as the card begins to grow;
    // without a template the pulse still plays.
    seq.Append(Pulse(_finishScaleUpValue, _finishScaleUpDuration, _finishScaleNormalDuration));
    return seq;
}

engine::tween::Tween Person::AnimateTwitch() {
    return Pulse(_twitchScaleUpValue, _twitchScaleUpDuration, _twitchScaleNormalDuration);
}

}  // namespace kinloom
