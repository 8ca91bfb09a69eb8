#pragma once
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The challenge-star record: the collected star count at which the last star reward was claimed.
class ChallengeStarPersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "ChallengeStar.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    int LastClaimedStar() const { return _lastClaimedStar; }
    void SetLastClaimedStar(int value) { _lastClaimedStar = value; }

private:
    int _lastClaimedStar = 0;
};

}  // namespace kinloom
