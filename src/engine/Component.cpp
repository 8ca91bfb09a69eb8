/*
 * Answers a component's queries through its owning object and tells the world when its enabled
 * flag changes.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Engine& Component::GetEngine() const { return object_->GetEngine(); }
const std::string& Component::GetName() const { return object_->GetName(); }

void Component::SetEnabled(bool enabled) {
    // A transform ignores the call, and an unchanged value sends no notice.
    if (enabled_ == enabled || isTransform_) return;
    enabled_ = enabled;
    // Before attachment only the flag changes.
    if (object_ && IsAlive()) object_->GetWorld().ComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_ && object_->IsActiveInHierarchy() && IsAlive(); }

}  // namespace engine
