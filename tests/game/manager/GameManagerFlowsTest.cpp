/*
 * Runs a started GameManager through its player flows (settings, language, scene changes,
 * curtains, coin purchases, energy, shop and story reports) and checks the wallet, preferences,
 * popups, files and analytics they leave behind. Ready() supplies the root with journalling
 * haptics in place before the start and a recording analytics client after it; the calendar tests
 * reuse it on a configuration they write first. Tests advance frames with Step or StepUntil, so a
 * check before a step sees what the call did at once, and one after it sees animations and lookups
 * that needed frames. Balances are usually set next to a price, so that a wrong charge changes the
 * result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticManager.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/events/EventDataService.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/config/EventSchema.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "foundation/ui/transitions/BasicScreenTransition.h"
#include "game/GameCurrencyManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/energy/GameEnergyManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/UnlockPopup.h"
#include "menu/SettingPopup.h"
#include "platform/IdleAdService.h"
#include "sdk/liveops/ConfigService.h"

using namespace kinloom;

namespace {

// The root is given pointers to the journal and the client, so both are fixture members: they must
// outlive the body of the test that uses them.
class FlowsTest : public RootTest {
protected:
    // Started, with a recording analytics client and haptics that journal their pulses.
    GameManager& Ready() {
        // The journalling component has to take the haptic manager's place before Started(), so
        // that the start already works with it. The analytics client joins only once the start is
        // done.
        auto& gm = Root();
        auto& haptics = gm.GetSceneObject().AddComponent<JournalHaptics>();
        haptics.journal = &journal;
        gm._hapticManager = &haptics;
        Started();
        gm.AnalyticManager()->AddClient(&analytics);
        Step(1);  // the popups' Start wires their buttons
        return gm;
    }
    std::vector<std::string> journal;
    RecordingClient analytics;
};

// --- settings and language -----------------------------------------------------------------------------

TEST_F(FlowsTest, EverySettingsButtonGivesTheLightHapticBeforeItsHandler) {
    auto& gm = Ready();
    SettingPopup& popup = *gm.SettingPopup();
    struct Case {
        const char* name;
        std::function<void()> press;
        std::function<std::string()> state;  // what the handler changes; "" for buttons without a handler
        std::string after;
    };
    // An upper-case letter means on. Flags carry over from case to case: "SV" at the start, "sV"
    // after the sound button, and "sv" after the vibration button at the end.
    auto flags = [&gm] { return std::string(gm.SoundFlag() ? "S" : "s") + (gm.VibrateFlag() ? "V" : "v"); };
    std::vector<Case> cases{
        {"sound", [&] { popup._soundToggle->SetIsOn(!popup._soundToggle->IsOn()); }, flags, "sV"},
        {"restore", [&] { popup._restorePurchaseButtons.at(0)->onClick.Invoke(); }, [&] { return popup.RestoreText(); },
         gm.Localizer()->GetById("setting.restore_fail", "Restore failed")},
        {"language", [&] { popup._languageButton->onClick.Invoke(); }, [] { return std::string(); }, ""},
        {"close", [&] { popup._closeButton->onClick.Invoke(); }, [] { return std::string(); }, ""},
        {"privacy", [&] { popup._privacyPolicyButton->onClick.Invoke(); }, [] { return std::string(); }, ""},
        {"publisher site", [&] { popup._orvoButton->onClick.Invoke(); }, [] { return std::string(); }, ""},
        // Last: the pulse comes while vibration is still on, then the handler turns it off.
        {"vibration", [&] { popup._vibrateToggle->SetIsOn(!popup._vibrateToggle->IsOn()); }, flags, "sv"},
    };
    for (const Case& c : cases) {
        const std::string before = c.state();
        // The cast is unchecked and holds only because Ready() installed a JournalHaptics as the
        // haptic manager.
        auto* haptics = static_cast<JournalHaptics*>(gm.HapticManager());
        // A new list for each press, so its front is the first thing this button caused. The
        // haptics write "haptic" and the two probes write "handler" on a flag change; a handler
        // that ran before the pulse would therefore stand first.
        std::vector<std::string> seen;
        haptics->journal = &seen;
        auto probe = gm.SoundFlagChangedCallback.Add(gm, [&](bool) { seen.push_back("handler"); });
        auto probe2 = gm.VibrateFlagChangedCallback.Add(gm, [&](bool) { seen.push_back("handler"); });
        c.press();
        EXPECT_FALSE(seen.empty()) << c.name;
        // EXPECT_FALSE lets the test go on, and front() on an empty vector is undefined, so the
        // order is checked only when something was recorded.
        if (!seen.empty()) {
            EXPECT_EQ(seen.front(), "haptic") << c.name;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "haptic"), 1) << c.name;
        if (!c.after.empty()) {
            // The state must differ beforehand, or a button that does nothing would pass by
            // already being in the expected state.
            EXPECT_NE(before, c.after) << c.name;
            EXPECT_EQ(c.state(), c.after) << c.name;
        }
        // The probes and the haptics refer to seen, which ends with this pass of the loop. They
        // are disconnected and the fixture's journal is put back first, so no later pulse or flag
        // change writes to a dead list.
        probe.Disconnect();
        probe2.Disconnect();
        haptics->journal = &journal;
    }
}

TEST_F(FlowsTest, TogglesWriteSaveAndTell) {
    auto& gm = Ready();
    std::vector<std::string> told;
    gm.SoundFlagChangedCallback.Add(gm, [&](bool v) { told.push_back(v ? "sound on" : "sound off"); });
    gm.VibrateFlagChangedCallback.Add(gm, [&](bool v) { told.push_back(v ? "vibrate on" : "vibrate off"); });
    auto& prefs = engine::Prefs::Current();
    gm.OnSettingSoundToggled();
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs.GetInt("PrefKey_SoundFlag", -1), 0);
    // Having no unsaved changes shows that the toggle also saved the preferences and did not only
    // set the value.
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    gm.OnSettingVibrateToggled();
    EXPECT_EQ(prefs.GetInt("PrefKey_VibrateFlag", -1), 0);
    EXPECT_FALSE(gm.HapticManager()->IsHapticEnabled());
    gm.OnSettingVibrateToggled();
    EXPECT_EQ(prefs.GetInt("PrefKey_VibrateFlag", -1), 1);
    EXPECT_TRUE(gm.HapticManager()->IsHapticEnabled());
    // Three toggles give three calls, in order, each with the new value: sound went off once,
    // while vibration went off and on again.
    EXPECT_EQ(told, (std::vector<std::string>{"sound off", "vibrate off", "vibrate on"}));
    EXPECT_FALSE(gm.SettingPopup()->SoundToggleShown());
    EXPECT_TRUE(gm.SettingPopup()->VibrateToggleShown());
}

TEST_F(FlowsTest, APickedLanguageIsStoredThenActiveAndTheSettingsFollow) {
    auto& gm = Ready();
    SettingPopup& popup = *gm.SettingPopup();
    popup.SetSoundToggleActive(false);  // out of step with the stored flag on purpose
    gm.OnLanguagePopupSelectLanguage(Language::French);
    // The selection is visible at once, but the language becomes active only some frames later, so
    // the one is checked directly and the other is waited for.
    EXPECT_EQ(gm.Localizer()->SelectedLanguage(), Language::French);
    ASSERT_TRUE(StepUntil([&] { return gm.Localizer()->ActiveLanguage() == Language::French; }));
    Step(2);
    EXPECT_EQ(popup.LanguageCode(), "FR");
    EXPECT_TRUE(popup.SoundToggleShown());
    // Only the presence of a stored choice is checked here, whatever number stands for the
    // language: -1 would mean that nothing was written.
    EXPECT_NE(engine::Prefs::Current().GetInt("PrefKey_SelectedLanguage", -1), -1);
}

// --- scenes ---------------------------------------------------------------------------------------------

TEST_F(FlowsTest, AStoryPlaysClassicOnlyWhenItsLevelIsClassic) {
    auto& gm = Ready();
    // An id without a level falls back to the graph mode, and it is still kept as the story to
    // play.
    for (auto [id, mode] : {std::pair{"story_1", GameplayMode::StoryClassic}, std::pair{"story_graph_1", GameplayMode::StoryGraph},
                            std::pair{"no_such_story", GameplayMode::StoryGraph}}) {
        gm.SetGameplayModeStory(id);
        EXPECT_EQ(gm.GameplayMode(), mode) << id;
        EXPECT_EQ(gm.StoryManager()->PlayStoryId(), id);
    }
}

TEST_F(FlowsTest, GoingToAGameplaySceneMarksTheLevelOnlyOnceTheCurtainIsIn) {
    GetEngine().GetRegistry().AddScene("GameplayScene", [](engine::Scene&) { engine::SceneObject::Create("StandIn"); });
    auto& gm = Ready();
    auto* curtain = dynamic_cast<BasicScreenTransition*>(gm.DefaultScreenTransition());
    ASSERT_NE(curtain, nullptr);
    gm.AnimateGoToScene("GameplayScene", true);
    int framesBefore = 0;
    // Each frame before the level mark must still be without the new scene. The limit of 120
    // frames, 2 s at 60 frames a second, ends the loop if the mark never comes, and the ASSERT
    // after it then reports that.
    while (!IdleAdService::InLevel() && framesBefore < 120) {
        EXPECT_EQ(GetWorld().Find("StandIn"), nullptr);
        Step();
        ++framesBefore;
    }
    ASSERT_TRUE(IdleAdService::InLevel());
    // A mark set at the call itself would leave the counter at 0. More than five frames, together
    // with the curtain's full opacity, shows that the mark waited for the fade.
    EXPECT_GT(framesBefore, 5);
    EXPECT_FLOAT_EQ(curtain->_image->GetColor().a, 1.f);
    EXPECT_TRUE(StepUntil([&] { return GetWorld().Find("StandIn") != nullptr; }));
}

// These tests need an event that can be switched on and off. Its models are added to the shipped
// configuration in SetUp, before the test body calls Ready() and the root starts.
class CalendarTest : public FlowsTest {
protected:
    void SetUp() override {
        // A configuration with one calendar event among its models.
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        // The two models belong together: "cal" names "cal_data" as its data, and
        // SetCalendarRunning looks the event up by the id "cal".
        doc["models"]["EventData"] = engine::Json::parse(R"([{"id": "cal_data", "EventType": 1, "EventKey": "advent"}])");
        doc["models"]["LiveGameEvent"] = engine::Json::parse(R"([{"id": "cal", "Name": "Advent", "EventData": "cal_data"}])");
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    // Replaces the whole list of active events: with false the list is empty and the calendar
    // ends. The root must have started, since the models and the event service are used here. A
    // failed ASSERT leaves this helper only, not the test that called it.
    static void SetCalendarRunning(bool running) {
        std::vector<std::shared_ptr<config::LiveGameEvent>> events;
        if (running) events.push_back(sdk::liveops::ConfigService::Instance().Models().Get<config::LiveGameEvent>("cal"));
        // The order matters: when nothing should run the list is empty, and the short circuit
        // keeps front() from being called on it.
        ASSERT_TRUE(!running || events.front());
        EventDataService::Get()->SetActiveEvents(events);
    }
};

TEST_F(CalendarTest, TheCurtainIsTheEventsWhileItRunsAndTheDefaultOnceItEnds) {
    auto& gm = Ready();
    ASSERT_NE(EventDataService::Get(), nullptr);
    SetCalendarRunning(true);
    // The event's curtain is looked up over some frames, so the test waits up to ten of them.
    ASSERT_TRUE(StepUntil([&] { return gm.EventScreenTransition() != nullptr; }, 10));
    EXPECT_EQ(gm.ScreenTransition(), gm.EventScreenTransition());
    EXPECT_NE(gm.ScreenTransition(), gm.DefaultScreenTransition());
    SetCalendarRunning(false);
    // No step lies between the end of the event and this check: the default curtain is back at
    // once.
    EXPECT_EQ(gm.ScreenTransition(), gm.DefaultScreenTransition());
    // A newer update cancels an older lookup still under way.
    SetCalendarRunning(true);
    SetCalendarRunning(false);
    // Five frames give the lookup begun by the first call time to finish. If it were not
    // cancelled, its curtain would turn up here although the event is over.
    Step(5);
    EXPECT_EQ(gm.EventScreenTransition(), nullptr);
    EXPECT_EQ(gm.ScreenTransition(), gm.DefaultScreenTransition());
}

TEST_F(CalendarTest, HidingAllCurtainsAppendsALoneEventHideAndJoinsTwo) {
    auto& gm = Ready();
    SetCalendarRunning(true);
    ASSERT_TRUE(StepUntil([&] { return gm.EventScreenTransition() != nullptr; }, 10));
    auto* event = gm.EventScreenTransition();
    auto* def = gm.DefaultScreenTransition();
    struct Case {
        bool defaultShown;
        int framesToHide;  // the event's panels leave in 0.2 + 0.5 s, the default fades in 0.25 s
    };
    // The event's hide takes 0.7 s, which is 42 frames at 60 a second, and one more frame is
    // stepped to pass its end. If the default's 0.25 s ran after it, the sequence would need about
    // 57 frames and still be active then.
    for (const Case& c : {Case{false, 42}, Case{true, 42}}) {
        event->ImmediateShow();
        if (c.defaultShown) def->ImmediateShow();
        auto s = gm.AnimateHideAllScreenTransitions();
        Step(c.framesToHide + 1);
        EXPECT_FALSE(event->IsShow()) << c.defaultShown;
        EXPECT_FALSE(def->IsShow()) << c.defaultShown;
        EXPECT_FALSE(s.IsActive()) << "joined, the two hides take one hide's time: " << c.defaultShown;
    }
}

// --- coins and shops ------------------------------------------------------------------------------------

TEST_F(FlowsTest, ASkinNotPaidInCoinsIsOwnedFreeAndReportedClaimed) {
    auto& gm = Ready();
    // 1000 coins cover the price, which is read from the skin manager and not written down here,
    // so the remaining balance is computed as 1000 - price.
    gm.CurrencyManager()->SetHardCurrency(1000, true);
    const auto [payment, price] = gm.SkinManager()->GetSkinPayment(SkinType::Frame, "frame_gold");
    ASSERT_EQ(payment, PaymentType::HardCurrency);
    gm.BuySkin(SkinType::Frame, "frame_gold", false);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 1000 - price);
    ASSERT_NE(analytics.Last("BuySkin"), nullptr);
    EXPECT_EQ(analytics.Last("BuySkin")->params["skinId"], "frame_gold");
    // Same wallet, but passed as an offer: the balance stays at 1000 - price, the skin is owned
    // all the same, and a ClaimSkin event goes out in place of a second BuySkin.
    gm.BuySkin(SkinType::Frame, "frame_star", true);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 1000 - price);
    EXPECT_TRUE(gm.SkinManager()->IsSkinOwned(SkinType::Frame, "frame_star"));
    ASSERT_NE(analytics.Last("ClaimSkin"), nullptr);
    EXPECT_EQ(analytics.Last("ClaimSkin")->params["isOffer"], true);
    EXPECT_EQ(analytics.Last("BuySkin")->params["skinId"], "frame_gold");  // no second buy
    EXPECT_NE(analytics.Last("ProgressSkin"), nullptr);
}

TEST_F(FlowsTest, AnOwnedOrUnaffordableSkinIsNeitherChargedNorGranted) {
    auto& gm = Ready();
    const int price = gm.SkinManager()->GetSkinPayment(SkinType::Frame, "frame_silver").second;
    // One coin short is the nearest balance that must be refused. BuySkin is called even though
    // CanBuySkin said no, as it has to hold the rule by itself.
    gm.CurrencyManager()->SetHardCurrency(price - 1, true);
    EXPECT_FALSE(gm.CanBuySkin(SkinType::Frame, "frame_silver"));
    gm.BuySkin(SkinType::Frame, "frame_silver", false);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), price - 1);
    EXPECT_FALSE(gm.SkinManager()->IsSkinOwned(SkinType::Frame, "frame_silver"));
    // Twice the price makes a double charge visible: the first buy leaves one price in the wallet,
    // and a second charge would leave 0.
    gm.CurrencyManager()->SetHardCurrency(2 * price, true);
    gm.BuySkin(SkinType::Frame, "frame_silver", false);
    gm.BuySkin(SkinType::Frame, "frame_silver", false);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), price) << "a second buy of an owned skin charges nothing";
    EXPECT_TRUE(gm.SkinManager()->IsSkinOwned(SkinType::Frame, "frame_silver"));
}

TEST_F(FlowsTest, UnlockingAChallengeMarksSpendsAndSaves) {
    auto& gm = Ready();
    gm.CurrencyManager()->SetHardCurrency(500, true);
    ASSERT_TRUE(gm.CanUnlockChallengeLevel(2));
    gm.UnlockChallengeLevel(2);
    // The unlock costs 150, so 500 becomes 350.
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 350);
    ASSERT_TRUE(std::filesystem::exists(dir / "Challenge.dat"));
    // The file is read into a new record, so the check covers what was saved and not what is still
    // in memory.
    ChallengePersonalData stored;
    stored.Deserialize(testsupport::ReadFile(dir / "Challenge.dat"));
    ASSERT_NE(stored.Find("challenge2"), nullptr);
    EXPECT_TRUE(stored.Find("challenge2")->IsUnlocked);
}

// Balances clamp at 0: without its own check an unlock short of coins would take every coin the player has.
TEST_F(FlowsTest, AChallengeUnlockShortOfCoinsSpendsNothingAndStaysLocked) {
    auto& gm = Ready();
    // 149 is one coin below the price of 150.
    gm.CurrencyManager()->SetHardCurrency(149, true);
    EXPECT_FALSE(gm.UnlockChallengeLevel(2));
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 149);
    const ChallengeData* entry = PersonalDataManager::Instance().GetPersonalData<ChallengePersonalData>().Find("challenge2");
    // The refusal may leave no entry at all or a locked one; both count as still locked.
    EXPECT_TRUE(!entry || !entry->IsUnlocked);
    EXPECT_FALSE(std::filesystem::exists(dir / "Challenge.dat"));
}

TEST_F(FlowsTest, AnEnergyRefillShortOfCoinsOpensTheShopElseFillsSpendsAndReports) {
    auto& gm = Ready();
    int focused = 0;
    gm.FocusCoins.Add(gm, [&] { ++focused; });
    auto& energy = *gm.EnergyManager();
    // Using all but one leaves exactly 1 energy, a number that is neither empty nor full, so the
    // report further down can be checked against it.
    ASSERT_TRUE(energy.RefreshAndUseEnergy(energy.CurrEnergy() - 1));
    const int cost = energy.GetEnergyRefillCost();
    // A free refill could never fall short, and cost - 1 would then be a negative balance.
    ASSERT_GT(cost, 0);
    gm.CurrencyManager()->SetHardCurrency(cost - 1, true);
    engine::LogCapture log;
    // With too few coins the click leads to the shop: the coins are focused once, the log names
    // the placement, and neither energy nor wallet changes.
    gm.OnEnergyRefillPopupRefillClicked();
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(log.Contains("energy_refill"));
    EXPECT_EQ(energy.CurrEnergy(), 1);
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), cost - 1);

    gm.CurrencyManager()->SetHardCurrency(cost + 10, true);
    gm.OnEnergyRefillPopupRefillClicked();
    EXPECT_EQ(energy.CurrEnergy(), energy.EnergyConfigRepo().MaxEnergy());
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 10);
    ASSERT_NE(analytics.Last("RefillEnergy"), nullptr);
    // The report carries the energy from before the refill, so 1 and not the maximum.
    EXPECT_EQ(analytics.Last("RefillEnergy")->params["startingEnergy"], 1);
}

TEST_F(FlowsTest, TheShopOpensAtItsPlacementAndTheNoCoinEffectFocusesCoins) {
    auto& gm = Ready();
    int focused = 0;
    gm.FocusCoins.Add(gm, [&] { ++focused; });
    engine::LogCapture log;
    gm.ShowShopPopup(false, "header");
    EXPECT_TRUE(log.Contains("[Shop] Enter main_shop from header"));
    EXPECT_EQ(focused, 0);
    gm.ShowShopPopup(true, "no_coins");
    EXPECT_EQ(focused, 1);
    gm.SendShopEnterAnalytic("");
    EXPECT_EQ(analytics.Last("EnterShop")->params["location"], "menu_shop");
    gm.ShowMiniShopPopup();
    EXPECT_EQ(analytics.Last("EnterShop")->params["location"], "mini_shop");
}

TEST_F(FlowsTest, AStoryUnlockReportsAllThenEachNewModeInOrderOfFirstAppearance) {
    auto& gm = Ready();
    auto& stories = *gm.StoryManager();
    for (const char* id : {"story_graph_1", "story_1", "story_graph_2"}) stories.SetStoryIsUnlocked(id, true, false, false);
    // The callback is called directly and the counts are compared with the story manager's, so the
    // stories must be unlocked there first.
    gm.OnStoryManagerStoryUnlocked({"story_graph_1", "story_1", "story_graph_2"});
    const auto* event = analytics.Last("StoryUnlockProgress");
    ASSERT_NE(event, nullptr);
    const auto& list = event->params["modeUnlockCountList"];
    // Three ids give three entries: the total, then graph, then classic. The second graph story
    // adds no entry, as its mode is already listed.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["count"], stories.GetUnlockedStoryCount());
    EXPECT_EQ(list[1]["count"], stories.GetUnlockedStoryCount(StoryMode::Graph));
    EXPECT_EQ(list[2]["count"], stories.GetUnlockedStoryCount(StoryMode::Classic));
    EXPECT_NE(list[0]["storyMode"], list[1]["storyMode"]);
    EXPECT_NE(list[1]["storyMode"], list[2]["storyMode"]);
}

}  // namespace

namespace {

TEST_F(FlowsTest, TheUnlockPopupShowsTheLastCoinRewardOnlyAndLeavesHidingToItsCaller) {
    auto& gm = Ready();
    UnlockPopup& popup = *gm.UnlockPopup();
    // The two coin rewards are neither added up to 55 nor is the first one kept: the text is that
    // of the last, and the hint between them has no part in it.
    popup.SetRewardQtyText({SimpleGameItem(GameItemType::Coin, 20), SimpleGameItem(GameItemType::Hint, 1),
                            SimpleGameItem(GameItemType::Coin, 35)});
    EXPECT_EQ(popup._rewardQtyText->GetText(), "+35");
    EXPECT_TRUE(popup._rewardGroup->IsActiveSelf());
    popup.SetRewardQtyText({SimpleGameItem(GameItemType::Hint, 1)});
    // Without a coin reward the whole group is hidden, so the "+35" of the call before cannot stay
    // on screen.
    EXPECT_FALSE(popup._rewardGroup->IsActiveSelf());
    popup.AnimateShow();
    Step(60);
    int actions = 0;
    popup.ActionCallback.Add(gm, [&] { ++actions; });
    popup._button->onClick.Invoke();
    Step(40);
    EXPECT_EQ(actions, 1);
    // 40 frames after the press the popup is still fully opaque: the button only reports the
    // action, and whoever listens has to hide it.
    EXPECT_EQ(popup.GetSceneObject().GetComponent<engine::CanvasGroup>()->GetAlpha(), 1.f);
}

}  // namespace
