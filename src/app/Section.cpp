/*
 * Switches one section's layers together: a single comparison of its own type with the chosen one
 * drives both lists.
 */
#include "app/Section.h"

#include "engine/render/Canvas.h"
#include "foundation/util/ComponentExtensions.h"

namespace kinloom {

void Section::SetActiveState(SectionWindow::SectionType type) {
    const bool shown = sectionType == type;
    for (const auto& group : sectionCanvases) ComponentExtensions::TrySetVisible(group, shown);
    for (const auto& canvas : regularSectionCanvases) ComponentExtensions::TrySetEnabled(canvas, shown);
}

}  // namespace kinloom
