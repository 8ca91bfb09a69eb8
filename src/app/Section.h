#pragma once
#include <vector>

#include "app/SectionWindow.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace kinloom {

// One lobby section (play, story, skins, calendar, shop, town): the layers it shows while its type is chosen.
class Section : public engine::Component {
public:
    // Shows the section when `type` is its own and hides it otherwise: its fading layers become visible or
    // invisible, its plain layers enabled or disabled. Missing layers are skipped.
    void SetActiveState(SectionWindow::SectionType type);

    SectionWindow::SectionType sectionType = SectionWindow::SectionType::None;
    std::vector<engine::Ref<engine::CanvasGroup>> sectionCanvases;
    std::vector<engine::Ref<engine::Canvas>> regularSectionCanvases;
};

}  // namespace kinloom
