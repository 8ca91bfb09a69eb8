#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class SceneObject;
namespace ui {
class ScrollView;
class ViewBuilder;
}
}  // namespace engine

namespace kinloom {

class TownPerson;

// The born persons in a horizontal scrolling bar at the bottom of the town screen, with its filter tabs.
class TownPersonBar : public engine::Component {
public:
    // The bar along the bottom edge of the builder's current panel: a sideways-scrolling row of cards whose
    // viewport leaves `rightClear` free at the right end.
    static TownPersonBar& Build(engine::ui::ViewBuilder& b, float height, float rightClear = 0);

    // Shown and hidden with the bar; optional.
    engine::Ref<engine::SceneObject> _paddingObject;
    engine::Ref<engine::RectTransform> _contentRect;
    engine::Ref<engine::ui::ScrollView> _scrollRect;
    std::vector<engine::Ref<engine::SceneObject>> _tabObjects;
    // The calendar event's bar recolours itself through this: primary, secondary, outline.
    engine::Callback<engine::Color, engine::Color, engine::Color> _colorSetter;

    void SetBarActive(bool value);
    void SetColor(engine::Color primary, engine::Color secondary, engine::Color outline);
    void SetPersonViewActive(bool value);
    // The card goes last, laid out by the bar, without its border.
    void AddPerson(TownPerson& card);
    void SetScrollRectEnabled(bool value);
    engine::tween::Tween AnimateScrollToEnd(float duration);
    void SetPersonTabActive(bool value);
};

}  // namespace kinloom
