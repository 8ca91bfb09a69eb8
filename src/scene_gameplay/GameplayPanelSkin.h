#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

struct SimplePanelSkin;

// The panel skin of the gameplay views: every panel image takes the skin's background, every sub-panel image
// its sub-background.
class GameplayPanelSkin : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> panelBgs;
    std::vector<engine::Ref<engine::ui::Image>> panelSubBgs;

    // Both sprites load side by side; a sprite the atlas lacks leaves its images as they are.
    engine::Task<> ApplySkins(SimplePanelSkin panelSkin);
};

}  // namespace kinloom
