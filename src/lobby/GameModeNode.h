#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

// One node style of the level path (normal, match or hard) with its reached and not-reached pictures.
class GameModeNode : public engine::Component {
public:
    engine::Ref<engine::SceneObject> activeState;
    engine::Ref<engine::SceneObject> inActiveState;

    // Only when both pictures exist.
    void SetState(bool active);
    void SetActive(bool state);
};

}  // namespace kinloom
