#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

// The header's goal progress outside main levels: persons placed out of the slots to fill.
class ProgressView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> goalText;
    engine::Ref<engine::ui::Image> fill;

    void SetUp(int current, int max);
    void SetActive(bool state);
};

}  // namespace kinloom
