#pragma once
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// The play screen's list of clues, as the tutorial sees it: the text of its first row. The play screen's view
// implements it; the tutorial finds it in the scene.
class IClueListView {
public:
    virtual ~IClueListView() = default;
    // Null when the list has no row.
    virtual engine::Ref<engine::ui::Text> FirstClueText() const = 0;
};

}  // namespace kinloom
