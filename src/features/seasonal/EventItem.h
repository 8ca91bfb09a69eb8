#pragma once
#include "engine/Component.h"

namespace engine {
class BoxCollider2D;
}

namespace kinloom {

// A collectible item of a seasonal event that a town can hold at one of its spawn points.
class EventItem : public engine::Component {
public:
    // Where one pooled item is: in which town and at which of its points, and whether it waits to be placed.
    struct PoolState {
        int PoolIndex = -1;
        int TownIndex = -1;
        int TownPositionIndex = -1;
        bool WaitingForSpawn = false;
        bool Active = false;

        void Reset() {
            TownIndex = -1;
            TownPositionIndex = -1;
            WaitingForSpawn = false;
            Active = false;
        }
    };

    int PoolIndex = -1;

    // The item a tapped collider belongs to, searching up from it; null when there is none within reach.
    static EventItem* GetFromCollider(const engine::BoxCollider2D& collider);
};

}  // namespace kinloom
