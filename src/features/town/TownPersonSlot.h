#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
namespace ui {
class Image;
class Text;
struct RaycastHit;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Rotator;

// One person requirement in a building's balloon: a spinning ring while a card hovers over it, coloured by
// whether the card fits, and a label that shakes when a card was refused.
class TownPersonSlot : public engine::Component {
public:
    // Shake distances are world units; the balloon's canvas has 100 of its units to one.
    static constexpr float kCanvasUnitsPerUnit = 100;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::ui::Text> _labelText;
    engine::Ref<engine::ui::Image> _slotImage;
    float _highlightScale = 1.15f;
    engine::Color _defaultColor{1, 1, 1, 1};
    engine::Color _correctColor{0.35f, 0.8f, 0.4f, 1};
    engine::Color _wrongColor{0.9f, 0.3f, 0.3f, 1};
    engine::Ref<Rotator> _rotator;
    bool _initOnStart = true;
    // Paired by position: one back-and-forth per pair.
    std::vector<float> _labelShakeDurations{0.1f, 0.06f};
    std::vector<float> _labelShakeDistances{0.25f, 0.15f};

    // The slot on the parent of a hit area; null when the hit is something else.
    static TownPersonSlot* GetFromRaycastResult(const engine::ui::RaycastHit& result);

    // Takes the slot image's colour as the default.
    void Initialize();
    void SetCanvasGroupAlpha(float alpha);
    void SetCanvasGrupBlockRaycast(bool value);
    void SetLabelText(std::string text);
    void HiglightSlot(bool isCorrect);
    void UnhighlightSlot();
    engine::tween::Sequence AnimateLabelShake();

protected:
    void Start() override;

private:
    void SetImageLook(float scale, engine::Color color);
};

}  // namespace kinloom
