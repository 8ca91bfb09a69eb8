/*
 * Changes the life count and reports each change as a LifesOperation.
 */
#include "scene_gameplay/LifeHolder.h"

namespace kinloom {

LifeHolder::LifesOperation LifeHolder::RemoveLife() {
    // The drop comes first: 2 lives give LifeRemoved(1), 1 gives OutOfLifes(0).
    --currentLifes;
    return currentLifes < 1 ? LifesOperation::OutOfLifes(currentLifes) : LifesOperation::LifeRemoved(currentLifes);
}

LifeHolder::LifesOperation LifeHolder::Revive() {
    currentLifes = reviveLifes;
    return LifesOperation::Added(currentLifes);
}

}  // namespace kinloom
