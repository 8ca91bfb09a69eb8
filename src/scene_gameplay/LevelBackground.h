#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

struct SimpleBackgroundSkin;

// The board's background image, in the background skin in use.
class LevelBackground : public engine::Component {
public:
    engine::Ref<engine::ui::Image> background;

    // A sprite the atlas lacks leaves the background as it is.
    engine::Task<> ApplySkin(SimpleBackgroundSkin backgroundSkin);
};

}  // namespace kinloom
