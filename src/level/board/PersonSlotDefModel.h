#pragma once
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "level/board/PersonSlotBaseModel.h"

namespace engine {
class SpriteRenderer;
}

namespace kinloom {

// The normal look of a slot: a background, a border that spins while a card hovers and twitches on a wrong
// drop, and a pulsing solve icon. It pays nothing.
class PersonSlotDefModel : public PersonSlotBaseModel {
public:
    // The background's drawn size.
    engine::Vec2 OuterSize() const override;
    void HandleSelectedUpdate() override;
    void SetPuttableView(bool isPuttable) override;
    engine::tween::Tween AnimateStateActiveEnabled(float duration) override;
    engine::tween::Tween AnimateStateActiveDisabled(float duration) override;
    engine::tween::Tween AnimateStateInactive(float duration) override;
    engine::tween::Tween AnimateSelected(bool value) override;
    void SetSolveIconEnabled(bool value) override;
    engine::Bounds GetBounds() const override;
    engine::tween::Tween AnimateSlotCorrect() override;
    // Three twitches of the border in the wrong colour (0.36 s with the defaults); the colour stays until
    // AnimateSlotWrongReturn.
    engine::tween::Tween AnimateSlotWrong() override;
    engine::tween::Tween AnimateSlotWrongReturn() override;
    engine::tween::Tween AnimateSolveIconEntrance() override;

    // The solve icon's idle pulse.
    void StartSolveIconPulse();
    void StopSolveIconPulse();
    bool IsSolveIconPulsing() const { return _solveIconPulse.IsActive(); }

    // Filled by the slot's template.
    engine::Ref<engine::SpriteRenderer> _backgroundRenderer;
    engine::Ref<engine::SpriteRenderer> _borderRenderer;
    engine::Color _normalBorderColor = engine::Color::White();
    engine::Ref<engine::SpriteRenderer> _solveIconRenderer;
    engine::Color _wrongBorderColor{0.93f, 0.27f, 0.27f, 1};
    float _wrongTwitchScale1 = 1.25f;
    float _wrongTwitchScale2 = 1.12f;
    float _wrongTwitchDuration = 0.12f;
    int32_t _wrongTwitchCount = 3;
    engine::Color _correctBorderColor{0.36f, 0.85f, 0.45f, 1};
    engine::Sprite _correctBorderSprite;
    float _correctScale = 1.8f;
    float _correctDuration = 0.4f;
    float _selectScale = 1.12f;
    float _selectRotateSpeed = -60;  // degrees per second
    float _selectAnimDuration = 0.2f;
    float _solveEntranceDuration = 0.55f;
    float _solveEntranceStartScale = 3;
    // Idle pulse of the solve icon: up to this scale and back, each way in this time.
    float _solvePulseScale = 1.1f;
    float _solvePulseDuration = 0.5f;

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween _solveIconPulse;
};

}  // namespace kinloom
