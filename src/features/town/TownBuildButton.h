#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// The home screen's town button: a dot when something can be done in the town, and a bar split into one
// segment per building of the focused town.
class TownBuildButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::SceneObject> _notifGO;
    engine::Ref<engine::ui::Image> _barImage;
    // Divider marks; the first n - 1 of them split the bar into n segments.
    std::vector<engine::Ref<engine::RectTransform>> _segmentRectTransforms;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> ClickedCallback;

    void SetNotifActive(bool active);
    void SetBarFillPct(float pct);
    void SetBarSegment(int segmentCount);
    void Localize();

protected:
    void Awake() override;
};

}  // namespace kinloom
