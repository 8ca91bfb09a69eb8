#include "features/seasonal/EventItemSpawner.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/seasonal/EventItem.h"

namespace kinloom {

bool EventItemSpawner::IsFree(int index) const {
    if (index < 0 || index >= PointCount() || !_spawnPoints[static_cast<size_t>(index)]) return false;
    // An item destroyed since leaves its point free.
    return static_cast<size_t>(index) >= _items.size() || !_items[static_cast<size_t>(index)];
}

int EventItemSpawner::SpawnObject(EventItem& item) {
    std::vector<int> free;
    for (int i = 0; i < PointCount(); ++i)
        if (IsFree(i)) free.push_back(i);
    if (free.empty()) return -1;
    engine::Random& random = _random ? *_random : engine::Engine::Current().GetRandom();
    const int index = free[static_cast<size_t>(random.Range(0, static_cast<int>(free.size())))];
    _items.resize(_spawnPoints.size());
    _items[static_cast<size_t>(index)] = &item;
    engine::Transform& point = *_spawnPoints[static_cast<size_t>(index)];
    item.GetTransform().SetParent(&point, false);
    item.GetTransform().SetLocalPosition({0, 0, 0});
    return index;
}

void EventItemSpawner::ClearIndex(int index) {
    if (index >= 0 && static_cast<size_t>(index) < _items.size()) _items[static_cast<size_t>(index)] = nullptr;
}

}  // namespace kinloom
