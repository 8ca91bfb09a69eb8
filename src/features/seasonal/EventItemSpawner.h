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
    // One entry per spawn point; an empty one is a free point.
    std::vector<engine::Ref<EventItem>>& spawnedItems();
    void SetSpawnedItems(std::vector<engine::Ref<EventItem>> items) { _items = std::move(items); }
    // Puts the item on a random free point and returns its index; -1 (the item not moved) when none is free.
    int SpawnObject(EventItem& item);
    // The point is free again.
    void ClearIndex(int index);
    bool CanSpawn() const;
    // Appends the free points' indexes, ascending.
    void GetAvailableIndexes(std::vector<int>& buffer) const;
    int PointCount() const { return static_cast<int>(_spawnPoints.size()); }
    bool IsFree(int index) const;

private:
    std::vector<engine::Ref<EventItem>> _items;
    engine::Random* _random = nullptr;
};

}  // namespace kinloom
