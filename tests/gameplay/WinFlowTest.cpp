/*
 * Plays the chain that follows a won level: an offer of a challenge, a skin or a story, or else an
 * interstitial and the end of the chain. Each test sets up the ad service and what the player
 * owns, hands a level number to the handler, then presses the real popups' buttons. The outcome
 * arrives through three callbacks, for done, a requested challenge and a requested story, which
 * the fixture records. Most checks depend on stepping frames first, because popups fade and ads
 * take time.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticManager.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/GameplayWinFlowHandler.h"
#include "engine/ui/Text.h"
#include "gameplay/UnlockPopup.h"
#include "menu/NoInternetPopup.h"
#include "platform/IntAdManager.h"
#include "platform/RVAdManager.h"
#include "sdk/ads/AdMediation.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

// The post-win chain of a main level on the shipped schedule (challenges from 7 every 5, stories from 10
// every 5, exclusive skins from 15 every 15), with the game manager's popups.
class WinFlowTest : public RootTest {
protected:
    // Scripts the ad service before the game starts, and subscribes the callbacks before the
    // handler is initialized. With the fill "always" it also waits for a rewarded video to be
    // ready, so a press in a test can show one at once. The `show` list scripts how shown ads end.
    GameManager& Ready(const std::string& fill = "none", std::vector<std::string> show = {}) {
        engine::Json ads{{"fill", fill}, {"duration_s", 0}};
        if (!show.empty()) ads["show"] = {{"script", show}};
        Behave("ads", ads);
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&analytics);
        auto& object = engine::SceneObject::Create("WinFlow");
        flow = &object.AddComponent<GameplayWinFlowHandler>();
        flow->DoneCallback.Add(*flow, [this] { ++done; });
        flow->RequestChallengeCallback.Add(*flow, [this](int n) { challenge = n; });
        flow->RequestStoryCallback.Add(*flow, [this](const StoryLevel& s) { story = s.StoryId(); });
        flow->Initialize();
        if (fill == "always") {
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        return gm;
    }
    // A missing popup counts as closed, and one in the middle of a fade counts as open while it is
    // more than half visible.
    template <class Popup>
    static bool Open(Popup* popup) { return popup && popup->_canvasGroup->GetAlpha() > 0.5f; }
    enum class Shown { None, Unlock, Skin, Story };
    // Steps 60 frames first so that a fade can finish, which means that asking also moves the game
    // on. Anything expected right after the win must be checked before this call.
    Shown Which() {
        Step(60);
        auto& gm = Root();
        if (Open(gm.UnlockPopup())) return Shown::Unlock;
        if (Open(gm.SkinOfferPopup())) return Shown::Skin;
        if (Open(gm.StoryOfferPopup())) return Shown::Story;
        return Shown::None;
    }
    void OwnEveryExclusiveSkin() {
        // Ends only because each skin, once owned, is no longer returned; when none is left the
        // result is null.
        auto& skins = *Root().SkinManager();
        while (const BaseSkin* s = skins.GetExclusiveUnownedSkin()) skins.OwnSkin(s->Id(), false, false);
    }
    void NoAds() { Root().ShopManager()->SetNoAds(true, false); }
    void StarEveryStory() {
        auto& record = PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>();
        for (StoryMode mode : {StoryMode::Classic, StoryMode::Graph})
            for (const StoryLevel& s : Root().StoryManager()->GetLevels(mode)) record.RecordWin(s.StoryId(), 3);
    }

    GameplayWinFlowHandler* flow = nullptr;
    // Counted rather than flagged, so a chain that reports its end twice is caught.
    int done = 0;
    int challenge = 0;
    std::string story;
    RecordingClient analytics;
};

TEST_F(WinFlowTest, TheDefaultScheduleOffersOneThingPerWin) {
    struct Case {
        const char* name;
        int level;
        bool ownAllSkins;
        Shown shown;
        int challengeNumber;
        bool starAllStories = false;
    };
    // Level 12 gives challenge 2 because (12 - 7) / 5 + 1 = 2. Levels 15 and 30 are due for both a
    // skin and a story, and the skin goes first; the story gets its turn only when no exclusive
    // skin is left. A challenge number of -1 means that none was offered.
    const Case cases[] = {
        {"level 7: challenge 1", 7, false, Shown::Unlock, 1},
        {"level 12: challenge 2", 12, false, Shown::Unlock, 2},
        {"level 10: a story", 10, false, Shown::Story, -1},
        {"level 15: a skin", 15, false, Shown::Skin, -1},
        {"level 15 without an exclusive skin left: a story", 15, true, Shown::Story, -1},
        {"level 30: the skin before the story", 30, false, Shown::Skin, -1},
        {"level 8: nothing, and done at once under no-ads", 8, false, Shown::None, -1},
        {"level 10 without a story left to offer: nothing, and done", 10, false, Shown::None, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game: the level 30 case expects a skin, though an earlier case
        // has taken them all.
        Restart();
        done = 0;
        Ready();
        NoAds();
        if (c.ownAllSkins) OwnEveryExclusiveSkin();
        if (c.starAllStories) StarEveryStory();
        flow->HandleWinFlow(c.level);
        if (c.shown == Shown::None) {
            // Checked before any frame is stepped: under no-ads the chain ends inside the call
            // itself.
            EXPECT_EQ(done, 1);
        }
        EXPECT_EQ(Which(), c.shown);
        EXPECT_EQ(flow->ChallengeLevelNumber(), c.challengeNumber);
        if (c.shown != Shown::None) {
            EXPECT_EQ(done, 0);
        }
    }
}

TEST_F(WinFlowTest, AChallengeBeyondTheExistingOnesFallsThrough) {
    auto& gm = Ready();
    NoAds();
    // Level 12 asks for challenge 2, which no longer exists. The level is due for neither a story
    // nor a skin, so the chain just ends.
    gm.ChallengeManager()->SetChallengeCount(1);
    flow->HandleWinFlow(12);
    EXPECT_EQ(flow->ChallengeLevelNumber(), -1);
    EXPECT_EQ(Which(), Shown::None);
    EXPECT_EQ(done, 1);
}

TEST_F(WinFlowTest, TheUnlockPlaysTheChallengeOnlyWhenTheBalanceCoversIt) {
    for (const int coins : {10, 1000}) {
        SCOPED_TRACE(coins);
        Restart();
        challenge = 0;
        done = 0;
        // The recording client belongs to the fixture and outlives the restart, so the first
        // round's events would otherwise count in the second.
        analytics.events.clear();
        auto& gm = Ready();
        NoAds();
        gm.CurrencyManager()->SetHardCurrency(coins, true);
        const int cost = gm.ChallengeManager()->GetUnlockCost(1);
        // Makes sure that the balance of 10 really is too small, so the refused case is tested.
        ASSERT_GT(cost, 10);
        flow->HandleWinFlow(7);
        ASSERT_EQ(Which(), Shown::Unlock);
        const engine::ui::Text* price = gm.UnlockPopup()->_costText.Get();
        ASSERT_NE(price, nullptr);
        EXPECT_TRUE(price->GetSceneObject().IsActiveInHierarchy()) << "the card says what the button spends";
        EXPECT_EQ(price->GetText().rfind("-" + std::to_string(cost) + " ", 0), 0u) << price->GetText();
        gm.UnlockPopup()->_button->Press();
        // The second press must do nothing: a paid unlock takes the cost once and requests the
        // challenge once, and a refused one ends the chain once.
        gm.UnlockPopup()->_button->Press();
        Step(60);
        const bool paid = coins >= cost;
        // A refused unlock ends the chain instead: a locked challenge is never played for free.
        EXPECT_EQ(challenge, paid ? 1 : 0);
        EXPECT_EQ(done, paid ? 0 : 1);
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), paid ? coins - cost : coins);
        const ChallengeData* entry = PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().Find("challenge1");
        // A refused unlock may leave no record at all, so a missing entry counts as locked.
        EXPECT_EQ(entry && entry->IsUnlocked, paid);
        EXPECT_EQ(analytics.Last("ChallengeUnlock") != nullptr, paid);
        EXPECT_FALSE(Open(gm.UnlockPopup()));
    }
}

TEST_F(WinFlowTest, OfflineTheUnlockOpensTheNoInternetPopupWhoseRetryPlaysOnceOnline) {
    auto& gm = Ready();
    NoAds();
    // Takes no-ads back off, so the unlock runs as it does for a player who gets ads.
    gm.ShopManager()->SetNoAds(false, false);
    // Being offline doesn't hold back the offer itself; the connection matters only when the
    // button is pressed.
    Behave("reachability", {{"online", false}});
    flow->HandleWinFlow(7);
    ASSERT_EQ(Which(), Shown::Unlock);
    gm.UnlockPopup()->_button->Press();
    Step(60);
    EXPECT_TRUE(Open(gm.NoInternetPopup()));
    EXPECT_EQ(challenge, 0);
    Behave("reachability", {{"online", true}});
    gm.NoInternetPopup()->_actionButton->Press();
    Step(60);
    EXPECT_EQ(challenge, 1);
    EXPECT_FALSE(Open(gm.NoInternetPopup()));
}

TEST_F(WinFlowTest, AStoryOfferNeedsNoVideoWithEveryStoryUnlocked) {
    auto& gm = Ready();
    NoAds();
    // The ad service has no fill in this test, so the story can be requested only if the press
    // skips the video.
    gm.ShopManager()->SetIsUnlockStories(true, false);
    flow->HandleWinFlow(10);
    ASSERT_EQ(Which(), Shown::Story);
    const std::string offered = flow->OfferedStory()->StoryId();
    gm.StoryOfferPopup()->_button->Press();
    Step(60);
    EXPECT_EQ(story, offered);
    EXPECT_EQ(done, 0);
}

TEST_F(WinFlowTest, AVideoWithoutRewardLeavesTheStoryOfferOpen) {
    auto& gm = Ready("always", {"closed_early"});
    NoAds();
    gm.ShopManager()->SetNoAds(false, false);
    flow->HandleWinFlow(10);
    ASSERT_EQ(Which(), Shown::Story);
    gm.StoryOfferPopup()->_button->Press();
    // The ad has to be gone before the result is judged, and the frames after it give a late
    // reward or a closing popup time to show up.
    StepUntil([] { return !sdk::ads::AdMediation::Current().IsShowing(); });
    Step(60);
    EXPECT_TRUE(story.empty());
    EXPECT_EQ(done, 0);
    // The offer stays up and the chain is neither finished nor moved on, so the player can press
    // again.
    EXPECT_TRUE(Open(gm.StoryOfferPopup()));
    const std::string id = flow->OfferedStory()->StoryId();
    EXPECT_EQ(gm.StoryManager()->GetStoryLevelState(id), StoryState::Locked);
}

TEST_F(WinFlowTest, ASkinTakenByVideoEndsAfterTheClaimThePauseAndTheHide) {
    auto& gm = Ready("always", {"ok"});
    flow->HandleWinFlow(15);
    ASSERT_EQ(Which(), Shown::Skin);
    // The id and type are copied before the press, so the wait below asks about the skin that was
    // offered, whatever the popup holds by then.
    const std::string id = *gm.SkinOfferPopup()->OfferedSkinId();
    const SkinType type = gm.SkinOfferPopup()->OfferedSkinType();
    gm.SkinOfferPopup()->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return gm.SkinManager()->IsSkinOwned(type, id); }, 60 * 5));
    // The claim (the picture up 0.45 s while "Claimed!" fades in from 0.2 s to 0.65 s, 0.1 s, the picture back
    // 0.4 s: 1.15 s), 0.45 s, the hide (0.45 s): about 2.05 s in all.
    Step(90);
    // At 60 frames a second, 90 frames after the skin is owned is 1.5 s: past the claim, which
    // ends at 1.15 s, and inside the pause, which lasts until 1.6 s.
    EXPECT_EQ(done, 0) << "not before the claim, the pause and the hide";
    Step(3);
    EXPECT_FLOAT_EQ(gm.SkinOfferPopup()->_canvasGroup->GetAlpha(), 1) << "still the pause after the claim";
    // This brings the total to 125 frames, or about 2.08 s, just past the 2.05 s the whole
    // sequence takes. A further delay between the pause and the hide would make the next check
    // fail.
    Step(32);
    EXPECT_EQ(done, 1) << "the hide follows the pause at once";
    EXPECT_TRUE(StepUntil([&] { return done == 1; }, 60 * 2));
    EXPECT_FALSE(Open(gm.SkinOfferPopup()));
}

TEST_F(WinFlowTest, WithNothingToOfferTheWinInterstitialThenDoneAfterAPause) {
    auto& gm = Ready("always");
    OwnEveryExclusiveSkin();
    // An interstitial isn't showable right from the start, so up to 7200 frames are allowed for
    // it. Without this wait the chain could end without showing one.
    ASSERT_TRUE(StepUntil([&] { return gm.IsIntAdShowable(GameplayMode::Default, 8); }, 60 * 120));
    flow->HandleWinFlow(8);
    Step(2);
    // Unlike under no-ads, the end isn't reported at once, because the interstitial has to run
    // first.
    EXPECT_EQ(done, 0) << "the interstitial routine first";
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return done == 1; }, 60 * 5)) << "its offers closed first";
    EXPECT_EQ(gm.IntAdManager()->CurrentPlacement(), "game_win");
}

}  // namespace
