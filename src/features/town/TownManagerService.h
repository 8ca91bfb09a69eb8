#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "features/seasonal/EventItem.h"

namespace engine {
class Engine;
}

namespace kinloom {

// The old town controller's list of town assets (the last one the "coming soon" placeholder), and the pool
// states of the seasonal event items the towns hold. A module of the engine: one list per run.
class TownManagerService {
public:
    explicit TownManagerService(engine::Engine&) {}

    static void Initialize(std::vector<std::string> townRefs);
    static const std::vector<std::string>& TownRefs();
    static int GetLatestTownIndex();
    // The 0-based index of the first real town not complete and claimed in the save ("town1", "town2", ... by
    // position); the last real town when all are; -1 for a list of one and -2 for an empty one.
    static int GetLatestTownReferenceIndex(const std::vector<std::string>& townRefs);

    static std::vector<EventItem::PoolState>& ItemPoolStates();
    // The pool indexes of the items waiting to be placed in that town (by position); false when none wait.
    static bool GetItemsToSpawn(int townIndex, std::vector<int>& poolIndexes);
    // Raised by the seasonal event to have the listening town controller place an item.
    static engine::Callback<EventItem*>& TrySpawnEventItem();

private:
    static TownManagerService& Current();

    std::vector<std::string> townRefs_;
    std::vector<EventItem::PoolState> poolStates_;
    engine::Callback<EventItem*> trySpawnEventItem_;
};

}  // namespace kinloom
