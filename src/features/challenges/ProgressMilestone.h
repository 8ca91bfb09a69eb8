#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// A chest marker on the calendar's crown bar: its win count, placed at its share of the bar.
class ProgressMilestone : public engine::Component {
public:
    engine::Ref<engine::ui::Text> text;

    // At value / maxValue of maxWidth; at the start of the bar when maxValue is not above 0.
    void SetValue(int value, int maxValue, float maxWidth);
    void SetAnchor(float x);
    void SetActive(bool value);
};

}  // namespace kinloom
