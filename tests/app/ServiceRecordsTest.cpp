/*
 * Checks how stored player records survive files they cannot simply read. Records are reached
 * through the shared personal data manager, which reads them from the fixture's directory, so a
 * test writes its file first and asks for the record afterwards. One test feeds damaged files to
 * four records; the other loads an earlier form of the daily challenge file, changes it, saves it
 * and parses the result afresh.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/DailyChallengePersonalData.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "features/race/RacePersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameFixture.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::LogCapture;
using engine::LogLevel;

namespace {

template <class T>
T& Record() {
    // Hands out a reference to the manager's own record, so a change made through it is what a
    // later `Save` of the same type writes.
    return PersonalDataManager::Instance().GetPersonalData<T>();
}

template <class T>
void Save() {
    PersonalDataManager::Instance().SavePersonalData<T>();
}

}  // namespace

TEST_F(GameTest, AnUnreadableServiceRecordIsMovedAsideAndStartsFromItsDefaults) {
    struct Case {
        const char* file;
        // Reads the record as its service does, checks its defaults and saves it.
        std::function<void()> readAndSave;
    };
    const Case cases[] = {
        {"DailyChallenge.dat",
         [] {
             EXPECT_EQ(Record<DailyChallengePersonalData>().GetTotalWinCount(), 0);
             // The month comes before the year. Asking for a month the record lacks creates it,
             // which gives the saved file some content of its own.
             Record<DailyChallengePersonalData>().SafeGetProgress(5, 2024).hasPass = true;
             Save<DailyChallengePersonalData>();
         }},
        {"ChallengeStar.dat",
         [] {
             EXPECT_EQ(Record<ChallengeStarPersonalData>().LastClaimedStar(), 0);
             Record<ChallengeStarPersonalData>().SetLastClaimedStar(3);
             Save<ChallengeStarPersonalData>();
         }},
        {"Race.dat",
         [] {
             EXPECT_EQ(Record<RacePersonalData>().GetRaceData().GetRaceStatus(), RaceStatus::Locked);
             Save<RacePersonalData>();
         }},
        {"Story.dat",
         [] {
             EXPECT_FALSE(Record<StoryPersonalData>().IsUnlocked("story_1"));
             Save<StoryPersonalData>();
         }},
    };
    // Each case logs an error on purpose, so console output is off for the loop. The switch
    // outlives the test and is turned back on below; the loop uses EXPECT checks, which do not
    // return early.
    engine::Log::SetConsoleEnabled(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Truncated JSON, written before the record is first asked for. A record already held by
        // the manager would not look at the file.
        testsupport::WriteFile(dir.Path() / c.file, "{\"half");
        LogCapture log;
        c.readAndSave();
        // Exactly one error, although some cases ask for their record several times: the failed
        // read is not repeated.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(testsupport::ReadFile(dir.Path() / (std::string(c.file) + ".bad")), "{\"half");
        EXPECT_NE(testsupport::ReadFile(dir.Path() / c.file), "{\"half") << "a fresh record was saved";
    }
    engine::Log::SetConsoleEnabled(true);
}

TEST_F(GameTest, ADailyChallengeRecordOfTheEarlierFormKeepsItsPasses) {
    // A code is year times 100 plus month, so 202405 is May 2024 and 202312 is December 2023. The
    // 7 names no month of a year and "x" is not a number, which leaves two months out of four
    // entries.
    testsupport::WriteFile(dir.Path() / "DailyChallenge.dat", R"({"pass_months": [202405, 202312, 7, "x"]})");
    GameDailyChallengeManager old;
    EXPECT_TRUE(old.IsIAPPassBought(engine::DateTime(2024, 5, 20)));
    EXPECT_TRUE(old.IsIAPPassBought(engine::DateTime(2023, 12, 1)));
    EXPECT_FALSE(old.IsIAPPassBought(engine::DateTime(2024, 6, 1)));
    auto& record = Record<DailyChallengePersonalData>();
    EXPECT_EQ(record.MonthProgresses().size(), 2u) << "no month for a code that names none";

    // June is new to the record, and the pass is set through the manager while the win goes in
    // through the record. Both end up in the one saved file.
    old.SetHasPass(engine::DateTime(2024, 6, 3), true);
    record.SafeGetProgress(5, 2024).AddWonDay(engine::DateTime(2024, 5, 9));
    Save<DailyChallengePersonalData>();
    // A separate object parses the file, so the checks see what was written and not what the
    // manager still holds in memory.
    DailyChallengePersonalData again;
    again.Deserialize(testsupport::ReadFile(dir.Path() / "DailyChallenge.dat"));
    // May 2024 and December 2023 from the old codes, plus June 2024.
    ASSERT_EQ(again.MonthProgresses().size(), 3u);
    EXPECT_TRUE(again.SafeGetProgress(6, 2024).hasPass);
    EXPECT_TRUE(again.SafeGetProgress(5, 2024).hasPass);
    EXPECT_TRUE(again.SafeGetProgress(5, 2024).IsWin(9));
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "DailyChallenge.dat").find("pass_months"), std::string::npos);
}
