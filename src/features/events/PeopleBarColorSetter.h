#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Graphic;
}

namespace kinloom {

class TownPersonBar;

// Paints the event town's person bar in the event's colours.
class PeopleBarColorSetter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> primaryColors;
    std::vector<engine::Ref<engine::Graphic>> secondaryColors;
    std::vector<engine::Ref<engine::Graphic>> outlineColors;
    // The shadows drawn under the outlines take the outline colour too.
    std::vector<engine::Ref<engine::Graphic>> outlineShadow;

    void SetColors(engine::Color primary, engine::Color secondary, engine::Color outline);
    // From now on the bar's SetColor reaches this setter.
    void Attach(TownPersonBar& bar);
};

}  // namespace kinloom
