/*
 * Answers questions about the town list, the save's progress through it and the event items
 * waiting for a place. The static functions all work on the one instance the engine holds as a
 * module, so every caller shares the same state.
 */
#include "features/town/TownManagerService.h"

#include "engine/Engine.h"
#include "features/town/TownService.h"

namespace kinloom {

TownManagerService& TownManagerService::Current() { return engine::Engine::Current().Module<TownManagerService>(); }

void TownManagerService::Initialize(std::vector<std::string> townRefs) { Current().townRefs_ = std::move(townRefs); }

const std::vector<std::string>& TownManagerService::TownRefs() { return Current().townRefs_; }

int TownManagerService::GetLatestTownIndex() { return GetLatestTownReferenceIndex(Current().townRefs_); }

int TownManagerService::GetLatestTownReferenceIndex(const std::vector<std::string>& townRefs) {
    const int count = static_cast<int>(townRefs.size());
    // With four entries it asks for town1 to town3; if town2 is the first not done, the result is
    // 1.
    for (int n = 1; n < count; ++n)
        if (!TownService::IsTownDone("town" + std::to_string(n))) return n - 1;
    return count - 2;
}

std::vector<EventItem::PoolState>& TownManagerService::ItemPoolStates() { return Current().poolStates_; }

bool TownManagerService::GetItemsToSpawn(int townIndex, std::vector<int>& poolIndexes) {
    // Old contents are dropped first, so false also means an empty list.
    poolIndexes.clear();
    for (const EventItem::PoolState& state : Current().poolStates_)
        if (state.WaitingForSpawn && state.TownIndex == townIndex) poolIndexes.push_back(state.PoolIndex);
    return !poolIndexes.empty();
}

engine::Callback<EventItem*>& TownManagerService::TrySpawnEventItem() { return Current().trySpawnEventItem_; }

}  // namespace kinloom
