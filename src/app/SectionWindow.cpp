/*
 * Hands the chosen type to each section, which decides for itself whether to show; a reference
 * that resolves to null is skipped.
 */
#include "app/SectionWindow.h"

#include "app/Section.h"
#include "engine/render/Canvas.h"
#include "foundation/util/ComponentExtensions.h"

namespace kinloom {

void SectionWindow::ToggleSection(SectionType type) {
    for (const auto& section : sections)
        if (Section* s = section.Get()) s->SetActiveState(type);
}

void SectionWindow::SetEnabled(bool active) { ComponentExtensions::TrySetVisible(canvas, active); }

}  // namespace kinloom
