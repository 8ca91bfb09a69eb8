#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/model/SublevelItemBase.h"

namespace engine {
class SpriteRenderer;
}

namespace kinloom {

// One straight segment of the family tree: a stretched sprite, (length, thickness) when horizontal and
// (thickness, length) when vertical. It fades with its sublevel like the other tree items.
class FamilyLine : public engine::Component, public SublevelItemBase {
public:
    // One dimension of the sprite's size; the other is kept.
    void SetWidth(float width);
    void SetHeight(float height);
    void SetSize(engine::Vec2 size);
    // The colour's red, green and blue; the sprite keeps its alpha.
    void SetColorRGB(engine::Color color);

    // The sprite's bounds.
    engine::Bounds GetBounds() const override;
    engine::tween::Tween AnimateToSublevelItemState(SublevelItemState state, float duration) override;

    // Filled by the line's template.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    float _disableAlpha = 0.3f;

protected:
    // Full, dimmed or none.
    float StateAlpha(SublevelItemState state) const;

};

}  // namespace kinloom
