#pragma once
#include <string>

#include "foundation/persistence/CloudPersonalData.h"

namespace kinloom {

// The challenge-star record: the collected star count at which the last star reward was claimed. Its cloud
// section is the file's own object.
class ChallengeStarPersonalData : public CloudPersonalData {
public:
    std::string FileName() const override { return "ChallengeStar.dat"; }
    std::string CloudSaveKey() const override { return "cloud_star_personal"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;
    // A section whose "last_claimed_star" is no whole number is logged and changes nothing.
    void ProcessCloudSave(const engine::Json& cloudSaveData) override;
    // Why the section cannot be taken (empty when it can).
    std::string CloudProblem(const engine::Json& section) const;

    int LastClaimedStar() const { return _lastClaimedStar; }
    void SetLastClaimedStar(int value) { _lastClaimedStar = value; }

private:
    int _lastClaimedStar = 0;
};

}  // namespace kinloom
