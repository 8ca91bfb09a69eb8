/*
 * Works the debug panel's options by name and checks what they change in the game behind them.
 * Number fields, switches and buttons reach the wallet, the level, the live-ops clock and the
 * profile, while the display buttons add text options built from the configuration. With the
 * redesign flag on, writes go to the hooks in CheatHelper instead of the old wallet. The panel is
 * reached through a static accessor and can be used before the game manager has started, which the
 * profile switch test relies on.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/CheatHelper.h"
#include "app/RuntimeData.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "foundation/PopupShots.h"
#include "foundation/config/Profile.h"
#include "game/DebugOptions.h"
#include "game/GameCurrencyManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

using namespace kinloom;
using sdk::debug::OptionsPanel;
using sdk::debug::PanelTab;

namespace {

// The panel with the game's options (registered at start-up), over a game manager whose configuration
// holds three A/B tests and two segments.
class DebugOptionsTest : public RootTest {
protected:
    // Starts from the shipped configuration and replaces its live-ops part alone. It is written in
    // the constructor so that the file is in place before a test calls Started().
    DebugOptionsTest() {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        doc["liveops"] = engine::Json::parse(R"({
            "abTests": [{"name": "ads_freq", "status": 1, "variant": "b"},
                        {"name": "shop_look", "status": 2, "variant": "a"},
                        {"name": "start_coins", "status": 1, "variant": "c"}],
            "segments": ["payers", "week_one"]})");
        testsupport::WriteFile(dir / "game_config.json", doc.dump());
    }
    static OptionsPanel& Panel() { return OptionsPanel::Current(); }
    // Several options may share one name, as the display texts do, so this counts them all.
    static int Listed(const std::string& name) { return static_cast<int>(Panel().FindAll(name).size()); }
};

TEST_F(DebugOptionsTest, BalanceAndLevelFieldsWriteTheOldWallet) {
    auto& gm = Started();
    GameCurrencyManager& wallet = *gm.CurrencyManager();
    std::vector<int> told;
    // Records the values listeners are told, to show that they hear of each write once and get the
    // balance after clamping.
    wallet.HardCurrencyChangedCallback.Add(gm, [&](int v) { told.push_back(v); });
    ASSERT_TRUE(Panel().SetNumber("Coin", 500));
    EXPECT_EQ(wallet.HardCurrency(), 500);
    EXPECT_FALSE(engine::Prefs::Current().HasUnsavedChanges()) << "flushed";
    EXPECT_EQ(Panel().Number("Coin"), 500);
    // A negative amount is clamped to 0, and listeners hear 0, not -5.
    ASSERT_TRUE(Panel().SetNumber("Coin", -5));
    EXPECT_EQ(wallet.HardCurrency(), 0);
    EXPECT_EQ(told, (std::vector<int>{500, 0}));

    struct Field {
        const char* name;
        std::function<int()> balance;
    };
    // Pairs each option's name with the balance it must write, since the names differ: Hammer is
    // the town currency and Hint the solve currency.
    for (const Field& f : std::vector<Field>{{"Hammer", [&] { return wallet.TownCurrency(); }},
                                             {"Hint", [&] { return wallet.SolveCurrency(); }},
                                             {"Eraser", [&] { return wallet.EraserCurrency(); }},
                                             {"Freeze", [&] { return wallet.FreezeCurrency(); }},
                                             {"EventCurrency", [&] { return wallet.EventCurrency(); }}}) {
        ASSERT_TRUE(Panel().SetNumber(f.name, 17)) << f.name;
        EXPECT_EQ(f.balance(), 17) << f.name;
    }
    // The option is found by its fixed name, while the label it shows is a different text.
    EXPECT_EQ(Panel().Find("EventCurrency")->option.Label(), "CNY Ingot");
    ASSERT_TRUE(Panel().SetNumber("LevelNumber", 12));
    EXPECT_EQ(gm.ProgressManager()->LevelNumber(), 12);
    EXPECT_EQ(Panel().Number("LevelNumber"), 12);
}

TEST_F(DebugOptionsTest, TheNewerGenerationWritesOnlyThroughRegisteredHooks) {
    auto& gm = Started();
    // A balance of 40 in the old wallet tells the two apart: the panel reads 0 below, so it is not
    // reading this wallet.
    gm.CurrencyManager()->SetHardCurrency(40, false);
    RuntimeData::SetRedesign(true);
    EXPECT_EQ(Panel().Number("Coin"), 0) << "reads 0";
    // The panel accepts the write and returns true although no hook is set; the unchanged balance
    // is what shows that nothing happened.
    ASSERT_TRUE(Panel().SetNumber("Coin", 500));
    ASSERT_TRUE(Panel().SetNumber("LevelNumber", 9));
    ASSERT_TRUE(Panel().Press("EnableBannerAdsDebug"));
    EXPECT_EQ(gm.CurrencyManager()->HardCurrency(), 40) << "no hook: nothing";
    EXPECT_NE(gm.ProgressManager()->LevelNumber(), 9);

    const int hammers = gm.CurrencyManager()->TownCurrency();
    std::vector<std::string> calls;
    auto& hooks = CheatHelper::Current();
    hooks.SetCurrency = [&](GameItemType type, int v) { calls.push_back("currency " + std::to_string(static_cast<int>(type)) + "=" + std::to_string(v)); };
    hooks.SetLevel = [&](int v) { calls.push_back("level " + std::to_string(v)); };
    // An empty optional means that the override is cleared, which is a third state beside on and
    // off.
    hooks.SetBannerState = [&](std::optional<bool> s) { calls.push_back(!s ? "banner cleared" : *s ? "banner on" : "banner off"); };
    Panel().SetNumber("Hammer", 3);
    Panel().SetNumber("LevelNumber", 9);
    for (const char* button : {"EnableBannerAdsDebug", "DisableBannerAdsDebug", "ClearBannerAdsDebug"}) Panel().Press(button);
    // In "currency 2=3" the 2 is the number of the item type passed for Hammer and the 3 is the
    // value written. The order of the list is the order of the calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"currency 2=3", "level 9", "banner on", "banner off", "banner cleared"}));
    EXPECT_EQ(gm.CurrencyManager()->TownCurrency(), hammers) << "the old wallet is not the newer generation's";
    // The flag is set through a static call, not on this game manager, so it is put back before
    // the test ends.
    RuntimeData::SetRedesign(false);
}

TEST_F(DebugOptionsTest, CheatHoursReadWholeAndADayReopensThePanelOnItsOptionsTab) {
    Started();
    // The call adds to the present offset, so that offset is taken off first and the sum is 30.5
    // whatever it was before.
    LiveOpsClock::AddCheatHours(30.5f - LiveOpsClock::CheatHoursOffset());
    EXPECT_EQ(Panel().Number("CheatHourOffset"), 30);
    // Opened on another tab, so that ending on Options can only come from the button.
    Panel().ShowDebugPanel(PanelTab::Info);
    const int opened = Panel().OpenCount();
    ASSERT_TRUE(Panel().Press("AddLiveOpsDay"));
    // A day adds 24 hours to the real offset and keeps the fraction: 30.5 becomes 54.5, which the
    // field shows as 54.
    EXPECT_FLOAT_EQ(LiveOpsClock::CheatHoursOffset(), 54.5f);
    EXPECT_EQ(Panel().Number("CheatHourOffset"), 54);
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Panel().ActiveTab(), PanelTab::Options);
    EXPECT_EQ(Panel().OpenCount(), opened + 1);
    // Writing the field sets the offset instead of adding to it: 2 replaces 54.5, fraction
    // included.
    ASSERT_TRUE(Panel().SetNumber("CheatHourOffset", 2));
    EXPECT_FLOAT_EQ(LiveOpsClock::CheatHoursOffset(), 2.f);
}

TEST_F(DebugOptionsTest, TheProfileDebugSwitchWaitsForTheProfile) {
    EXPECT_EQ(Panel().Switch("SetLiveOpsDebug"), false) << "no live-ops profile yet";
    // True means that the option was found and took the input; the read that follows shows that
    // the value was not kept.
    ASSERT_TRUE(Panel().SetSwitch("SetLiveOpsDebug", true));
    EXPECT_EQ(Panel().Switch("SetLiveOpsDebug"), false) << "the write is ignored";
    Started();
    auto& liveOps = LiveOpsSystem::Get<LiveOpsService>();
    ASSERT_TRUE(liveOps.IsProfileReady());
    // Still off after the start: the earlier write was dropped, not held back until the profile
    // came.
    EXPECT_FALSE(liveOps.Profile->Activity().Debug());
    ASSERT_TRUE(Panel().SetSwitch("SetLiveOpsDebug", true));
    EXPECT_TRUE(liveOps.Profile->Activity().Debug());
    EXPECT_EQ(Panel().Switch("SetLiveOpsDebug"), true);
}

TEST_F(DebugOptionsTest, DisplaysReplaceTheirOwnTextOptions) {
    Started();
    ASSERT_TRUE(Panel().Press("DisplayABTestData"));
    ASSERT_TRUE(Panel().Press("DisplayABTestData"));
    ASSERT_EQ(Listed("AB Test"), 3) << "one per test, however often pressed";
    // The status is shown as a word: 1 in the configuration reads as Active.
    EXPECT_EQ(Panel().Find("AB Test")->option.text, "Test Name: ads_freq, Cohort: b, Status: Active\n");
    EXPECT_EQ(Panel().Find("AB Test")->option.category, "LiveOps");
    ASSERT_TRUE(Panel().Press("DisplayActiveExperiments"));
    std::vector<std::string> active;
    for (const auto* e : Panel().FindAll("Active Experiment")) active.push_back(e->option.text);
    // The test shop_look has status 2 and is left out; the two with status 1 remain, in the order
    // of the configuration.
    EXPECT_EQ(active, (std::vector<std::string>{"Name: ads_freq, Var: b", "Name: start_coins, Var: c"}));
    ASSERT_TRUE(Panel().Press("DisplayActiveSegments"));
    ASSERT_TRUE(Panel().Press("DisplayActiveSegments"));
    ASSERT_EQ(Listed("Active Segments"), 2);
    EXPECT_EQ(Panel().Find("Active Segments")->option.text, "Segment Name: payers\n");
    // Pressing the segments display removed the segment texts it had added before, and left those
    // of the A/B tests.
    EXPECT_EQ(Listed("AB Test"), 3) << "each display keeps to its own list";
    ASSERT_TRUE(Panel().Press("ResetProfileAndDisplayABTest"));
    EXPECT_EQ(Listed("AB Test"), 3);
}

TEST_F(DebugOptionsTest, TheKeyNamedInTheLogOpensAndClosesThePanel) {
    // The start-up registered the options before this test's log capture began: register again to hear it.
    engine::LogCapture log;
    // The restart runs the registration again, now with the capture open, so the line that names
    // the key can be found.
    Restart();
    ASSERT_TRUE(log.Contains(std::string("press ") + OptionsPanel::kOpenKeyName));
    ASSERT_NE(Panel().Find("Coin"), nullptr);
    EXPECT_FALSE(Panel().IsVisible());
    // Press and release are each followed by a frame, so the next call is a new key press and not
    // the same key still held.
    auto press = [&] {
        engine::Input::Current().Push(engine::InputEvent::KeyPress(OptionsPanel::kOpenKey));
        Step(1);
        engine::Input::Current().Push(engine::InputEvent::KeyRelease(OptionsPanel::kOpenKey));
        Step(1);
    };
    press();
    EXPECT_TRUE(Panel().IsVisible());
    EXPECT_EQ(Panel().ActiveTab(), PanelTab::Options);
    press();
    EXPECT_FALSE(Panel().IsVisible());
}

TEST_F(DebugOptionsTest, ThePanelDrawnOffScreenShowsEveryTextWithADisplaysOptions) {
    // The backend is set before the game starts, so that everything from the first frame on is
    // drawn to an image of 540 by 960 that can be read back.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({540, 960}));
    Started();
    // Adds the texts looked for at the end: the line for ads_freq comes from this display and
    // "250" from the coin field set next.
    Panel().Press("DisplayActiveExperiments");
    Panel().SetNumber("Coin", 250);
    Panel().ShowDebugPanel();
    Step(3);
    auto png = popuptest::Shot(GetEngine(), dir, "debug_options_panel.png");
    ASSERT_TRUE(png);
    // A row of plain background has few colours, while drawn letters add the shades of their
    // edges; more than two means that text was drawn there.
    EXPECT_GT(popuptest::ColoursInRow(png.get(), 40), 2) << "the tab bar's labels";
    EXPECT_GT(popuptest::ColoursInRow(png.get(), 200), 2) << "the first rows";
    // The end of the list, where the display's texts are.
    auto* scroll = Panel().View()->GetComponentInChildren<engine::ui::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    // 0 is the bottom of the list and 1 the top. The frames stepped next let the new position be
    // drawn before the second shot.
    scroll->SetVerticalNormalizedPosition(0);
    Step(3);
    auto end = popuptest::Shot(GetEngine(), dir, "debug_options_panel_end.png");
    ASSERT_TRUE(end);
    EXPECT_GT(popuptest::ColoursInRow(end.get(), end->h / 2), 2);
    engine::SceneObject* view = Panel().View();
    ASSERT_NE(view, nullptr);
    int texts = 0;
    bool experiment = false, coins = false;
    for (auto* text : view->GetComponentsInChildren<engine::ui::Text>(true)) {
        ++texts;
        // Each text is checked with its own style, and the characters the fonts lack are printed
        // with the text they belong to if the check fails.
        EXPECT_EQ(engine::MissingGlyphs(GetEngine().Module<engine::FontSet>(), text->GetText(), text->GetStyle()), U"")
            << text->GetText();
        // Gathered over all the texts, since one match anywhere in the panel is enough.
        experiment |= text->GetText() == "Name: ads_freq, Var: b";
        coins |= text->GetText() == "250";
    }
    // Keeps the glyph check above from passing on a panel that holds hardly any text.
    EXPECT_GT(texts, 20);
    EXPECT_TRUE(experiment);
    EXPECT_TRUE(coins);
}

}  // namespace
