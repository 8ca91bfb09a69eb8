#pragma once
#include <map>
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// One challenge level's entry of the challenge record.
struct ChallengeData {
    std::string ChallengeId;
    bool IsUnlocked = false;
    int AttemptCount = 0;
    int StarCount = 0;
    int TimeLeft = 0;
    void SetIsUnlocked(bool value) { IsUnlocked = value; }
};

// The challenge record ("Challenge.dat"): per challenge id its unlock, attempts, best stars and time left.
// Nothing here saves; callers save through the record store.
class ChallengePersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "Challenge.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    ChallengeData& GetOrCreateData(const std::string& challengeId);
    const ChallengeData* Find(const std::string& challengeId) const;

private:
    std::map<std::string, ChallengeData> _challenges;
};

}  // namespace kinloom
