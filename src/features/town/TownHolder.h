#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace kinloom {

// The lobby town screen's anchors: where town assets go and where pooled seasonal event items wait.
class TownHolder : public engine::Component {
public:
    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::Transform> EventItemPool;
};

}  // namespace kinloom
