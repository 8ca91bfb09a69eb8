#pragma once
#include <deque>
#include <string>

#include "features/challenges/DailyChallengeMonthProgress.h"
#include "foundation/persistence/BasePersonalData.h"

namespace kinloom {

// The daily-challenge record: one progress per month that was touched, in the order they were made. A record
// of the earlier form, which kept only the months of owned passes ("pass_months", year * 100 + month), is
// read into month progresses with those passes.
class DailyChallengePersonalData : public BasePersonalData {
public:
    std::string FileName() const override { return "DailyChallenge.dat"; }
    std::string Serialize() const override;
    void Deserialize(const std::string& value) override;

    // The month of the date, appended empty when missing (saved with the next save). The reference stays
    // valid while other months are appended; a reload of the record replaces every month.
    DailyChallengeMonthProgress& SafeGetProgress(const engine::DateTime& date);
    DailyChallengeMonthProgress& SafeGetProgress(int month, int year);
    // None when the month was never touched.
    const DailyChallengeMonthProgress* FindProgress(int month, int year) const;
    int GetTotalWinCount() const;
    const std::deque<DailyChallengeMonthProgress>& MonthProgresses() const { return monthProgresses; }

private:
    // A deque, so that appending a month moves none of the others.
    std::deque<DailyChallengeMonthProgress> monthProgresses;
};

}  // namespace kinloom
