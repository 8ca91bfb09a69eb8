/*
 * Plays the old-generation game through four runs that share one data directory, so each run
 * starts from what the earlier ones saved. Small helpers find live objects, tell when the menu is
 * ready and what popup is on screen, close an offer and win a level; the test polls them while it
 * steps frames. The runs happen one after another, each in its own scope, and the later ones move
 * the game clock forward from a common start time. At the end the preferences file is compared
 * with what was done in the runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "engine/render/Canvas.h"
#include "features/challenges/DailyRewardPopup.h"
#include "foundation/ui/rewards/RewardAnimUtil.h"
#include "foundation/ui/rewards/SpawnExplodeSpawner.h"
#include "game/CurrencyView.h"
#include "engine/RectTransform.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LanguagePopup.h"
#include "foundation/localisation/Localizer.h"
#include "game/GameCurrencyManager.h"
#include "game/GameDailyRewardManager.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/LiveOpsWindow.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
#include "liveops/RemoteShop.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "menu/SettingPopup.h"
#include "support/FileText.h"
#include "support/OfferFixture.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20261231;
constexpr const char* kSize = "540x960";

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// Needs the scene, the menu's start-up and the manager's flag together, and checks each pointer
// first, so it can be polled while the scene is still loading.
bool MenuReady(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

// Gives an empty name when no offer is up, so a search for a placement in it simply fails and the
// polling goes on.
std::string OfferOnScreen() {
    auto* popup = LiveOpsSystem::Get<OfferPopupService>().CurrentPopup();
    return popup ? popup->GetSceneObject().GetName() : std::string();
}

// Null means either no menu or a reward popup that isn't showing, which lets one call serve both
// to wait for the popup and to wait for it to go.
DailyRewardPopup* RewardOnScreen(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    return menu && menu->_dailyRewardPopup && menu->_dailyRewardPopup->IsShow() ? menu->_dailyRewardPopup.Get() : nullptr;
}

// Closes the offer on screen by its close button, as the player would.
void CloseOffer(menutest::OldRoadRun& run) {
    auto* popup = LiveOpsSystem::Get<OfferPopupService>().CurrentPopup();
    // With no offer up it returns without stepping a frame, so callers can use it whether or not
    // an offer came.
    if (!popup) return;
    for (auto* button : popup->GetSceneObject().GetComponentsInChildren<engine::ui::Button>())
        if (button->GetSceneObject().GetName() == "CloseButton") {
            run.Tap(run.ScreenOf(engine::Ref<engine::ui::Button>(button)));
            break;
        }
    run.Step(90);
    // An offer that outlasts the tap and 90 frames is destroyed directly, so that the steps after
    // it start with no offer on screen.
    if (LiveOpsSystem::Get<OfferPopupService>().CurrentPopup()) LiveOpsSystem::Get<OfferPopupService>().DestroyCurrentPopup();
    run.Step(30);
}

void WinLevel(menutest::OldRoadRun& run) {
    auto* win = Find<WinResultView>(run);
    // Up to 100 rounds, ending once the win view shows its action button. When no move could be
    // played, 30 frames pass before the next attempt, and the view is looked up again each round
    // because it may not exist at first.
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        win = Find<WinResultView>(run);
    }
    ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20)) << "the level is won";
    run.Tap(run.ScreenOf(win->_actionButton));
}

// A new player of the old generation by taps, headless: level 1 won, every tab of the bar, today's daily
// challenge started from its tab; 8 hours later a session-start offer and the daily reward, collected once,
// then the sound off and French chosen; a restart keeps both and offers no reward; 22 hours later one is
// offered again. The save files hold what the runs did.
TEST(OldGenerationEndToEndTest, ANewPlayerTriesTheOldMenuOverFourStarts) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    std::filesystem::create_directories(data);
    menutest::WriteOldGenerationConfig(config);
    {
        // The ordered JSON type keeps the keys in their written order when the document is changed
        // and dumped again.
        auto doc = nlohmann::ordered_json::parse(testsupport::ReadFile(config));
        testsupport::AddOffers(doc, {"SessionStart"});
        testsupport::WriteFile(config, doc.dump());
    }
    // Lives outside the run scopes: set after the claim in the second run and compared with the
    // saved balance at the end.
    int coinsAfterClaim = 0;
    // The first start runs on the system clock; each later one on a game clock some hours after it, set as the
    // run begins (the clock belongs to its run).
    const engine::DateTime start = engine::DateTime::UtcNow();
    {
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << "a new player starts in level 1";
        WinLevel(run);
        // A failed ASSERT inside WinLevel returns only from WinLevel, so the test has to stop here
        // by itself.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 20)) << "the win goes to the menu";
        run.Step(120);
        EXPECT_EQ(RewardOnScreen(run), nullptr) << "the first reward waits 8 hours";
        CloseOffer(run);

        auto* menu = Find<MainMenuManager>(run);
        // Captures from here on, so the shop line looked for below can't come from the level or
        // the menu's start-up.
        engine::LogCapture log;
        for (const char* nav : {"nav_story", "nav_skin", "nav_challenge", "nav_daily_challenge", "nav_home"}) {
            SCOPED_TRACE(nav);
            MenuNavButton* button = menu->GetNavButton(nav);
            // A tab that is missing or hidden is skipped, not failed; the one that is shown must
            // become active after its tap.
            if (!button || !button->GetSceneObject().IsActiveInHierarchy()) continue;  // the progression mode shows one of two
            run.Tap(run.ScreenOf(button->_button));
            run.Step(40);
            EXPECT_TRUE(button->IsActive);
        }
        run.Tap(run.ScreenOf(menu->GetNavButton("nav_shop")->_button));
        run.Step(40);
        EXPECT_TRUE(log.Contains("Enter main_shop")) << "the shop tab opens the shop";
        ASSERT_TRUE(run.StepUntil([] { return LiveOpsSystem::Get<RemoteShopService>().remoteShop.IsOpen(); }, 120));
        LiveOpsSystem::Get<RemoteShopService>().remoteShop.CloseShop();
        run.Step(30);

        // Today's daily challenge from its tab.
        run.Tap(run.ScreenOf(menu->GetNavButton("nav_daily_challenge")->_button));
        run.Step(60);
        auto* daily = menu->_menuDailyChallengeManager.Get();
        ASSERT_TRUE(daily && daily->_playButton);
        run.Tap(run.ScreenOf(daily->_playButton->_button));
        // The daily challenge's play loop comes with its own issue: here the level's scene opens in its mode.
        ASSERT_TRUE(run.StepUntil([&] { return run.ActiveScene() == "GameplayScene"; }, 60 * 30)) << "today's daily challenge opens";
        EXPECT_EQ(GameManager::Current()->GameplayMode(), GameplayMode::DailyChallenge);
        run.Quit();
    }
    {
        // 8 hours later: the session-start offer, then the daily reward, collected once; sound off and French.
        engine::ManualClock later(start.AddHours(8.1));
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        // Set after the run is built, and before the first step. The clock is declared ahead of
        // the run, so it is destroyed after it and the pointer stays valid for the whole run. The
        // extra 0.1 hour leaves 6 minutes over the 8 hours, since the first run began slightly
        // later than the start time.
        engine::Clock::SetGame(&later);
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 30));
        ASSERT_TRUE(run.StepUntil([] { return OfferOnScreen().find("tlo_SessionStart") != std::string::npos; }, 240));
        EXPECT_EQ(RewardOnScreen(run), nullptr) << "one popup at a time";
        CloseOffer(run);
        ASSERT_TRUE(run.StepUntil([&] { return RewardOnScreen(run) != nullptr; }, 240)) << "the daily reward follows the offer";
        run.Step(40);
        DailyRewardPopup& reward = *RewardOnScreen(run);
        // Balance and reward are both read before the tap, as the later checks are all built on
        // their sum.
        const int before = GameManager::Current()->CurrencyManager()->HardCurrency();
        const int coins = reward.Reward.HardCurrency();
        ASSERT_GT(coins, 0) << "the first day pays coins";
        auto* menu = Find<MainMenuManager>(run);
        CurrencyView& counter = *menu->_hardCurrencyView;
        // The flight's target is measured from the menu's counter, which only makes sense if the
        // popup uses that same counter.
        ASSERT_EQ(reward._rewardAnimUtil->_hardCurrencyView.Get(), &counter) << "the popup flies into the menu's counter";
        engine::RectTransform* counterIcon = counter.IconRectTransform().Get();
        // Aims at the counter's icon if it has one, else at the counter itself.
        const engine::Vec3 target = counterIcon ? counterIcon->GetPosition() : counter.GetTransform().GetPosition();
        engine::Transform& flying = *reward._rewardAnimUtil->_hardCurrencyExploder->_parentTransform;
        const int shownBefore = counter.CurrentValue();
        run.Tap(run.ScreenOf(reward._button));
        // The second tap must pay nothing: with 100 coins before and a reward of 50, the balance
        // has to end at 150, not 200.
        run.Tap(run.ScreenOf(reward._button));
        // The coins burst out of the day and fly into the counter, which counts up to the new balance.
        float farthest = 0, nearest = 1e9f;
        int lowest = counter.CurrentValue(), highest = lowest;
        bool shown = false;
        // The condition also does the sampling: each time it is evaluated it records the icons'
        // distances and the counter's value, then tells whether the popup is gone and faded out.
        ASSERT_TRUE(run.StepUntil([&] {
            for (engine::Transform* icon : flying.Children()) {
                // Icons shrunk to almost nothing are left out, so they count neither as in flight
                // nor as having arrived.
                if (icon->GetLocalScale().x < 0.01f) continue;
                shown = true;
                const engine::Vec3 d = icon->GetPosition() - target;
                const float distance = std::sqrt(d.x * d.x + d.y * d.y);
                farthest = std::max(farthest, distance);
                nearest = std::min(nearest, distance);
            }
            lowest = std::min(lowest, counter.CurrentValue());
            highest = std::max(highest, counter.CurrentValue());
            // The coins fly before the popup fades and lets taps through.
            return RewardOnScreen(run) == nullptr && reward._canvasGroup->GetAlpha() < 0.01f;
        }, 60 * 10));
        run.Step(60);
        EXPECT_TRUE(shown) << "coin icons in flight";
        // Measured against the farthest distance, so it doesn't depend on the canvas scale: if the
        // icons got 500 away, one must come within 50. With no icon seen it fails too, as nearest
        // keeps its huge starting value.
        EXPECT_LT(nearest, farthest * 0.1f) << "they reach the counter";
        EXPECT_EQ(shownBefore, before) << "the counter shows the balance before the grant";
        EXPECT_GE(lowest, before);
        // With 100 coins before and a reward of 50, the lowest sample must lie from 100 to 149. A
        // counter already at 150 on the first sample would have jumped. The highest must be
        // exactly 150, so it never runs past the new balance.
        EXPECT_LT(lowest, before + coins) << "and counts up rather than jumping";
        EXPECT_EQ(highest, before + coins);
        EXPECT_EQ(counter.CurrentValue(), before + coins) << "and ends on the new balance";
        coinsAfterClaim = GameManager::Current()->CurrencyManager()->HardCurrency();
        EXPECT_EQ(coinsAfterClaim, before + coins) << "collected once";

        run.Tap(run.ScreenOf(menu->_settingButton));
        run.Step(60);
        auto* settings = Find<SettingPopup>(run);
        ASSERT_TRUE(settings);
        run.Tap(run.ScreenOf(*settings->_soundToggle->GetSceneObject().GetRectTransform()));
        run.Step(20);
        run.Tap(run.ScreenOf(settings->_languageButton));
        run.Step(60);
        auto* languages = Find<LanguagePopup>(run);
        ASSERT_TRUE(languages);
        for (auto& item : languages->_languageItems)
            if (item->GetLanguage() == Language::French) run.Tap(run.ScreenOf(item->_button));
        run.Step(60);
        EXPECT_EQ(GameManager::Current()->Localizer()->ActiveLanguage(), Language::French);
        run.Quit();
    }
    {
        // A restart the same day: French, sound off, no second reward.
        engine::ManualClock later(start.AddHours(9));
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        engine::Clock::SetGame(&later);
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 30));
        // An absence has to be waited out: this gives an offer 240 frames to appear, and once it
        // is closed the reward gets 120 more before the check that it stayed away.
        run.Step(240);
        CloseOffer(run);
        run.Step(120);
        EXPECT_EQ(GameManager::Current()->Localizer()->ActiveLanguage(), Language::French);
        EXPECT_EQ(engine::Audio::Current().MasterVolume(), 0.f);
        EXPECT_EQ(RewardOnScreen(run), nullptr);
        run.Quit();
    }
    {
        // 22 hours after the claim, the reward once more.
        engine::ManualClock later(start.AddHours(8.1 + 22.5));
        menutest::OldRoadRun run(data, config, kSize, kSeed);
        // The claim was made at about 8.1 hours, so this clock stands half an hour past the 22
        // hours.
        engine::Clock::SetGame(&later);
        ASSERT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 30));
        run.Step(120);
        CloseOffer(run);
        EXPECT_TRUE(run.StepUntil([&] { return RewardOnScreen(run) != nullptr; }, 240)) << "22 hours after the claim";
        run.Quit();
    }

    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // The fallback of -1 matches none of the expected values, so a key missing from the file fails
    // the check instead of passing by chance.
    EXPECT_EQ(prefs.value("PrefKey_SoundFlag", -1), 0);
    EXPECT_EQ(prefs.value("PrefKey_SelectedLanguage", -1), static_cast<int>(Language::French));
    EXPECT_EQ(prefs.value("PrefKey_HardCurrency", -1), coinsAfterClaim);
    // One level was won, so the player stands at level 2; opening the daily challenge without
    // finishing it doesn't move this.
    EXPECT_EQ(prefs.value("PrefKey_LevelLinear", 0), 2);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, which makes
        // it a prefix test. No file at any depth may begin with tmp_ or end in .bad once the runs
        // are over.
        EXPECT_FALSE(name.rfind("tmp_", 0) == 0 || name.ends_with(".bad")) << entry.path();
    }
}

}  // namespace
