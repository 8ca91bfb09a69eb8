#pragma once
#include "app/SectionWindow.h"

namespace kinloom {

// A lobby section has been shown.
struct SectionSetSignal {
    explicit SectionSetSignal(SectionWindow::SectionType sectionType) : SectionType(sectionType) {}

    SectionWindow::SectionType SectionType;
};

}  // namespace kinloom
