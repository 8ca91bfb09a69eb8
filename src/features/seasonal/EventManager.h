#pragma once
#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}

namespace kinloom {

class EventItem;

// The egg hunt's side of the old town screen: its pool of eggs and the count of eggs each town holds. No hunt
// is stored yet, so nothing is due and a collected egg records nothing; the towns can still place and give
// back the pooled eggs.
class EventManager : public engine::Component {
public:
    // The eggs by pool index, and where a collected one goes back to.
    std::vector<engine::Ref<EventItem>> _itemPool;
    engine::Ref<engine::Transform> _poolParentTransform;

    // Nothing to prepare while no hunt is stored.
    void Initialize();
    bool HasHunt() const { return false; }
    // The pooled eggs with those indexes, in the given order; an unknown index is left out.
    std::vector<EventItem*> GetEventItems(const std::vector<int>& poolIndexes) const;
    // One collected egg into the hunt's progress; nothing while no hunt is stored.
    void CollectEggData();
    // One egg fewer in that town, and the egg back under the pool's parent.
    void CollectEggVisual(EventItem& item, int townIndex);
    void CountEggInTown(int townIndex) { ++eggsInTown_[townIndex]; }
    int EggsInTown(int townIndex) const;

private:
    std::map<int, int> eggsInTown_;
};

}  // namespace kinloom
