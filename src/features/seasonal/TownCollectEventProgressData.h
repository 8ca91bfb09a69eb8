#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/Json.h"

namespace kinloom {

// The two reward tracks of the egg hunt.
enum class EventRewardType { Regular = 0, Premium = 1 };

// The egg hunt's saved progress, kept as the event data of its state in the event record: the eggs collected,
// the premium track, the last egg's time (epoch seconds, UTC) and level, and the steps claimed per track.
class TownCollectEventProgressData {
public:
    int EventProgress = 0;
    bool PremiumPurchased = false;
    int64_t LastSpawnTime = 0;
    int LastLevel = 0;
    bool EggsFinished = false;
    // Claimed step indexes per track, in claim order.
    std::map<EventRewardType, std::vector<int>> claimedRewards;

    void SetPremiumPurchased() { PremiumPurchased = true; }
    void SetProgress(int progress) { EventProgress = progress; }
    void AddRewardIndexData(EventRewardType type, int index) { claimedRewards[type].push_back(index); }
    // Appends the track's claimed indexes to the buffer.
    void GetClaimedRewardIndexes(EventRewardType type, std::vector<int>& buffer) const;
    bool IsClaimed(EventRewardType type, int index) const;

    // Every field; the tracks by name: {"Regular":[0,2],"Premium":[1]}.
    engine::Json ToJson() const;
    // A missing or mistyped key keeps its default, an unknown track or a non-integer index is skipped; none
    // for a value that is no object.
    static std::optional<TownCollectEventProgressData> FromJson(const engine::Json& j);
};

}  // namespace kinloom
