/*
 * Plays one interstitial and one rewarded video in an old-generation run, then counts what the run
 * wrote to its mobile event log. The counts are exact, so a second reporter fails the test just as
 * a missing report does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Json.h"
#include "game/GameManager.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WindowTest.h"

namespace {

using namespace kinloom;

int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    // Each search starts behind the last match, so matches do not overlap: "aa" is found once in
    // "aaa". The sought text must not be empty, since the step would then be zero.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// An old-generation run also starts the newer generation's ad services; they hear the same units, so only the
// old core may report: one display and one revenue for each advertisement.
TEST(AdReportsOnceTest, AnOldGenerationRunReportsEachAdvertisementOnce) {
    const auto dir = std::filesystem::temp_directory_path() / "AdReportsOnceTest";
    std::filesystem::remove_all(dir);
    const auto data = dir / "data";
    testsupport::WritePrefs(data, engine::Json{{"PrefKey_LevelLinear", 7}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 1}})");
    menutest::WriteOldGenerationConfig(dir / "config.json");
    {
        // The run lives in this block so that it has ended before its event file is read.
        menutest::OldRoadRun run(data, dir / "config.json", testsupport::kWindowSize, 7);
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(run.StepUntil([&] { return gm->IntAdManager()->IsReady() && gm->RVAdManager()->IsReady(); }, 60 * 30));
        ASSERT_TRUE(gm->IntAdManager()->Show("game_win"));
        // At 60 steps a second this is 3 s, which outlasts the 1 s advertisement before the next
        // one is asked for.
        run.Step(60 * 3);
        ASSERT_TRUE(gm->RVAdManager()->Show("revive", [] {}));
        run.Step(60 * 3);
    }
    const std::string mobile = testsupport::ReadFile(data / sdk::EventLog::kFolder / "mobile.jsonl");
    // This text stops after the type and matches any placement; the longer one below shows that
    // the single display was "game_win".
    EXPECT_EQ(Occurrences(mobile, R"("ad_show","parameters":{"ad_type":"interstitial")"), 1) << mobile;
    EXPECT_EQ(Occurrences(mobile, R"("ad_show","parameters":{"ad_type":"interstitial","placement":"game_win")"), 1);
    EXPECT_EQ(Occurrences(mobile, R"("ad_show","parameters":{"ad_type":"rewarded_video")"), 1) << mobile;
    // One for the interstitial and one for the rewarded video.
    EXPECT_EQ(Occurrences(mobile, R"("ad_impression")"), 2) << mobile;
    std::filesystem::remove_all(dir);
}

}  // namespace
