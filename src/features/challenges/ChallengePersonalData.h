#pragma once
#include <string>
#include <vector>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// One challenge level's entry of the challenge record.
struct ChallengeData {
    std::string ChallengeId;
    bool IsUnlocked = false;
    // Finished attempts, wins and losses alike.
    int AttemptCount = 0;
    // Best stars (0 to 3) and best whole seconds left at a win.
    int StarCount = 0;
    int TimeLeft = 0;
    void SetIsUnlocked(bool value) { IsUnlocked = value; }
};

// The challenge record ("Challenge.dat", cloud section "cloud_challenge_personal"): per challenge id its unlock,
// attempts, best stars and time left, in creation order. Nothing here saves; callers save through the store.
class ChallengePersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "Challenge.dat"; }
    std::string Serialize() const override;
    // A text without "challenge_items" leaves the record as it is, so a cloud section lacking it keeps the
    // local entries.
    void Deserialize(const std::string& value) override;

    // The entry of that id, appended when missing.
    ChallengeData& GetOrCreateData(const std::string& challengeId);
    const ChallengeData* Find(const std::string& challengeId) const;
    const std::vector<ChallengeData>& ChallengesData() const { return _challengesData; }
    std::vector<ChallengeData>& ChallengesData() { return _challengesData; }

    // One more attempt; the best stars and the best time left stay the larger of old and new.
    void RecordWin(const std::string& challengeId, int starCount, int timeLeft);
    void RecordLose(const std::string& challengeId);
    int GetCollectedStarCount() const;

private:
    std::vector<ChallengeData> _challengesData;
};

}  // namespace kinloom
