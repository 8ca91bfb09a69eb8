/*
 * Runs the old menu's challenge tab from stored records to what the player sees: item states,
 * badge, unlocking, the gates before a level, the star bar and the milestone reward. A test
 * usually calls Ready to start the game at a level, writes records and settings, calls Open to
 * load the menu, then ShowTab and presses buttons while stepping frames, 60 to a second. Records
 * and settings go in before Open because the menu draws its items from them. Tests that loop over
 * cases call Restart before each Ready, and clear the recorded analytics themselves where they
 * read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/challenges/ChallengeItem.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/ChallengeStarBar.h"
#include "features/challenges/ChallengeStarPersonalData.h"
#include "features/challenges/GameChallengeManager.h"
#include "features/challenges/GameChallengeStarManager.h"
#include "features/stories_skins_shop/StoryPersonalData.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/InfoPopup.h"
#include "foundation/ui/rewards/SpawnEffect.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameShopManager.h"
#include "game/energy/EnergyRefillPopup.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/LevelAsset.h"
#include "menu/ClaimRewardView.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "menu/MenuChallengeManager.h"
#include "menu/MenuClaimRewardManager.h"
#include "menu/MenuNavButton.h"
#include "menu/NoInternetPopup.h"
#include "platform/IdleAdService.h"
#include "platform/RVAdManager.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The old main menu on the shipped configuration, opened at a main level, with its challenge tab at hand.
class ChallengeTabTest : public RootTest {
protected:
    // Starts the game with the energy system off, so that energy does not stop a challenge unless
    // a test turns it on again. The ad behaviour is set before the start, and videos last no time.
    GameManager& Ready(int level, const std::string& fill = "none") {
        Behave("ads", {{"fill", fill}, {"duration_s", 0}});
        auto& gm = Started();
        gm.AnalyticManager()->AddClient(&analytics);
        gm.ProgressManager()->SetLevelNumber(level, false);
        gm.EnergyManager()->SetIsUseEnergySystem(false);
        // A test that asks for ads presses a paid attempt later and needs a video at hand by then,
        // so the wait happens here.
        if (fill == "always") {
            EXPECT_TRUE(StepUntil([&] { return gm.RVAdManager()->IsReady(); }));
        }
        return gm;
    }
    // Loads the menu scene and points `menu` and `tab` at it. Item, ShowTab, Bar and Claim go
    // through these pointers, so they need an Open first; a second Open replaces both, and
    // references taken from the earlier menu must not be used after it.
    MainMenuManager& Open() {
        engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
        menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
        EXPECT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
        tab = menu->_challengeManager.Get();
        return *menu;
    }
    // Showing the tab is what starts the star bar's run and the milestone box, so tests set the
    // cached count before calling this.
    void ShowTab() {
        menu->ActivateNavButton(menu->GetNavButton("nav_challenge"));
    }
    // Gives a reference into the stored data, creating the entry if needed, so assigning to the
    // result changes what the next Open shows. Challenges count from 1.
    static ChallengeData& Record(int k) {
        return PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().GetOrCreateData(GameChallengeManager::GetChallengeId(k));
    }
    static ChallengeStarPersonalData& StarRecord() { return PersonalDataManager::Instance().GetPersonalData<ChallengeStarPersonalData>(); }
    // Turns a challenge number into a slot index; k runs from 1 to 12, and 0 would wrap to a huge
    // index.
    ChallengeItem& Item(int k) { return *tab->_challengeItems[static_cast<size_t>(k - 1)]; }
    // A missing text reads as empty, so a comparison fails instead of the test crashing.
    static std::string Text(const engine::Ref<engine::ui::Text>& t) { return t ? t->GetText() : std::string(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->IsActiveInHierarchy(); }
    template <class Popup>
    static bool Shows(Popup* popup) {
        // Popups fade, so one counts as shown from past half opacity; a popup that does not exist
        // counts as hidden.
        return popup && popup->_canvasGroup->GetAlpha() > 0.5f;
    }
    static bool InGameplay() {
        auto* s = engine::SceneManager::Current().GetActiveScene();
        return s && s->GetName() == "GameplayScene";
    }
    ChallengeStarBar& Bar() { return *tab->_starBarSequence._starBar; }
    ClaimRewardView& Claim() { return *menu->_claimRewardManager->_claimView; }
    float ClaimAlpha() { return Claim()._canvasGroup->GetAlpha(); }
    // Counts SpawnEffect objects whatever they carry, so the number means stars only while no
    // other reward is in flight.
    int FlyingStars() { return static_cast<int>(GetEngine().GetWorld().FindObjectsOfType<SpawnEffect>().size()); }
    static void Story(int stars) { PersonalDataManager::Instance().GetPersonalData<StoryPersonalData>().RecordWin("story_1", stars); }
    // `stars` challenge stars, three to an entry, all recorded as attempts.
    static void Collect(int stars) {
        // Both assignments, joined by the comma, belong to the loop. Collect(5) gives entry 1
        // three stars and entry 2 two; Collect(16) fills five entries and leaves one star for the
        // sixth; Collect(0) records nothing.
        for (int i = 1; stars > 0; ++i, stars -= 3) Record(i).StarCount = std::min(stars, 3), Record(i).AttemptCount = 1;
    }

    // Belongs to the fixture, so its events outlive a Restart.
    RecordingClient analytics;
    MainMenuManager* menu = nullptr;
    MenuChallengeManager* tab = nullptr;
};

TEST_F(ChallengeTabTest, ItemsShowTheirStateAndTheBadgeLightsForAChallengeNeverTried) {
    Ready(27);  // five challenges unlocked by the main level
    // The fields are id, unlocked, attempts, stars and seconds: three stars make it a win, and 65
    // seconds is shown as 1:05.
    Record(1) = {"challenge1", true, 1, 3, 65};
    // One attempt without a star is a fail, and the ad mark expected below says that the next
    // attempt costs a video.
    Record(2) = {"challenge2", true, 1, 0, 0};
    // Unlocked without an attempt: the state that has to light the badge.
    Record(3).IsUnlocked = true;
    Open();
    struct Case {
        int k;
        const char* group;
        std::string text;
        bool adMark;
    };
    // At level 27 challenge 4 can be unlocked but has not been, and challenge 6 is the first one
    // still locked, opening at level 32.
    for (const Case& c : {Case{1, "Win", "1:05", false}, Case{2, "Fail", "80", true}, Case{3, "Unlocked", "100", false},
                          Case{4, "Unlockable", "250", false}, Case{6, "Locked", "Reach\nLv. 32", false}}) {
        SCOPED_TRACE(c.group);
        ChallengeItem& item = Item(c.k);
        EXPECT_EQ(item.LevelNumber(), c.k);
        EXPECT_EQ(Text(item._numberText), std::to_string(c.k));
        ChallengeItem::Group* shown = nullptr;
        // Goes through all five groups, so a second group left active beside the right one fails
        // too.
        for (auto* g : {&item._locked, &item._unlockable, &item._unlocked, &item._win, &item._fail}) {
            if (g->go->GetName() == c.group) shown = g;
            EXPECT_EQ(g->go->IsActiveSelf(), g->go->GetName() == c.group) << g->go->GetName();
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(Text(shown->text), c.text);
        // Not every group has an ad mark, and for those without one the table's false is not
        // checked.
        if (shown->adsGO) {
            EXPECT_EQ(shown->adsGO->IsActiveSelf(), c.adMark);
        }
    }
    // Two free attempts for challenge 1: one made, still free; its stars are all three images.
    for (auto& star : Item(1)._winStarImages) EXPECT_TRUE(star->IsEnabled());
    EXPECT_TRUE(tab->HasNotif()) << "challenge 3 is unlocked and never tried";
    EXPECT_TRUE(Shown(menu->GetNavButton("nav_challenge")->_notifGO));
    // The exact number matters to the other tests, which take 12 slots as given.
    EXPECT_EQ(static_cast<int>(tab->_challengeItems.size()), 12);
    for (auto& item : tab->_challengeItems) EXPECT_TRUE(item->GetSceneObject().IsActiveSelf()) << "12 challenges, 12 slots";
}

// At level 8 challenge 1 is the one within reach. Without a record it is still waiting to be
// unlocked and the badge is on; after one attempt the badge is off, even though no star was won.
TEST_F(ChallengeTabTest, TheBadgeIsOffOnceTheOnlyUnlockedChallengeWasTriedAndFailed) {
    for (const bool tried : {false, true}) {
        SCOPED_TRACE(tried);
        Restart();
        Ready(8);
        if (tried) Record(1) = {"challenge1", true, 1, 0, 0};
        Open();
        EXPECT_EQ(tab->HasNotif(), !tried);
    }
}

TEST_F(ChallengeTabTest, ALanguageChangeTranslatesTheLockedItemsAndKeepsTheirLevels) {
    auto& gm = Ready(27);
    Open();
    // Goes to French and back, so the second round shows that an already translated text is
    // translated again with its level number, 32, put back in.
    for (const auto& [language, text] : {std::pair{Language::French, "Atteins\nNiv. 32"}, std::pair{Language::English, "Reach\nLv. 32"}}) {
        gm.Localizer()->SetActiveLanguage(language);
        Step(2);
        EXPECT_EQ(Text(Item(6)._locked.text), text);
        EXPECT_EQ(Text(Item(4)._unlockable.text), "250") << "the other states keep their amounts";
    }
}

// Of 20 challenges the 12 slots show 12, of 2 they show 2 with the other ten slots hidden, and of
// 0 none.
TEST_F(ChallengeTabTest, MoreChallengesThanSlotsShowTheSlotsWorthAndNoneShowNothing) {
    for (const int count : {20, 2, 0}) {
        SCOPED_TRACE(count);
        Restart();
        auto& gm = Ready(12);
        // Set before Open, when the slots are filled.
        gm.ChallengeManager()->SetChallengeCount(count);
        Open();
        int active = 0;
        for (auto& item : tab->_challengeItems) active += item->GetSceneObject().IsActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, std::min(count, 12));
        if (count == 0) {
            EXPECT_FALSE(tab->HasNotif());
        }
    }
}

// Challenge 1 costs 100: 99 coins are one short and stay 99, while 150 become 50.
TEST_F(ChallengeTabTest, UnlockingChargesOnlyWhenTheCoinsCoverTheCost) {
    for (const int coins : {99, 150}) {
        SCOPED_TRACE(coins);
        Restart();
        analytics.events.clear();
        auto& gm = Ready(8);
        // Adds the difference to the starting balance, so the player holds exactly `coins`
        // whatever the game gives at the start; the difference may be negative.
        gm.CurrencyManager()->AddHardCurrency(coins - gm.CurrencyManager()->HardCurrency(), true);
        int focused = 0;
        gm.FocusCoins.Add(gm, [&] { ++focused; });
        Open();
        ShowTab();
        Step(30);
        // Begins after the menu is up, so the messages it holds come from the press and what
        // follows.
        engine::LogCapture log;
        ChallengeItem& item = Item(1);
        ASSERT_TRUE(item._unlockable.go->IsActiveSelf());
        item._unlockable.button->Press();
        const bool enough = coins >= 100;
        EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), enough ? coins - 100 : coins);
        EXPECT_EQ(Record(1).IsUnlocked, enough);
        EXPECT_EQ(focused, enough ? 0 : 1) << "the shop with its no-coin effect";
        // The message belongs to the refused unlock. Its spelling must stay the same as in the
        // logging code.
        EXPECT_EQ(log.Contains("challange_item_unlock"), !enough);
        if (!enough) continue;
        EXPECT_TRUE(item._unlocked.go->IsActiveSelf());
        // Read in the same frame as the press: the item drops to 0.7 at once and is back at full
        // size 20 frames later.
        EXPECT_NEAR(item.GetTransform().GetLocalScale().x, 0.7f, 1e-4f);
        Step(20);
        EXPECT_NEAR(item.GetTransform().GetLocalScale().x, 1.f, 1e-4f);
        // Reads the stored preference, not the manager's balance; the default of -1 makes a value
        // that was never written fail.
        EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1), coins - 100) << "saved";
        const AnalyticEvent* unlock = analytics.Last("ChallengeUnlock");
        ASSERT_TRUE(unlock);
        EXPECT_EQ(unlock->params["levelNum"], 1);
        EXPECT_EQ(unlock->params["itemCost"]["hard_currency"], 100);
    }
}

// Every case differs in what stands between the press and the level. Missing energy opens the
// refill popup; a free attempt needs a connection unless the player owns no-ads; a paid one needs
// a video and otherwise ends at the info popup.
TEST_F(ChallengeTabTest, StartingAChallengeGoesThroughItsGates) {
    enum class Ends { Refill, Offline, Info, Starts };
    struct Case {
        const char* name;
        bool energyOut, online, noAds;
        int attempts;
        const char* fill;
        Ends ends;
    };
    for (const Case& c : {Case{"no energy", true, true, false, 0, "none", Ends::Refill},
                          Case{"free, offline", false, false, false, 0, "none", Ends::Offline},
                          Case{"free, offline, no-ads owner", false, false, true, 0, "none", Ends::Starts},
                          Case{"free, online", false, true, false, 1, "none", Ends::Starts},
                          Case{"paid, no video", false, true, false, 2, "none", Ends::Info},
                          Case{"paid, video", false, true, false, 2, "always", Ends::Starts}}) {
        SCOPED_TRACE(c.name);
        Restart();
        analytics.events.clear();
        auto& gm = Ready(8, c.fill);
        if (c.energyOut) {
            gm.EnergyManager()->SetIsUseEnergySystem(true);
            // Spends exactly what is left, so the energy is 0 when the button is pressed.
            ASSERT_TRUE(gm.EnergyManager()->RefreshAndUseEnergy(gm.EnergyManager()->CurrEnergy()));
        }
        gm.ShopManager()->SetNoAds(c.noAds, false);
        // Two free attempts: with 0 or 1 behind the player the next is free, with 2 it is paid.
        gm.ChallengeManager()->SetFreeAttemptCounts({2});
        Record(1) = {"challenge1", true, c.attempts, 0, 0};
        Behave("reachability", {{"online", c.online}});
        Open();
        ShowTab();
        Step(30);
        // A challenge already tried without a star shows its fail button and an untried one its
        // unlocked button, so the press goes to whichever group is active.
        Item(1)._fail.go->IsActiveSelf() ? Item(1)._fail.button->Press() : Item(1)._unlocked.button->Press();
        // The result is ignored on purpose: where no level starts, the full five seconds pass,
        // which also leaves a popup time to fade in.
        StepUntil([] { return InGameplay(); }, 60 * 5);
        EXPECT_EQ(InGameplay(), c.ends == Ends::Starts);
        EXPECT_EQ(Shows(gm.EnergyRefillPopup()), c.ends == Ends::Refill);
        EXPECT_EQ(Shows(gm.InfoPopup()), c.ends == Ends::Info);
        if (c.ends == Ends::Offline) {
            EXPECT_TRUE(Shows(gm.NoInternetPopup()));
        }
        // Reported for a paid attempt that really starts. The free second attempt is a retry as
        // well but sends no such event.
        EXPECT_EQ(analytics.Last("ChallengeRetry") != nullptr, c.attempts >= 2 && c.ends == Ends::Starts);
        if (c.attempts >= 2 && c.ends == Ends::Starts) {
            EXPECT_EQ(gm.RVAdManager()->CurrentPlacement(), "retry_challenge");
        }
        if (c.ends == Ends::Starts) {
            EXPECT_EQ(gm.GameplayMode(), GameplayMode::Challenge);
            EXPECT_EQ(gm.ChallengeManager()->PlayLevelNumber(), 1);
            EXPECT_TRUE(IdleAdService::InLevel());
        }
    }
}

// The popup's button repeats the connection check. While offline it brings the popup back; once
// online it goes on into the challenge without another press on the item.
TEST_F(ChallengeTabTest, OfflineTheRetryShowsThePopupAgainUntilTheConnectionIsBack) {
    auto& gm = Ready(8);
    Record(1).IsUnlocked = true;
    Behave("reachability", {{"online", false}});
    Open();
    ShowTab();
    Step(30);
    Item(1)._unlocked.button->Press();
    Step(60);
    ASSERT_TRUE(Shows(gm.NoInternetPopup()));
    gm.NoInternetPopup()->_actionButton->Press();
    Step(60);
    EXPECT_TRUE(Shows(gm.NoInternetPopup())) << "still offline";
    EXPECT_FALSE(InGameplay());
    Behave("reachability", {{"online", true}});
    gm.NoInternetPopup()->_actionButton->Press();
    // Half a second is enough for the popup to fade, while the level may take longer and is waited
    // for separately.
    Step(30);
    EXPECT_FALSE(Shows(gm.NoInternetPopup()));
    EXPECT_TRUE(StepUntil([] { return InGameplay(); }, 60 * 5));
}

TEST_F(ChallengeTabTest, AChallengeLevelThatDoesNotLoadInTimeLiftsTheCurtainAndStaysOnTheTab) {
    // The first challenge's level asset fails to load (a test's own asset stays in the catalogue).
    engine::Assets::Current().Add<LevelAsset>("challenge_level_1", [] { return std::shared_ptr<LevelAsset>(); });
    auto& gm = Ready(8);
    Record(1).IsUnlocked = true;
    Open();
    // Lowered so that the wait for the level runs out within the 180 frames stepped below. It
    // belongs to the tab, so it can be set only after Open.
    tab->_levelLoadBound = 1;
    ShowTab();
    Step(30);
    engine::LogCapture log;
    Item(1)._unlocked.button->Press();
    Step(60 * 3);
    // Giving up must leave the player on a usable menu: same scene, curtain lifted, and the
    // failure logged.
    EXPECT_EQ(engine::SceneManager::Current().GetActiveScene()->GetName(), "MainMenuScene");
    EXPECT_FALSE(gm.IsScreenTransitionActive());
    EXPECT_GT(log.Count(engine::LogLevel::Error, "challenge 1 could not be loaded"), 0);
}

// With three columns challenge 7 lies in the third row, as (7 - 1) / 3 = 2 rows are above it;
// challenge 1 is in the first row and needs no scroll.
TEST_F(ChallengeTabTest, BackFromAChallengeTheGridScrollsToItsRowButNeverPastTheEnd) {
    for (const int k : {1, 7}) {
        SCOPED_TRACE(k);
        Restart();
        auto& gm = Ready(70);
        // Tells the menu which challenge the player comes back from. It has to precede Open, as
        // the scroll position is read right after it.
        gm.SetGameplayModeChallenge(k);
        Open();
        const auto& cells = tab->_gridLayout->GetSpec();
        ASSERT_EQ(cells.constraintCount, 3);
        const float y = tab->_gridRectTransform->GetAnchoredPosition().y;
        if (k == 1) {
            EXPECT_EQ(y, 0);
            continue;
        }
        const auto& pad = tab->_gridLayout->GetPadding();
        const float a = pad.top + cells.cellSize.y * 2 + cells.spacing.y;  // the third row
        // The furthest the grid can scroll: four rows for 12 items, the three gaps between them
        // and the padding, less the height of the visible area.
        const float b = pad.top + pad.bottom + cells.cellSize.y * 4 + cells.spacing.y * 3 - tab->_starBarSequence._scrollRectTransform->GetSize().y;
        // The inner max keeps a grid shorter than the visible area at 0, and the outer min stops
        // at the grid's end.
        EXPECT_FLOAT_EQ(y, std::min(a, std::max(b, 0.f)));
        // Makes sure the limit is really what decides here; with a taller grid the check above
        // would pass without testing it.
        EXPECT_LT(std::max(b, 0.f), a) << "this grid ends before the third row reaches the top";
        // Showing the tab neither scrolls nor lets the grid spring back from there.
        ShowTab();
        Step(30);
        EXPECT_FLOAT_EQ(tab->_gridRectTransform->GetAnchoredPosition().y, y);
    }
}

// Each sample is read at a time counted from ShowTab. Going from 4 to 1, the bar still says 4 at
// 0.25 s and has finished at 1.05 s, after 0.3 + 0.7 s. Going from 0 to 5, it starts at 0.9 s and
// is done by 1.2 s, so 0.85 s reads 0 and 1.25 s reads 5.
TEST_F(ChallengeTabTest, TheStarBarPlaysFromTheCachedCountToTheCollectedOne) {
    struct Sample {
        float at;
        int value;
        int flying;  // -1: not looked at
    };
    struct Case {
        const char* name;
        int cached, collected;
        std::vector<Sample> samples;
    };
    // Counts within the first milestone (0..6), nothing claimable.
    for (const Case& c : {Case{"same count: set at once", 3, 3, {{0, 3, 0}, {1.5f, 3, 0}}},
                          Case{"fewer: 0.3 s wait, 0.7 s fill", 4, 1, {{0.25f, 4, 0}, {1.05f, 1, 0}}},
                          Case{"five new: stars together, bar from 0.9 s for 0.3 s", 0, 5, {{0.05f, 0, 5}, {0.85f, 0, -1}, {1.25f, 5, -1}}}}) {
        SCOPED_TRACE(c.name);
        Restart();
        auto& gm = Ready(12);
        gm.ChallengeStarManager()->SetMilestones({{"m1", 6, 10}, {"m2", 10, 10}});
        Collect(c.collected);
        Open();
        GameChallengeStarManager::SetCacheStarCount(c.cached);
        // The menu is already open when the cached count changes, so the bar has to be put on that
        // count by hand before the tab is shown.
        tab->_starBarSequence.UpdateStarBarImmediate(c.cached);
        ShowTab();
        // The cache takes the new count as soon as the tab shows, while the bar is still on its
        // way, so leaving midway does not replay the run.
        EXPECT_EQ(GameChallengeStarManager::CacheStarCount(), c.collected) << "cached at once";
        float now = 0;
        for (const Sample& s : c.samples) {
            // Steps only the time since the last sample, rounded to whole frames: from 0.05 to
            // 0.85 s is 48 frames. Plain truncation could lose a frame to float error.
            Step(static_cast<int>((s.at - now) * 60 + 0.5f));
            now = s.at;
            EXPECT_EQ(Bar().CurrentBarValue(), s.value) << s.at;
            if (s.flying >= 0) {
                EXPECT_EQ(FlyingStars(), s.flying) << s.at;
            }
        }
        EXPECT_EQ(Text(Bar()._starText), std::to_string(c.collected) + "/6");
        EXPECT_EQ(ClaimAlpha(), 0) << "nothing claimable";
    }
}

TEST_F(ChallengeTabTest, AReachedMilestoneOpensTheBoxWhichPaysOnceOnTheTapAndCountsUpAfterwards) {
    auto& gm = Ready(12);
    // The star numbers add up from one milestone to the next: m1 is reached at 5, m2 at 5 + 10 =
    // 15 and m3 at 15 + 15 = 30. With 16 stars two are claimable.
    gm.ChallengeStarManager()->SetMilestones({{"m1", 5, 10}, {"m2", 10, 10}, {"m3", 15, 10}});
    Collect(16);
    GameChallengeStarManager::SetCacheStarCount(16);  // the same count as cached: still the box
    auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
    gm._hapticManager = &haptics;
    Open();
    const int coins = gm.CurrencyManager()->HardCurrency();
    ShowTab();
    Step(1);
    EXPECT_FALSE(Bar()._giftRectTransform->GetSceneObject().IsActiveSelf()) << "the gift leaves the bar";
    EXPECT_EQ(Claim().SourceType(), ClaimRewardView::RewardSourceType::Box);
    // With the frame before, 21 frames have passed, just beyond the 18 that a 0.3 s fade takes.
    Step(20);
    EXPECT_NEAR(ClaimAlpha(), 1, 0.01f) << "faded in over 0.3 s";
    EXPECT_TRUE(Claim()._hardCurrencyRewardGO->IsActiveSelf());
    EXPECT_FALSE(Claim()._solveCurrencyRewardGO->IsActiveSelf());
    EXPECT_FALSE(Claim()._townCurrencyRewardGO->IsActiveSelf());
    EXPECT_EQ(Text(Claim()._hardCurrencyRewardText), "10") << "two milestones of the remote star reward 5";
    Step(60);
    // The presses below call the button directly, so this is the check that a real tap would reach
    // the screen by now.
    ASSERT_TRUE(Claim()._canvasGroup->GetBlocksRaycasts());

    Claim()._button->Press();
    // A second press with no frame between, as from a double tap; the reward must not be paid
    // twice.
    Claim()._button->Press();
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins + 10) << "granted once";
    EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_HardCurrency", -1), coins + 10) << "and saved";
    // Holds the star count at which m2 is reached, not the 16 collected; the one star above it
    // counts towards m3.
    EXPECT_EQ(StarRecord().LastClaimedStar(), 15);
    int reported = 0;
    for (const auto& e : analytics.events) reported += e.name == "ClaimChallengeStarReward" ? 1 : 0;
    // One event for each milestone, although both were claimed with one tap.
    EXPECT_EQ(reported, 2);
    Step(30);
    // The balance is already raised and saved, but the menu's counter still shows the old amount
    // until the flying icons arrive.
    EXPECT_EQ(menu->_hardCurrencyView->CurrentValue(), coins) << "the counter waits for the icons";
    ASSERT_TRUE(StepUntil([&] { return menu->_hardCurrencyView->CurrentValue() == coins + 10; }, 60 * 6));
    Step(60);
    EXPECT_EQ(ClaimAlpha(), 0);
    EXPECT_EQ(Bar().LowerBound(), 15) << "the finish sets the bar on the next milestone";
    EXPECT_EQ(Bar().UpperBound(), 30);
    EXPECT_TRUE(Bar()._giftRectTransform->GetSceneObject().IsActiveSelf());
}

// Six stars pass the single milestone at 5. Showing the box is not a claim: the menu is loaded
// again without a tap, and the milestone has to be offered once more.
TEST_F(ChallengeTabTest, LeavingBeforeTheTapGrantsNothingAndTheMilestoneStaysClaimable) {
    auto& gm = Ready(12);
    gm.ChallengeStarManager()->SetMilestones({{"m1", 5, 10}});
    Collect(6);
    Open();
    const int coins = gm.CurrencyManager()->HardCurrency();
    ShowTab();
    ASSERT_TRUE(StepUntil([&] { return ClaimAlpha() > 0.5f; }, 60 * 5)) << "the box comes after the six new stars";
    // Back to the menu afresh: the claim screen goes with the old one.
    Open();
    ShowTab();
    Step(30);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), coins);
    EXPECT_EQ(StarRecord().LastClaimedStar(), 0);
    // By now the cached count has caught up with the six stars, so what can be claimed must follow
    // from the last claimed star and not from the cache.
    EXPECT_EQ(gm.ChallengeStarManager()->GetClaimableMilestones().size(), 1u);
}

// The same claim screen serves the star box and a chest; here it has to take the sprite of the
// image it is given and show a row for the second currency.
TEST_F(ChallengeTabTest, TheChestFormTakesTheChestsPictureAndShowsASolveRow) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    Ready(12);
    Open();
    ShowTab();
    Step(30);
    // Stands in for a chest of the menu: any object with an image will do, since the screen takes
    // just the picture from it.
    auto& chest = engine::SceneObject::CreateUI("MonthChest", &menu->GetSceneObject());
    chest.GetRectTransform()->SetSizeDelta({120, 120});
    auto& image = chest.AddComponent<engine::ui::Image>();
    image.SetSprite(engine::Sprite::Emoji("👑"));
    GameItem reward;
    reward.SetHardCurrency(40);
    reward.SetSolveCurrency(2);
    menu->_claimRewardManager->AnimateShowChest(reward, &image, nullptr, nullptr);
    // Two seconds, so the opening animation has settled before the state is read and the shot
    // taken.
    Step(120);
    EXPECT_EQ(Claim().SourceType(), ClaimRewardView::RewardSourceType::Chest);
    EXPECT_FALSE(Claim()._box.parentGO->IsActiveSelf());
    EXPECT_TRUE(Claim()._chest.parentGO->IsActiveSelf());
    EXPECT_EQ(Claim()._chest.image->GetSprite(), image.GetSprite());
    EXPECT_TRUE(Claim()._solveCurrencyRewardGO->IsActiveSelf());
    EXPECT_EQ(Text(Claim()._solveCurrencyRewardText), "2");
    testsupport::ExpectShot(GetEngine(), dir, "old_claim_reward_chest.png");
}

TEST_F(ChallengeTabTest, TheChallengeTabAndTheClaimBoxOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& gm = Ready(27);
    // The first milestone is at 5 stars, which the 3 of challenge 1 and the 2 of the story below
    // reach exactly.
    gm.ChallengeStarManager()->SetMilestones({{"m1", 5, 10}, {"m2", 10, 10}});
    Record(1) = {"challenge1", true, 1, 3, 65};
    Record(2) = {"challenge2", true, 1, 0, 0};
    // With 1 won, 2 failed, 4 unlocked, 3 left to unlock and those from 6 on locked at level 27,
    // the shot holds all five item states.
    Record(4).IsUnlocked = true;
    // Stars won in stories count on this bar as well.
    Story(2);
    // Back from the first challenge with two new stars.
    GameChallengeStarManager::SetCacheStarCount(3);
    gm.SetGameplayModeChallenge(1);
    // Makes the menu open straight on the challenge tab, so the star run begins without ShowTab.
    gm.SetMainMenuDefNavName("nav_challenge");
    Open();
    // Before the box: the tab with every state, two new stars on their way.
    Step(40);
    testsupport::ExpectShot(GetEngine(), dir, "old_challenge_tab.png");
    // Gives the two stars time to land, the bar to fill to 5 and the box to fade in.
    Step(100);
    ASSERT_GT(ClaimAlpha(), 0.9f);
    testsupport::ExpectShot(GetEngine(), dir, "old_claim_reward_box.png");
    // The box bursts into sparks drawn on the claim screen, around the box.
    auto& render = GetEngine().Module<engine::RenderSystem>();
    // Switched on before the press, so that the draws of the burst are there to be counted below.
    render.Backend().SetRecording(true);
    Claim()._button->Press();
    ASSERT_TRUE(StepUntil([&] { return Claim()._explodeParticle->ParticleCount() > 0; }, 60 * 2));
    Step(4);
    const engine::Particles& burst = *Claim()._explodeParticle;
    const engine::Rect screen{0, 0, 720, 1280};
    // Counts the draws that use the burst's sprite and touch the 720 by 1280 screen. Fewer than
    // the live particles would mean sparks hidden or off screen, more would mean sparks drawn
    // twice.
    int sparks = 0;
    for (const engine::DrawRecord& d : render.Backend().Recorded())
        sparks += d.label == burst.GetSprite().key && d.quad.dst.Overlaps(screen) ? 1 : 0;
    EXPECT_EQ(sparks, burst.ParticleCount()) << "each spark once, on screen";
    testsupport::ExpectShot(GetEngine(), dir, "old_claim_reward_burst.png");
    // Half a second later the box is photographed open, as a frame of its own beside the burst.
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "old_claim_reward_box_opened.png");
}

}  // namespace

