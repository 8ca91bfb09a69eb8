/*
 * Checks the service that looks up stories, tells their state and unlocks them, over a small
 * hand-made catalogue. The fixture fills a catalogue component with classic and graph stories,
 * puts the service on top of it and notes each unlock callback. Player progress goes into the
 * shared personal record, where the service reads it; the presence of a file in the data folder
 * shows whether a call saved.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/LocalReposService.h"
#include "app/StoryService.h"
#include "engine/DataFolder.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "support/FileText.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// Only the id and the mode are set; the other fields keep their defaults.
StoryLevel Story(std::string id, StoryMode mode = StoryMode::Classic) {
    StoryLevel level;
    level._storyId = std::move(id);
    level._storyMode = mode;
    return level;
}

// A service over three classic stories and two graph stories, the graph list holding "c2" too.
class StoryServiceTest : public testsupport::GameEngineFixture {
protected:
    StoryServiceTest() {
        repos = &Create("Repos").AddComponent<LocalReposService>();
        repos->_levelPrefabs = {Story("c1"), Story("c2"), Story("c3")};
        // The list holds two special cases: "c2" is also a classic story, which tests which list
        // wins, and the empty id stands for an unfilled slot that counts and unlocks must skip.
        repos->_levelGraphPrefabs = {Story("g1", StoryMode::Graph), Story("c2", StoryMode::Graph), Story("", StoryMode::Graph)};
        service.emplace(*repos);
        // Each callback adds one list of ids, so the size of calls is the number of callbacks and
        // not the number of stories.
        service->UnlockedCallback.Add(GetEngine(), [this](std::vector<std::string> ids) { calls.push_back(std::move(ids)); });
    }
    static StoryPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }
    // The tests tell a save by its file. To detect a second save they delete the file first and
    // see whether it comes back.
    static bool Saved(const char* name = "Story.dat") { return std::filesystem::exists(engine::DataFolder::Path() / name); }
    static void Win(const std::string& id, int stars) { Record().RecordWin(id, stars); }

    LocalReposService* repos = nullptr;
    // Optional because the service needs the catalogue component, which the constructor creates
    // first.
    std::optional<StoryService> service;
    std::vector<std::vector<std::string>> calls;
};

}  // namespace

TEST_F(StoryServiceTest, LookupsTakeTheClassicStoryFirstAndForgetNothing) {
    // The pointer is compared and not just the id, since both lists hold a "c2".
    EXPECT_EQ(service->GetLevel("c2"), &repos->_levelPrefabs[1]);
    EXPECT_EQ(service->GetLevelNumber("c2"), 2);
    // Numbers start at 1 within the story's own list, so the first graph story is 1 and not 4. An
    // unknown id gives 0.
    EXPECT_EQ(service->GetLevelNumber("g1"), 1);
    EXPECT_EQ(service->GetLevelNumber("nope"), 0);
    EXPECT_EQ(service->GetLevel("nope"), nullptr);
    EXPECT_TRUE(service->GetLevels(StoryMode::None).empty());
    // The list is returned as it stands, empty slot included; skipping that slot is left to the
    // counts.
    EXPECT_EQ(service->GetLevels(StoryMode::Graph).size(), 3u);
}

TEST_F(StoryServiceTest, AnUnknownIdIsLockedAndLeavesTheRecordAlone) {
    EXPECT_EQ(service->GetStoryLevelState("nope"), StoryState::Locked);
    // FindData is used because the record's other lookups would add the very entry that must not
    // exist.
    EXPECT_EQ(Record().FindData("nope"), nullptr);
}

TEST_F(StoryServiceTest, CountsSkipEmptySlotsAndCountWonStoriesAsUnlocked) {
    // The win sets stars only, yet "c1" counts as unlocked. With "g1" that makes two unlocked
    // stories but just one completed.
    Win("c1", 2);
    Record().SetIsUnlocked("g1", true);
    EXPECT_EQ(service->GetUnlockedStoryCount(), 2);
    EXPECT_EQ(service->GetUnlockedStoryCount(StoryMode::Graph), 1);
    EXPECT_EQ(service->GetCompletedStoryCount(), 1);
    EXPECT_EQ(service->GetCompletedStoryCount(StoryMode::Graph), 0);
    EXPECT_FALSE(service->IsAllStoriesUnlocked());
    service->UnlockAllStories();
    EXPECT_TRUE(service->IsAllStoriesUnlocked());
    EXPECT_EQ(Record().FindData(""), nullptr) << "an empty slot gets no record";
}

TEST_F(StoryServiceTest, UnlockAllSavesAndCallsBackOnceOnlyWhenSomethingWasLocked) {
    Record().SetIsUnlocked("c1", true);
    service->UnlockAllStories();
    EXPECT_TRUE(Saved());
    ASSERT_EQ(calls.size(), 1u);
    // "c1" was open already and isn't reported. "c2" appears once although both lists hold it, and
    // the empty slot is left out.
    EXPECT_EQ(calls[0], (std::vector<std::string>{"c2", "c3", "g1"}));

    // A save would write the missing file again.
    std::filesystem::remove(engine::DataFolder::Path() / "Story.dat");
    service->UnlockAllStories();
    EXPECT_FALSE(Saved());
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(StoryServiceTest, UnlockingOneCallsBackWithoutSavingUnlessAsked) {
    service->SetStoryIsUnlocked("c3", true, false, true);
    // Four arguments: the id, the new state, whether to save and whether to call back. Here the
    // callback comes at once and no file is written.
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"c3"}}));
    EXPECT_FALSE(Saved());
    EXPECT_EQ(service->GetStoryLevelState("c3"), StoryState::Unlocked);
    service->SetStoryIsUnlocked("c3", false, true, true);
    EXPECT_EQ(calls.size(), 1u) << "locking never calls back";
    EXPECT_TRUE(Saved());
}

TEST_F(StoryServiceTest, TheOfferIsAnUnwonStoryOrNone) {
    // Winning "c2" settles it in both lists because the record goes by id, so "g1" is the one
    // story left. Twenty draws make it unlikely that a wrong candidate goes unnoticed.
    for (const char* id : {"c1", "c2", "c3"}) Win(id, 1);
    for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(service->GetOfferLevel(), &repos->_levelGraphPrefabs[0]) << "the one unwon, locked";
    Win("g1", 3);
    EXPECT_EQ(service->GetOfferLevel(), nullptr);
}

TEST_F(StoryServiceTest, StarsAreClaimableOnceOneMoreIsCollected) {
    Win("c1", 3);
    // 3 + 2 = 5 stars are collected and none are claimed yet, so there is something to claim. Once
    // 5 are marked as claimed, a sixth star is needed, which the win of "g1" brings at the end.
    Win("c2", 2);
    EXPECT_EQ(service->GetCollectedStarCount(), 5);
    EXPECT_TRUE(service->IsStarClaimable());
    service->MarkStarsClaimed(5);
    EXPECT_TRUE(Saved("ChallengeStar.dat"));
    EXPECT_FALSE(service->IsStarClaimable());

    std::filesystem::remove(engine::DataFolder::Path() / "ChallengeStar.dat");
    service->MarkStarsClaimed(5);
    // The lower count must not replace the stored one: falling back to 4 would make the fifth star
    // claimable again.
    service->MarkStarsClaimed(4);
    EXPECT_FALSE(Saved("ChallengeStar.dat")) << "a count not above the stored one saves nothing";
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>().LastClaimedStar(), 5);
    Win("g1", 1);
    EXPECT_TRUE(service->IsStarClaimable());
}

TEST_F(StoryServiceTest, OnceTheBootScenesCataloguesAreGoneThereAreNoStories) {
    // This lookup comes first so that a result remembered by the service would show up as a stale
    // pointer once the component is destroyed.
    ASSERT_NE(service->GetLevel("c2"), nullptr) << "remembered before the catalogues go";
    engine::DestroyImmediate(*repos);
    Step();
    EXPECT_EQ(service->GetLevel("c2"), nullptr);
    EXPECT_EQ(service->GetPlayLevelPrefab("c2"), nullptr);
    EXPECT_EQ(service->GetLevelNumber("c2"), 0);
    EXPECT_TRUE(service->GetLevels(StoryMode::Classic).empty());
    EXPECT_EQ(service->GetStoryLevelState("c2"), StoryState::Locked);
    EXPECT_EQ(service->GetUnlockedStoryCount(), 0);
    EXPECT_EQ(service->GetOfferLevel(), nullptr);
    // With no catalogue there is nothing to unlock, so neither a callback nor a save may follow.
    service->UnlockAllStories();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Saved());
}
