/*
 * Runs the skin and story managers on the shipped settings and checks ownership, use, prices,
 * offers and unlocks. Each manager keeps its state in a personal data record, which the tests
 * reach in two ways: through the manager's own methods, or by writing into the record directly to
 * set up a state first. Whether a change was saved is read from the record's file on disk, and
 * whether it was announced from the callback lists. Prices and rewards also depend on the
 * configuration, so tests that need one start it before they ask.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

#include "features/stories_skins_shop/SkinPersonalData.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "game/GameManagerSettings.h"
#include "game/wallet/WalletFixture.h"

using namespace kinloom;

namespace {

// Hands out the live record by reference, so a test can plant state that the manager was never
// told about.
SkinPersonalData& SkinRecord() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }
StoryPersonalData& StoryRecord() { return PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>(); }

}  // namespace

class SkinAndStoryTest : public WalletTest {
protected:
    // The base fixture has already wired the managers together. Initialize is left to the tests,
    // because some must change the record before it runs.
    SkinAndStoryTest() {
        auto settings = GameManagerSettings::Shipped();
        skins.LoadSettings(settings);
        stories.LoadSettings(settings);
    }
    // Owns the callbacks the tests register. As a member of the derived class it ends before the
    // managers in the base.
    engine::Lifetime owner;
};

TEST_F(SkinAndStoryTest, AUsedSkinTheCatalogueLostFallsBackToTheDefault) {
    // Both uses are planted before Initialize, which is where a used id is held against the
    // catalogue. Only the frame id is unknown there, so only the frame falls back and the panel
    // keeps its choice.
    SkinRecord().UseSkin(SkinType::Frame, "frame_removed");
    SkinRecord().UseSkin(SkinType::Panel, "panel_wood");
    skins.Initialize();
    EXPECT_EQ(skins.GetSkinFrame()->Id(), "frame_default");
    EXPECT_EQ(skins.GetSkinBackground()->Id(), "background_default");
    EXPECT_EQ(skins.GetSkinPanel()->Id(), "panel_wood");
    // The fallback lives in memory: starting up with a lost skin must not write the record.
    EXPECT_FALSE(PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>());
}

TEST_F(SkinAndStoryTest, SkinStatesFromOwnershipAndUse) {
    StartWith(R"({"models": {}})");
    skins.Initialize();
    using S = SkinState;
    // Nothing has been used yet, so the default counts as the used frame.
    EXPECT_EQ(skins.GetSkinFrameState("frame_default"), S::Used);
    skins.UseSkin("frame_gold");  // use does not own
    EXPECT_EQ(skins.GetSkinFrameState("frame_default"), S::Unused) << "a free skin is owned";
    EXPECT_EQ(skins.GetSkinFrameState("frame_gold"), S::Used);
    EXPECT_EQ(skins.GetSkinFrameState("frame_silver"), S::Locked);
    // The id alone is not enough: a known frame asked for under type None has no state.
    EXPECT_EQ(skins.GetSkinState(SkinType::None, "frame_gold"), S::None);
    EXPECT_FALSE(skins.IsSkinFrameOwned("frame_unknown"));
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 0);
    skins.OwnSkin("frame_silver", true, false);
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 1);
    EXPECT_FALSE(skins.IsAllSkinOwned(true));
    // After this call the count with secret skins left out is complete, while the full count is
    // not.
    skins.OwnExistingSkins();
    EXPECT_TRUE(skins.IsAllSkinOwned(true));
    EXPECT_FALSE(skins.IsAllSkinOwned(false)) << "secret skins are not granted by owning every existing one";
}

TEST_F(SkinAndStoryTest, APriceComesFromTheRemoteCostOrTheCoinListByPosition) {
    // The lookup runs from General to its SkinConfig, from there to the listed skin entries, and
    // from each entry's Cost to a CostData record. For panel_marble that is entry b, cost ham,
    // type 2 and amount 4, which gives 4 of the town currency.
    StartWith(R"({"models": {"CostData": [{"id": "free", "Type": 3, "Amount": 7}, {"id": "ham", "Type": 2, "Amount": 4},
                                          {"id": "ad", "Type": 0, "Amount": 1}],
        "SkinConfigData": [{"id": "a", "SkinId": "frame_gold", "Cost": "free"}, {"id": "b", "SkinId": "panel_marble", "Cost": "ham"},
                           {"id": "c", "SkinId": "background_garden", "Cost": "ad"}],
        "SkinConfig": [{"id": "skins", "Skins": ["a", "b", "c"]}], "General": [{"id": "general", "SkinConfig": "skins"}]}})");
    using P = std::pair<PaymentType, int>;
    EXPECT_EQ(skins.GetSkinFramePayment("frame_gold"), P(PaymentType::HardCurrency, 7)) << "a remote Free cost is a coin price";
    EXPECT_EQ(skins.GetSkinPanelPayment("panel_marble"), P(PaymentType::TownCurrency, 4));
    EXPECT_EQ(skins.GetSkinBackgroundPayment("background_garden"), P(PaymentType::Ads, 1));
    // No remote entry names frame_silver, so its price comes from the coin list by its place among
    // the coin frames.
    EXPECT_EQ(skins.GetSkinFramePayment("frame_silver"), P(PaymentType::HardCurrency, 500)) << "second coin frame";
    EXPECT_EQ(skins.GetSkinFramePayment("frame_star"), P(PaymentType::Ads, 1));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::None, "frame_star"), P(PaymentType::None, 1));
    // With one price left, the second coin frame has no entry of its own and takes the last one,
    // 250.
    skins.SetCosts({250});
    EXPECT_EQ(skins.GetSkinFramePayment("frame_silver"), P(PaymentType::HardCurrency, 250)) << "clamped to the list";
}

TEST_F(SkinAndStoryTest, OwningSkinsSavesOnlyWhatIsNewButAlwaysCallsBack) {
    std::vector<std::vector<std::string>> owned;
    skins.OwnCallback.Add(owner, [&](const std::vector<std::string>& ids) { owned.push_back(ids); });
    // A new skin makes OwnSkin return true, but this call writes no file. That keeps the disk
    // clean, so the checks below show what OwnSkins itself saves.
    EXPECT_TRUE(skins.OwnSkin("frame_star", false, true));
    EXPECT_FALSE(PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>());
    skins.OwnSkins({"frame_star"});
    EXPECT_FALSE(PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>()) << "nothing new, nothing saved";
    // An empty list does not call back: three calls so far, yet only two entries in the list
    // checked next.
    skins.OwnSkins({});
    EXPECT_EQ(owned, (std::vector<std::vector<std::string>>{{"frame_star"}, {"frame_star"}}));
    // One new id among known ones is enough to save.
    skins.OwnSkins({"frame_star", "background_beach"});
    EXPECT_TRUE(PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>());
}

TEST_F(SkinAndStoryTest, TheExclusiveOfferIsAnUnownedAdvertisementSkin) {
    std::set<std::string> offered;
    // The offer is drawn at random, so many draws are collected into a set. With three candidates
    // and even odds, the chance that fifty draws miss one of them is about five in a billion.
    for (int i = 0; i < 50; ++i) offered.insert(skins.GetExclusiveUnownedSkin()->Id());
    EXPECT_EQ(offered, (std::set<std::string>{"frame_star", "background_beach", "panel_marble"}));
    skins.OwnSkins({"frame_star", "background_beach", "panel_marble"});
    EXPECT_EQ(skins.GetExclusiveUnownedSkin(), nullptr);
}

TEST_F(SkinAndStoryTest, StoryStatesCountsAndTheOffer) {
    EXPECT_EQ(stories.GetLevel("story_2")->_storyNumber, 2);
    EXPECT_EQ(stories.GetLevelNumber("story_graph_2"), 2);
    EXPECT_EQ(stories.GetLevel("nope"), nullptr);
    EXPECT_EQ(stories.GetLevel("nope"), nullptr);
    EXPECT_EQ(stories.GetStoryLevelState("nope"), StoryState::Locked) << "a story no list holds counts as locked";

    // A star without an unlock is enough for the Win state, and a won story also counts as
    // unlocked. Together with story_graph_1 that makes the two unlocked stories below, of which
    // one is a graph story.
    StoryRecord().GetOrCreateData("story_1").StarCount = 1;  // won, never unlocked
    stories.SetStoryIsUnlocked("story_graph_1", true, false, true);
    EXPECT_EQ(stories.GetStoryLevelState("story_1"), StoryState::Win);
    EXPECT_EQ(stories.GetStoryLevelState("story_graph_1"), StoryState::Unlocked);
    EXPECT_EQ(stories.GetStoryLevelState("story_2"), StoryState::Locked);
    EXPECT_EQ(stories.GetUnlockedStoryCount(), 2);
    EXPECT_EQ(stories.GetUnlockedStoryCount(StoryMode::Graph), 1);
    EXPECT_EQ(stories.GetCompletedStoryCount(), 1);
    EXPECT_EQ(stories.GetCompletedStoryCount(StoryMode::Graph), 0);
    EXPECT_FALSE(stories.IsAllStoriesUnlocked());
    // A single draw could avoid the won story by luck, so the offer is asked forty times.
    for (int i = 0; i < 40; ++i) EXPECT_NE(stories.GeOfferLevel()->_storyId, "story_1");

    // Rewards come from the configuration, which the checks above did not need.
    StartShipped();
    EXPECT_EQ(stories.GetReward("story_2"), SimpleGameItem::Coins(100));
    EXPECT_EQ(stories.GetReward("story_graph_2"), SimpleGameItem::Coins(150));
}

TEST_F(SkinAndStoryTest, UnlockingAllStoriesSavesAndCallsBackOnceAndOnlyWhenSomethingChanged) {
    std::vector<size_t> calls;
    stories.UnlockedCallback.Add(owner, [&](const std::vector<std::string>& ids) { calls.push_back(ids.size()); });
    // Unlocked beforehand and without a callback, so that UnlockAllStories finds one story fewer
    // to change and reports all - 1 ids in a single call.
    stories.SetStoryIsUnlocked("story_3", true, false, false);
    stories.UnlockAllStories();
    const size_t all = stories.GetLevels(StoryMode::Classic).size() + stories.GetLevels(StoryMode::Graph).size();
    EXPECT_EQ(calls, (std::vector<size_t>{all - 1}));
    EXPECT_TRUE(stories.IsAllStoriesUnlocked());
    EXPECT_TRUE(PersonalDataManager::Instance().IsPersonalDataSaved<StoryPersonalData>());

    // The first unlock left a file behind. With it removed, a file found after the second call
    // could only have been written by that call.
    std::filesystem::remove(PersonalDataManager::Instance().PathOf(StoryRecord()));
    stories.UnlockAllStories();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(PersonalDataManager::Instance().IsPersonalDataSaved<StoryPersonalData>());
}
