/*
 * Keeps track of which of a town's spawn points hold an event item and puts new items on free
 * ones. Points and items are parallel lists joined by index; the item list may be shorter, and a
 * point beyond its end counts as free. SpawnObject fills an entry and ClearIndex empties it.
 */
#include "features/seasonal/EventItemSpawner.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/seasonal/EventItem.h"

namespace kinloom {

// Grows the list to one entry per point and does not shrink it, so indexes handed out earlier stay
// valid.
std::vector<engine::Ref<EventItem>>& EventItemSpawner::spawnedItems() {
    if (_items.size() < _spawnPoints.size()) _items.resize(_spawnPoints.size());
    return _items;
}

bool EventItemSpawner::IsFree(int index) const {
    // A point whose transform is gone is not free, which lets SpawnObject dereference its chosen
    // point without another check.
    if (index < 0 || index >= PointCount() || !_spawnPoints[static_cast<size_t>(index)]) return false;
    // An item destroyed since leaves its point free.
    return static_cast<size_t>(index) >= _items.size() || !_items[static_cast<size_t>(index)];
}

void EventItemSpawner::GetAvailableIndexes(std::vector<int>& buffer) const {
    for (int i = 0; i < PointCount(); ++i)
        if (IsFree(i)) buffer.push_back(i);
}

bool EventItemSpawner::CanSpawn() const {
    for (int i = 0; i < PointCount(); ++i)
        if (IsFree(i)) return true;
    return false;
}

int EventItemSpawner::SpawnObject(EventItem& item) {
    std::vector<int> free;
    GetAvailableIndexes(free);
    if (free.empty()) return -1;
    engine::Random& random = _random ? *_random : engine::Engine::Current().GetRandom();
    const int index = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
    spawnedItems()[static_cast<size_t>(index)] = &item;
    engine::Transform& point = *_spawnPoints[static_cast<size_t>(index)];
    item.GetTransform().SetParent(&point, false);
    item.GetTransform().SetLocalPosition({0, 0, 0});
    return index;
}

void EventItemSpawner::ClearIndex(int index) {
    if (index >= 0 && static_cast<size_t>(index) < _items.size()) _items[static_cast<size_t>(index)] = nullptr;
}

}  // namespace kinloom
