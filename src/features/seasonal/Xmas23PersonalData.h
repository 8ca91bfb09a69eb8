#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "features/seasonal/Xmas23Types.h"
#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The Christmas record: owned snowman parts, the part on the snowman per kind, the claimed gifts and the
// claimed calendar days. Its methods change memory only; the event manager saves.
class Xmas23PersonalData : public BasePersonalData {
public:
    static constexpr const char* kFileName = "Xmas23.dat";
    static constexpr const char* kCloudSaveKey = "cloud_xmas23_personal";

    std::string FileName() const override { return kFileName; }
    std::string CloudSaveKey() const { return kCloudSaveKey; }
    std::string Serialize() const override;
    // Each of the four keys that is there replaces its collection; a missing key keeps it. A used-part member
    // whose name is no kind is logged and skipped, and the rest is still read.
    void Deserialize(const std::string& value) override;
    engine::Json GetCloudSaveData() const;
    void ProcessCloudSave(const engine::Json& section) { Deserialize(engine::json::Dump(section)); }

    // The empty string when the kind has no part on the snowman.
    std::string GetUsedSnowmanPartId(SnowmanPartType partType) const;
    bool IsOwnSnowmanPart(const std::string& partId) const;
    // False when already owned; else owns it and raises SnowmanPartOwnedCallback.
    bool OwnSnowmanPart(const std::string& partId);
    // Both raise UsedSnowmanPartChangedCallback(kind, old, new), also when nothing changes.
    void UseSnowmanPart(SnowmanPartType partType, const std::string& partId);
    void UnuseSnowmanPart(SnowmanPartType partType);
    int GetOwnedSnowmanPartCount() const { return static_cast<int>(_ownedSnowmanPartIds.size()); }
    const std::vector<std::string>& OwnedSnowmanPartIds() const { return _ownedSnowmanPartIds; }

    // False for an index outside the list.
    bool IsGiftClaimed(int index) const;
    // Grows the list with false up to the index first.
    void SetIsGiftClaimed(int index, bool value);
    const std::vector<bool>& IsGiftsClaimed() const { return _isGiftsClaimed; }

    bool IsCalendarDayClaimed(int day) const;
    // True when the day was new.
    bool SetCalendarDayAsClaimed(int day);
    const std::vector<int>& ClaimedCalendarDays() const { return _claimedCalendarDays; }

    engine::Callback<SnowmanPartType, std::string, std::string> UsedSnowmanPartChangedCallback;
    engine::Callback<std::string> SnowmanPartOwnedCallback;

private:
    // Sets keep the order in which their members came.
    std::vector<std::string> _ownedSnowmanPartIds;
    std::map<SnowmanPartType, std::string> _usedSnowmanPartIdMap;
    std::vector<bool> _isGiftsClaimed;
    std::vector<int> _claimedCalendarDays;
};

}  // namespace kinloom
