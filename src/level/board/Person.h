#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "level/model/SublevelItemBase.h"

namespace engine {
class BoxCollider2D;
class SpriteMask;
class SpriteRenderer;
class Transform;
class WorldText;
struct RaycastHit2D;
}  // namespace engine

namespace kinloom {

class PersonFactoryOrder;
class PersonSlot;
class SkinFrame;
struct SimpleFrameSkin;

// One card of a level: portrait, background, name box and name, and a frame shown once it is placed. It holds
// no rules: its identity is its id, and slots and play loops decide what a drop means.
class Person : public engine::Component, public SublevelItemBase {
public:
    // The Person on the object of the hit's collider, or null.
    static Person* GetFromRaycast(const engine::RaycastHit2D& hit);

    const std::string& ID() const { return _id; }
    void SetID(std::string id) { _id = std::move(id); }
    // Drawn size of the frame.
    engine::Vec2 Size() const;
    engine::Vec2 PortraitSize() const;
    engine::Sprite PortraitSprite() const;
    std::string PersonName() const;
    engine::Ref<engine::Transform> TopRef() const { return _topRef; }
    engine::Ref<PersonSlot> Slot() const { return _slot; }
    engine::Ref<PersonFactoryOrder> FactoryOrder() const { return _factoryOrder; }
    bool IsGeneratedWithCustomData() const { return _isGeneratedWithCustomData; }
    void SetIsGeneratedWithCustomData(bool value) { _isGeneratedWithCustomData = value; }

    // True: the tray look (no frame, pickable); false: the placed look (frame, not pickable).
    void SetAsDrawable(bool value);
    void SetBorderEnabled(bool value);
    void SetColliderEnabled(bool value);
    void SetBorderSprite(const engine::Sprite& sprite);
    void SetBorderScale(float scale);
    void SetBackgroundColor(engine::Color color);
    void SetNameBoxColor(engine::Color color);
    void SetNameTextColor(engine::Color color);
    void SetPortraitSprite(const engine::Sprite& sprite);
    void SetNameBoxSprite(const engine::Sprite& sprite);
    void SetName(std::string name);
    void SetSlot(engine::Ref<PersonSlot> slot) { _slot = std::move(slot); }
    // Applies a layer once: asking again for the layer last applied changes nothing.
    void SetSortingLayer(const std::string& layerName);
    bool IsSame(const Person& other) const { return _id == other._id; }
    void SetWrongOverlayEnabled(bool value);

    void ApplySkin(const SkinFrame& skin);
    // Loads the frame and name-box sprites from the "frame_skins" atlas together; a failed load fails the task
    // and applies nothing.
    engine::Task<> ApplySkin(SimpleFrameSkin skin);

    engine::tween::Tween AnimateCorrect();
    engine::tween::Tween AnimateWrong();
    engine::tween::Tween AnimateFinish();
    engine::tween::Tween AnimateTwitch();

    // ISublevelItem
    // World bounds of the frame.
    engine::Bounds GetBounds() const override;
    engine::tween::Tween AnimateToSublevelItemState(SublevelItemState state, float duration) override;

    int CurrentSortingLayer() const { return currentSortingLayer; }

    // Filled by the card's template; play loops also set _slot directly when they finalise a placement.
    std::string _id;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<engine::SpriteRenderer> _borderRenderer;
    engine::Ref<engine::SpriteRenderer> _backgroundRenderer;
    engine::Ref<engine::SpriteMask> _portraitMask;
    int _portraitMaskBackOrder = 0;   // the masked order range, kept across layer changes
    int _portraitMaskFrontOrder = 0;
    engine::Ref<engine::SpriteRenderer> _portraitRenderer;
    engine::Ref<engine::SpriteRenderer> _nameBoxRenderer;
    // The name box's own colour (its build's, then its skin's): a judgement's flash fades back to it.
    engine::Color _nameBoxLook = engine::Color::White();
    engine::Ref<engine::WorldText> _nameText;
    engine::Ref<engine::Transform> _topRef;
    engine::Ref<PersonSlot> _slot;
    engine::Ref<PersonFactoryOrder> _factoryOrder;
    float _disableAlpha = 0.3f;
    float _correctScaleUpDuration = 0.2f;
    float _correctScaleUpValue = 1.15f;
    float _correctScaleNormalDuration = 0.15f;
    engine::Prefab _correctEffectTemplate;  // a CorrectEffect; optional
    std::vector<engine::Ref<engine::SpriteRenderer>> _wrongOverlayRenderers;
    float _wrongShakeStrength = 0.2f;
    int32_t _wrongShakeVibrato = 15;
    float _wrongShakeDuration = 0.5f;
    float _finishScaleUpDuration = 0.18f;
    float _finishScaleUpValue = 1.15f;
    float _finishScaleNormalDuration = 0.18f;
    engine::Prefab _finishParticleTemplate;  // a one-shot particle that destroys itself; optional
    float _twitchScaleUpDuration = 0.1f;
    float _twitchScaleUpValue = 1.15f;
    float _twitchScaleNormalDuration = 0.1f;
    bool _isGeneratedWithCustomData = false;
    int32_t currentSortingLayer = -1;

private:
    // Grow to `up` then back to 1 with a sine-in ease: the correct, finish and twitch pulses.
    engine::tween::Sequence Pulse(float up, float upDuration, float normalDuration);
};

}  // namespace kinloom
