#pragma once
#include "app/SectionWindow.h"
#include "engine/Component.h"

namespace kinloom {

// A footer button of the lobby that chooses a section.
class MenuButton : public engine::Component {
public:
    // Asks for a lobby section; published asynchronously (PublishAsync), so the publisher goes on before any
    // listener has finished.
    struct ToggleSection {
        explicit ToggleSection(SectionWindow::SectionType sectionType) : SectionType(sectionType) {}
        SectionWindow::SectionType SectionType;
    };
};

}  // namespace kinloom
