#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace kinloom {

class Section;

// The lobby's holder of its sections: showing one type of section hides the others.
class SectionWindow : public engine::Component {
public:
    enum class SectionType : int32_t { None = 0, Skins = 1, Story = 2, Play = 3, Calendar = 4, Shop = 5, Town = 6 };

    // Every section in list order is shown when of `type` and hidden otherwise; None hides them all.
    void ToggleSection(SectionType type);
    // The window's own group visible (alpha 1, interactable, catching input) or invisible.
    void SetEnabled(bool active);

    engine::Ref<engine::CanvasGroup> canvas;
    std::vector<engine::Ref<Section>> sections;
};

}  // namespace kinloom
