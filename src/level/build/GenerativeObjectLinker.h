#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

namespace kinloom {

// Where a built sublevel keeps its parts: the holders of its family connectors, its slots and its tray's
// cards, and the tray itself. Filled by the sublevel's template.
class GenerativeObjectLinker : public engine::Component {
public:
    engine::Ref<engine::SceneObject> sublevelTools;
    engine::Ref<engine::SceneObject> sublevelSlots;
    engine::Ref<engine::SceneObject> personDrawer;
    engine::Ref<engine::SceneObject> personDrawerContent;
};

}  // namespace kinloom
