#include "features/seasonal/EventItem.h"

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "features/town/Town.h"

namespace kinloom {

EventItem* EventItem::GetFromCollider(const engine::BoxCollider2D& collider) {
    return collider.GetSceneObject().GetComponentInParent<EventItem>(Town::kColliderSearchDepth);
}

}  // namespace kinloom
