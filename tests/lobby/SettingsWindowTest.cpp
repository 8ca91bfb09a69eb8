/*
 * Drives the settings window in a real game window by clicking at points measured beforehand in a
 * headless twin. ComputePresses walks the twin from the lobby to the language list and stores each
 * button's place in Presses. The test then starts the windowed game with the same seed and clicks
 * those points in the same order. What was chosen is checked in the saved preferences, and again
 * in a headless start on the same data folder. Each game must be closed before its data is read or
 * opened by the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/audio/Audio.h"
#include "engine/di/LifetimeScope.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LocalizerService.h"
#include "engine/World.h"
#include "lobby/LanguageSelectWindow.h"
#include "lobby/PlayButton.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameHeaderArea.h"
#include "scene_gameplay/IngameSettingsWindow.h"
#include "sdk/core/EventLog.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;

namespace {

// Shared by the twin, both window starts and the last headless run; the measured points and
// recorded offers are only good for the same start.
constexpr uint64_t kSeed = 20261227;

using testsupport::WindowPoint;
using testsupport::InWindow;

using testsupport::WaitForLine;

// Finds the UI root of the level in the game running inside this process, which is the headless
// one. Returns null when there is no global scope, level scene or root yet.
UIRoot* LevelRoot() {
    auto* global = GlobalLifetimeScope::Current();
    auto* scope = global ? engine::di::LifetimeScope::Of(global->Resolve<SceneLoader>().GameScene()) : nullptr;
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}

// Where the presses land, from a headless run of the same start, seed and size.
struct Presses {
    // Offers the twin closed on arrival, in a form the window runs use to close the same ones.
    std::vector<testsupport::ClosedOffer> arrivalOffers;
    WindowPoint play, settings, sound, vibrate, language, french, closeList;
};

// A player who has won level 1 (its header has no settings button): the game opens the lobby.
void PassedLevelOne(const std::filesystem::path& data) {
    // Must be written before the game starts on this folder. With the value 2, Play opens main_2,
    // the level the test waits for.
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 2})");
}

// Fills p through a reference because ASSERT macros need a function returning void; the caller has
// to check for a fatal failure before using the points.
void ComputePresses(const std::filesystem::path& data, Presses& p) {
    PassedLevelOne(data);
    menutest::OldRoadRun twin(data, "", testsupport::kWindowSize, kSeed);
    auto& loader = GlobalLifetimeScope::Current()->Resolve<SceneLoader>();
    ASSERT_TRUE(twin.StepUntil([&] { return loader.LobbyScene() != nullptr; }, 60 * 20));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 120, &p.arrivalOffers));
    auto* play = twin.GetEngine().GetWorld().FindFirstObjectOfType<PlayButton>(true);
    ASSERT_TRUE(play && play->button);
    // The point is stored before the tap, since the tap leaves the screen the button is on. The
    // same order holds for the settings and language buttons.
    p.play = InWindow(twin.ScreenOf(play->button));
    twin.Tap(twin.ScreenOf(play->button));
    ASSERT_TRUE(twin.StepUntilPlayable());
    UIRoot* root = LevelRoot();
    ASSERT_TRUE(root && root->IngameHeader().Get());
    const auto& settingsBtn = root->IngameHeader().Get()->settingsBtn;
    p.settings = InWindow(twin.ScreenOf(settingsBtn));
    twin.Tap(twin.ScreenOf(settingsBtn));
    ASSERT_TRUE(twin.StepUntil([&] { return root->IngameSettings()->IsOpen(); }, 120));
    // Open is reported before the measuring starts; the extra frames let the window come to rest,
    // so the points are not taken on the way.
    twin.Step(30);
    IngameSettingsWindow& window = *root->IngameSettings()->Get();
    // The toggles are only measured here, not tapped: the twin needs their places, not their
    // effect.
    p.sound = InWindow(twin.ScreenOf(window.soundToggle));
    p.vibrate = InWindow(twin.ScreenOf(window.vibrateToggle));
    p.language = InWindow(twin.ScreenOf(window.languageButton));
    twin.Tap(twin.ScreenOf(window.languageButton));
    ASSERT_TRUE(twin.StepUntil([&] { return root->LanguageSelect()->IsOpen(); }, 120));
    twin.Step(60);
    LanguageSelectWindow& list = *root->LanguageSelect()->Get();
    // Found by language and not by position, so the order of the list does not matter.
    for (const auto& item : list._languageItems)
        if (item->GetLanguage() == Language::French) p.french = InWindow(twin.ScreenOf(item->_button));
    p.closeList = InWindow(twin.ScreenOf(list._closeButton));
}

using SettingsWindowTest = testsupport::WindowTest;

// A player in a real window: from the lobby to level 2, whose header opens the settings; sound and vibration go off and French
// is chosen from the list; the next start is in French with both off and the master volume at 0.
TEST_F(SettingsWindowTest, APlayerSwitchesSoundAndVibrationOffAndChoosesFrenchInARealWindow) {
    Presses presses;
    // The twin gets a folder of its own, so nothing it saves reaches the data the window game
    // starts from.
    ComputePresses(dir / "twin", presses);
    // A failed ASSERT in a helper leaves only that helper, so the test must stop itself. The same
    // check follows the later helper calls.
    if (HasFatalFailure()) return;

    const auto mobile = Mobile();
    const auto shots = testsupport::ShotsFolder("kinloom-settings-window");
    const testsupport::WindowGame game = Game("", kSeed);
    // The game in the window runs in real time and cannot be stepped, so each click is followed by
    // a pause for the screen to react.
    auto click = [&](WindowPoint p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    auto shot = [&](const char* name) { Shot(shots, name); };

    PassedLevelOne(data);
    // Only a piece of the event's text, matched as it stands in the file, so it is not complete
    // JSON.
    const std::string levelTwo = R"("level_start","parameters":{"level":"main_2",)";
    // The run log is separate for each start, but the analytics file goes on through both. The
    // second start therefore waits for two level_start events; waiting for one would be met at
    // once by the first run's.
    auto toLevelTwo = [&](const std::filesystem::path& runLog, int times) {
        ASSERT_TRUE(WaitForLine(runLog, "loaded LobbyScene", 60s)) << testsupport::ReadFile(runLog);
        // Each start is a new session: its offers come again.
        ASSERT_TRUE(testsupport::CloseOffersInWindow(session, runLog, presses.arrivalOffers)) << testsupport::ReadFile(runLog);
        std::this_thread::sleep_for(4s);
        click(presses.play, 0ms);
        ASSERT_TRUE(WaitForLine(mobile, levelTwo, 30s, times)) << "Play opens level 2";
        std::this_thread::sleep_for(4s);
    };
    testsupport::StartInWindow(session, game, log);
    if (HasFatalFailure()) return;
    toLevelTwo(log, 1);
    if (HasFatalFailure()) return;
    click(presses.settings, 2s);
    shot("01_settings.png");
    click(presses.sound, 800ms);
    click(presses.vibrate, 800ms);
    click(presses.language, 2s);
    click(presses.french, 2s);
    shot("02_french.png");
    click(presses.closeList, 1s);
    // The game has to be closed before its preferences file is read below.
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const engine::Json prefs = engine::Json::parse(testsupport::ReadFile(data / engine::Prefs::kFileName));
    // The fallback for both flags is 1, so a key that was never saved fails the check instead of
    // passing as off.
    EXPECT_EQ(prefs.value("PrefKey_SoundFlag", 1), 0);
    EXPECT_EQ(prefs.value("PrefKey_VibrateFlag", 1), 0);
    EXPECT_EQ(prefs.value(LocalizerService::_prefKeySelectedLanguage, -1), static_cast<int>(Language::French));

    // The next start, in the window for the eye and headless on the same data for the facts.
    const auto log2 = dir / "kinloom2.log";
    testsupport::StartInWindow(session, game, log2);
    if (HasFatalFailure()) return;
    toLevelTwo(log2, 2);
    if (HasFatalFailure()) return;
    click(presses.settings, 2s);
    shot("03_restart.png");
    // Closed first, because the headless run below opens the same data folder.
    ASSERT_NO_FATAL_FAILURE(CloseGame());
    menutest::OldRoadRun again(data, "", testsupport::kWindowSize, kSeed);
    // The service and the scope may not exist in the first frames, so both are tested before the
    // lobby scene is asked for.
    ASSERT_TRUE(again.StepUntil([] { return LocalizerService::Instance() && GlobalLifetimeScope::Current() &&
                                            GlobalLifetimeScope::Current()->Resolve<SceneLoader>().LobbyScene(); }, 60 * 20));
    EXPECT_EQ(LocalizerService::Instance()->ActiveLanguage(), Language::French);
    // The sound choice is checked by its effect on the audio engine here, not just by the saved
    // flag.
    EXPECT_EQ(engine::Audio::Current().MasterVolume(), 0);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
