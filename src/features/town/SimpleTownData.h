#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace kinloom {

class BuildingData;
class TownData;
class TownPersonData;

// Plain copies of the town records that the calendar event keeps in its own progress record (its field
// names are the keys there). Only the saved fields cross over.
struct SimpleTownPersonData {
    std::string Id;
    std::string PortraitName;
    std::string PersonName;

    bool operator==(const SimpleTownPersonData&) const = default;
    static std::vector<TownPersonData> ToTownPersonData(const std::vector<SimpleTownPersonData>& list);
};

struct SimpleBuildingData {
    std::string BuildingId;
    bool IsBuilt = false;
    std::string BuiltModelName;
    std::vector<SimpleTownPersonData> PersonsData;

    bool operator==(const SimpleBuildingData&) const = default;
    // Nothing set when given none.
    static SimpleBuildingData From(const BuildingData* data);
    static std::vector<BuildingData> ToBuildingData(const std::vector<SimpleBuildingData>& list);
};

struct SimpleTownData {
    std::string TownId;
    bool IsComplete = false;
    bool IsClaimed = false;
    int BirthCount = 0;
    std::vector<SimpleBuildingData> BuildingsData;

    bool operator==(const SimpleTownData&) const = default;
    bool IsClaimable() const { return IsComplete && !IsClaimed; }
    int GetBuiltCount() const {
        return static_cast<int>(std::count_if(BuildingsData.begin(), BuildingsData.end(),
                                              [](const SimpleBuildingData& b) { return b.IsBuilt; }));
    }
    // Nothing set when given none.
    static SimpleTownData From(const TownData* data);
    static TownData ToTownData(const SimpleTownData& simple);
};

}  // namespace kinloom
