/*
 * Hands the person bar a callback that paints four lists of graphics in three colours, skipping
 * references that no longer resolve.
 */
#include "features/events/PeopleBarColorSetter.h"

#include "engine/render/Graphic.h"
#include "features/town/TownPersonBar.h"

namespace kinloom {

void PeopleBarColorSetter::SetColors(engine::Color primary, engine::Color secondary, engine::Color outline) {
    auto paint = [](const std::vector<engine::Ref<engine::Graphic>>& list, engine::Color color) {
        for (const auto& ref : list)
            if (auto* g = ref.Get()) g->SetColor(color);
    };
    paint(primaryColors, primary);
    paint(secondaryColors, secondary);
    paint(outlineColors, outline);
    paint(outlineShadow, outline);
}

void PeopleBarColorSetter::Attach(TownPersonBar& bar) {
    // The callback captures a bare `this`, so it must not run once this setter is gone.
    bar._colorSetter.Add(*this, [this](engine::Color primary, engine::Color secondary, engine::Color outline) {
        SetColors(primary, secondary, outline);
    });
}

}  // namespace kinloom
