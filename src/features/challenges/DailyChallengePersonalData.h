#pragma once
#include <set>
#include <string>

#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The daily-challenge record. For now it keeps the months whose monthly pass the player owns (year * 100 +
// month); the days played and won of each month join it with the daily-challenge loop.
class DailyChallengePersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "DailyChallenge.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    bool HasPass(int monthYear) const { return _passMonths.contains(monthYear); }
    void SetHasPass(int monthYear, bool value);

private:
    std::set<int> _passMonths;
};

}  // namespace kinloom
