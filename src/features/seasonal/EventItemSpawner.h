#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Random;
class Transform;
}  // namespace engine

namespace kinloom {

class EventItem;

// The places of a town where seasonal event items can lie, each holding at most one item.
class EventItemSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> _spawnPoints;

    // Where the free point is picked; the engine's seeded generator when none is given.
    void SetRandom(engine::Random* random) { _random = random; }
    // Puts the item on a random free point and returns its index; -1 when every point holds an item.
    int SpawnObject(EventItem& item);
    // The point is free again.
    void ClearIndex(int index);
    int PointCount() const { return static_cast<int>(_spawnPoints.size()); }
    bool IsFree(int index) const;

private:
    std::vector<engine::Ref<EventItem>> _items;
    engine::Random* _random = nullptr;
};

}  // namespace kinloom
