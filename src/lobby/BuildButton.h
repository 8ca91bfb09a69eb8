#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

// The play section's button into the town, with a dot while something can be done there.
class BuildButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> notification;

    // Owned by `owner`: dropped when it ends.
    void AddListener(engine::Component& owner, std::function<void()> action);
    void SetNotification(bool state);
    bool HasNotification() const;
};

}  // namespace kinloom
