#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

class Localizable;

// The old town screen's panel: the town's name, its progress bar with a text, the completion ribbon and the
// gift icon.
class TownDetailView : public engine::Component {
public:
    engine::Ref<engine::SceneObject> _ribbonGO;
    engine::Ref<engine::ui::Text> _townNameText;
    engine::Ref<engine::ui::Text> _townNamePlaceholderText;
    engine::Ref<engine::SceneObject> _barGO;
    engine::Ref<engine::RectTransform> _barRectTransform;
    float _fullBarWidth = 267.8f;
    engine::Ref<engine::ui::Text> _barText;
    float _fillSpeed = 1.5f;
    float _maxFillDuration = 0.3f;
    engine::Ref<engine::SceneObject> _giftIconGO;
    // Divider marks over the bar, one rule with the home screen's town button.
    std::vector<engine::Ref<engine::RectTransform>> _segmentRectTransforms;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::tween::Tween _barTween;

    void SetCompleteRibbonActive(bool active);
    void SetTownName(const std::string& text);
    void SetTownNameEnabled(bool enabled);
    void SetTownNamePlaceholderEnabled(bool enabled);
    void SetBarActive(bool active);
    void SetBarText(std::string text);
    void SetBarSegment(int segmentCount);
    engine::tween::Tween AnimateBar(float pct);
    void SetGiftIconActive(bool active);
    void Localize();

    // A panel 360 wide and 150 high under `parent`, at the top centre.
    static TownDetailView& BuildInto(engine::SceneObject& parent);
};

}  // namespace kinloom
