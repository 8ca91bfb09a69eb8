#include "features/seasonal/EventManager.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "features/seasonal/EventItem.h"

namespace kinloom {

void EventManager::Initialize() {}

std::vector<EventItem*> EventManager::GetEventItems(const std::vector<int>& poolIndexes) const {
    std::vector<EventItem*> items;
    for (int index : poolIndexes)
        if (index >= 0 && index < static_cast<int>(_itemPool.size()))
            if (EventItem* item = _itemPool[static_cast<size_t>(index)].Get()) items.push_back(item);
    return items;
}

// There is no hunt record yet to count the egg in.
void EventManager::CollectEggData() {}

void EventManager::CollectEggVisual(EventItem& item, int townIndex) {
    if (auto it = eggsInTown_.find(townIndex); it != eggsInTown_.end() && it->second > 0) --it->second;
    if (engine::Transform* parent = _poolParentTransform.Get()) item.GetSceneObject().GetTransform().SetParent(parent, false);
}

int EventManager::EggsInTown(int townIndex) const {
    auto it = eggsInTown_.find(townIndex);
    return it == eggsInTown_.end() ? 0 : it->second;
}

}  // namespace kinloom
