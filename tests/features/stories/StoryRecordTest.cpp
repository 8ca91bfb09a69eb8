/*
 * Checks how the player's story record is stored, read back and interpreted. Most tests work on
 * one shared record held by the personal data manager: they put a text in the data folder, drop
 * the manager so that the next access reads the folder again, and compare the entries or the exact
 * text saved. Others check the rules that rest on a story's data, such as its state, the coins for
 * its stars and the count of bought stories.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "features/stories_skins_shop/StoryLibrary.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/config/Profile.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;
using engine::LogCapture;

namespace {

class StoryRecord : public testsupport::GameEngineFixture {
protected:
    // Goes through the manager on each call, so after ResetInstance the next call gets the newly
    // read record. A reference kept from before the reset must not be used any more.
    static StoryPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
    static void Save() { PersonalDataManager::Instance().SavePersonalData<StoryPersonalData>(); }
    static std::filesystem::path File(const std::string& name = "Story.dat") { return engine::DataFolder::Path() / name; }
    static std::string Written() { return testsupport::ReadFile(File()); }
    // As the next run finds the folder.
    void RestartWith(const std::string& text) {
        // The file has to be written before the manager is dropped, because the next Record() call
        // reads what is in the folder.
        testsupport::WriteFile(File(), text);
        PersonalDataManager::ResetInstance();
    }
};

}  // namespace

TEST_F(StoryRecord, WritesTheCompactFormAndReadsItBackAfterARestart) {
    StoryData& s = Record().GetOrCreateData("s_01");
    s.SetIsUnlocked(true);
    s.RecordLose();
    // One loss and one win make the two attempts expected in the file.
    s.RecordWin(3);
    Save();
    // The whole text is compared, so a change of key names, key order or spacing fails here.
    EXPECT_EQ(Written(), R"({"stories":[{"id":"s_01","attempt_count":2,"is_unlocked":true,"star_count":3}]})");

    PersonalDataManager::ResetInstance();
    const StoryData* read = Record().FindData("s_01");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AttemptCount, 2);
    EXPECT_TRUE(read->IsUnlocked);
    EXPECT_EQ(read->StarCount, 3);
}

TEST_F(StoryRecord, DuplicateIdsStayAndTheFirstAnswers) {
    RestartWith(R"({"stories":[{"id":"a","star_count":1},{"id":"a","is_unlocked":true,"star_count":3}]})");
    // The first "a" has a star but isn't unlocked, the second is unlocked with three stars. Win
    // together with not unlocked can therefore only come from the first.
    EXPECT_EQ(StoryLibrary::StateOf(Record().GetOrCreateData("a")), StoryState::Win);
    EXPECT_FALSE(Record().IsUnlocked("a"));
    Record().RecordWin("a", 2);
    ASSERT_EQ(Record().StoriesData().size(), 2u);
    // A win with 2 stars raises the first entry from 1 and leaves the second at 3. The total
    // counts both duplicates: 2 + 3 = 5.
    EXPECT_EQ(Record().StoriesData()[0].StarCount, 2);
    EXPECT_EQ(Record().StoriesData()[1].StarCount, 3);
    EXPECT_EQ(Record().GetCollectedStarCount(), 5);
    Save();
    EXPECT_EQ(Written(), R"({"stories":[{"id":"a","attempt_count":1,"is_unlocked":false,"star_count":2},)"
                         R"({"id":"a","attempt_count":0,"is_unlocked":true,"star_count":3}]})");
}

TEST_F(StoryRecord, QueryingANeverPlayedStoryAddsAZeroRecordTheNextSaveWrites) {
    // The query looks harmless but adds an entry with zeros, so asking about a story changes what
    // the next save writes.
    EXPECT_FALSE(Record().IsUnlocked("new_one"));
    Save();
    EXPECT_EQ(Written(), R"({"stories":[{"id":"new_one","attempt_count":0,"is_unlocked":false,"star_count":0}]})");
}

TEST_F(StoryRecord, TextsWithoutStoriesOrOfTheWrongShapeLeaveTheList) {
    Record().SetIsUnlocked("kept", true);
    // An object without "stories" parses, yet it doesn't empty the list.
    Record().Deserialize("{}");
    EXPECT_TRUE(Record().IsUnlocked("kept"));

    // The cloud section: not an object, or "stories" neither list nor map, is logged and changes nothing.
    for (const char* section : {R"("text")", R"({"stories":5})", R"({"stories":"s"})"}) {
        LogCapture log;
        Record().ProcessCloudSave(engine::Json::parse(section));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << section;
        ASSERT_EQ(Record().StoriesData().size(), 1u) << section;
        EXPECT_TRUE(Record().IsUnlocked("kept"));
    }
    Record().ProcessCloudSave(engine::Json::parse(R"({"stories":[{"id":"cloud","star_count":2}]})"));
    // A well-formed cloud section replaces the list instead of merging with it: "kept" is gone and
    // only "cloud" remains.
    ASSERT_EQ(Record().StoriesData().size(), 1u);
    EXPECT_EQ(Record().StoriesData()[0].StoryId, "cloud");
    EXPECT_EQ(Record().GetCloudSaveData(), engine::Json::parse(Record().Serialize()));
}

TEST_F(StoryRecord, AValueOfTheWrongTypeIsReadAsMissingAndLogged) {
    LogCapture log;
    // Two of the three values have the wrong type, the text "yes" for a flag and the text "3" for
    // a number. Each is logged and falls back to its default, while the attempt count of 4 beside
    // them is still read.
    RestartWith(R"({"stories":[{"id":"s","attempt_count":4,"is_unlocked":"yes","star_count":"3"}]})");
    const StoryData& s = Record().GetOrCreateData("s");
    EXPECT_EQ(s.AttemptCount, 4);
    EXPECT_FALSE(s.IsUnlocked);
    EXPECT_EQ(s.StarCount, 0);
    EXPECT_EQ(log.Count("has the wrong type"), 2);
}

TEST_F(StoryRecord, TheEarlierMapFormReadsIntoTheSameStories) {
    // The map form has the story id as key and shorter field names. The first story has stars and
    // so is won; the second is unlocked with none.
    RestartWith(R"({"stories":{"story_1":{"attempts":3,"unlocked":true,"stars":2},"story_graph_1":{"attempts":1,"unlocked":true,"stars":0}}})");
    EXPECT_EQ(StoryLibrary::StateOf(Record().GetOrCreateData("story_1")), StoryState::Win);
    EXPECT_EQ(Record().GetOrCreateData("story_1").AttemptCount, 3);
    EXPECT_EQ(StoryLibrary::StateOf(Record().GetOrCreateData("story_graph_1")), StoryState::Unlocked);
    // The next save after a change writes the current form.
    Record().RecordLose("story_1");
    Save();
    EXPECT_EQ(Written(), R"({"stories":[{"id":"story_1","attempt_count":4,"is_unlocked":true,"star_count":2},)"
                         R"({"id":"story_graph_1","attempt_count":1,"is_unlocked":true,"star_count":0}]})");
}

TEST_F(StoryRecord, AFileThatDoesNotParseIsMovedAsideAndTheRecordStartsEmpty) {
    LogCapture log;
    // The text breaks off in the middle of an entry. The broken text must be kept unchanged under
    // the .bad name, so the player's data isn't lost when the record starts empty.
    RestartWith(R"({"stories":[{"id":"s")");
    EXPECT_TRUE(Record().StoriesData().empty());
    EXPECT_EQ(testsupport::ReadFile(File("Story.dat.bad")), R"({"stories":[{"id":"s")");
    EXPECT_TRUE(log.Contains("Story.dat"));
}

TEST_F(StoryRecord, StateAndResultsFollowTheRecord) {
    struct Case {
        bool unlocked;
        int stars;
        StoryState state;
    };
    // Stars come before the unlocked flag: a story with stars is won even if it was never marked
    // as unlocked. The flag only decides between unlocked and locked when there are no stars.
    for (const Case& c : std::vector<Case>{{false, 2, StoryState::Win}, {true, 1, StoryState::Win},
                                           {true, 0, StoryState::Unlocked}, {false, 0, StoryState::Locked}}) {
        StoryData d("s");
        d.IsUnlocked = c.unlocked;
        d.StarCount = c.stars;
        EXPECT_EQ(StoryLibrary::StateOf(d), c.state) << c.unlocked << " " << c.stars;
    }
    StoryData d("s");
    d.RecordWin(3);
    // A weaker win later doesn't lower the stars, so 3 stays. Wins and losses both count as
    // attempts, which makes three.
    d.RecordWin(1);
    d.RecordLose();
    EXPECT_EQ(d.StarCount, 3);
    EXPECT_EQ(d.AttemptCount, 3);
    const StoryData copy(d);
    d.RecordLose();
    EXPECT_EQ(copy.AttemptCount, 3) << "a copy is a snapshot";
}

TEST_F(StoryRecord, StarCoinsComeFromTheFirstCoinReward) {
    const std::vector<SimpleGameItem> ten{SimpleGameItem::Hammers(50), SimpleGameItem::Coins(10), SimpleGameItem::Coins(99)};
    // Each star is worth a third of the reward, rounded down: 10 coins give 3, 6 and 10 for one,
    // two and three stars. A star count of 4 is out of range and pays 0. The hammers before the
    // coins are passed over, and the later 99 coins are ignored.
    const int expected[] = {0, 3, 6, 10, 0};
    for (int stars = 0; stars <= 4; ++stars) {
        EXPECT_EQ(StoryLevel::StarHardCurrencyReward(ten, stars), expected[stars]) << stars;
        EXPECT_EQ(StoryLevel::StarHardCurrencyReward({SimpleGameItem::Hammers(10)}, stars), 0);
        EXPECT_EQ(StoryLevel::StarHardCurrencyReward({SimpleGameItem::Coins(0)}, stars), 0);
    }
}

TEST_F(StoryRecord, BoughtStoriesCountUpFromNoKey) {
    auto& prefs = engine::Prefs::Current();
    EXPECT_FALSE(prefs.HasKey("stories_bought"));
    // The count has to work without a live-ops profile, and starts at 1 when the key doesn't exist
    // yet.
    EXPECT_EQ(StoryLibrary::RecordStoryBought(), 1) << "before the live-ops profile is there";

    LiveOpsSystem::Current().Initialize();
    auto& service = LiveOpsSystem::Get<LiveOpsService>();
    service.Initialize();
    ASSERT_TRUE(StepUntil([&] { return service.IsProfileReady(); }, 60));
    EXPECT_EQ(StoryLibrary::RecordStoryBought(), 2);
    EXPECT_EQ(prefs.GetInt("stories_bought"), 2);
    // The profile shows 2 although only the second purchase was made while it was ready, so it
    // takes over the total and doesn't count from its own start.
    EXPECT_EQ(service.Profile->Activity().StoryBought(), 2);
}
