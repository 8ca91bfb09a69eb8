#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "menu/MainMenuManager.h"
#include "menu/PlatformLoginButton.h"
#include "menu/SettingPopup.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/GameCloudSaveManager.h"
#include "platform/IdleAdService.h"
#include "sdk/savedgames/SavedGames.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;

namespace {

constexpr uint64_t kSeed = 20261229;
using testsupport::InWindow;
using Pixel = testsupport::WindowPoint;

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

bool Shown(engine::Component* view) {
    auto* group = view ? view->GetSceneObject().GetComponent<engine::CanvasGroup>() : nullptr;
    return group && group->GetBlocksRaycasts() && group->GetAlpha() > 0.99f;
}

// A level-7 player of the old generation who started two hours ago (interstitials allowed), whose ads fill.
void WritePlayer(const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    const int64_t twoHoursAgo = engine::DateTime::UtcNow().ToUnixSeconds() - 2 * 3600;
    testsupport::WriteFile(data / engine::Prefs::kFileName,
                           engine::Json{{"PrefKey_LevelLinear", 7}, {"first_login_time", std::to_string(twoHoursAgo)}}.dump());
    testsupport::WriteFile(data / "sdk.json", R"({"ads": {"fill": "always", "duration_s": 3}})");
}

struct CloudPoints {
    Pixel settings, login, useCloud, restart;
    // The menu's arrival offers, and those before and after the idle quick break's advertisement, in the
    // twin's order.
    std::vector<testsupport::ClosedOffer> arrivalOffers, beforeAd, afterAd;
};

// The window run's first touch: the menu's empty top edge.
constexpr Pixel kTopEdge{testsupport::kWindowWidth / 2, 6};

// The presses, from a headless run of the same player against the same second device's copy; the copy it
// planted is copied into `data` as the window's cloud.
void ComputeRoad(const std::filesystem::path& twinData, const std::filesystem::path& config, const std::filesystem::path& data,
                 CloudPoints& points) {
    WritePlayer(twinData);
    menutest::OldRoadRun twin(twinData, config, testsupport::kWindowSize, kSeed);
    const std::string copy = R"({"cloud_progress":{"PrefKey_LevelLinear":12},"cloud_currency":{"PrefKey_HardCurrency":777}})";
    auto& services = sdk::savedgames::GameServices::Current();
    services.WriteAsDevice(kinloom::GameCloudSaveManager::kSavedGameName, "second_device", {copy.begin(), copy.end()});
    std::filesystem::create_directories(data / sdk::savedgames::GameServices::kFolder);
    std::filesystem::copy_file(services.PathOf(kinloom::GameCloudSaveManager::kSavedGameName),
                               data / sdk::savedgames::GameServices::kFolder /
                                   services.PathOf(kinloom::GameCloudSaveManager::kSavedGameName).filename());

    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(twin.StepUntil([&] { return (menu = Find<kinloom::MainMenuManager>(twin)) && menu->IsStartUpDone(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(twin, 240, &points.arrivalOffers));
    // Left untouched after a first touch, the idle quick break runs its advertisement between the offers placed
    // before and after it (those after are asked for before the advertisement's pause lets go).
    auto* gm = kinloom::GameManager::Instance();
    ASSERT_TRUE(gm && gm->IdleAdService());
    twin.Tap({static_cast<float>(kTopEdge.x), static_cast<float>(testsupport::kWindowHeight - kTopEdge.y)});
    const kinloom::IdleAdService& idle = *gm->IdleAdService();
    const auto* offers = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
    ASSERT_TRUE(offers);
    ASSERT_TRUE(testsupport::StepUntilPastOffers(twin, [&] { return idle.IsPausedBy("Interstitial"); }, 60 * 120, &points.beforeAd))
        << "the idle quick break's advertisement";
    ASSERT_TRUE(testsupport::StepUntilPastOffers(
        twin,
        [&] { return !idle.IsPausedBy("Interstitial") && !offers->IsRequestRunning() && !offers->IsPopupVisible(); },
        60 * 60, &points.afterAd))
        << "the idle quick break ends";
    twin.Step(120);
    points.settings = InWindow(twin.ScreenOf(menu->_settingButton));
    twin.Tap(twin.ScreenOf(menu->_settingButton));
    twin.Step(60);
    ASSERT_TRUE(gm->SettingPopup() && gm->SettingPopup()->PlatformLoginButton());
    const auto& login = gm->SettingPopup()->PlatformLoginButton()->_button;
    points.login = InWindow(twin.ScreenOf(login));
    twin.Tap(twin.ScreenOf(login));
    ASSERT_TRUE(twin.StepUntil([&] { return Shown(gm->CloudSyncConflictPopup()); }, 60 * 8)) << "the conflict popup";
    twin.Step(60);
    points.useCloud = InWindow(twin.ScreenOf(gm->CloudSyncConflictPopup()->_cloudButton));
    twin.Tap(twin.ScreenOf(gm->CloudSyncConflictPopup()->_cloudButton));
    ASSERT_TRUE(twin.StepUntil([&] { return Shown(gm->CloudSyncResultPopup()); }, 60 * 4)) << "the result popup";
    twin.Step(60);
    points.restart = InWindow(twin.ScreenOf(gm->CloudSyncResultPopup()->_button));
}

using CloudSaveWindowTest = testsupport::WindowTest;

// Left untouched in the menu, the quick-break notice and then the advertisement; then a sign-in from the
// settings against a second device at level 12: the choice, "Use cloud", and the next start on level 12.
TEST_F(CloudSaveWindowTest, TheIdleBreakThenASignInThatTakesTheSecondDevicesProgress) {
    const auto config = OldConfig();
    CloudPoints at;
    ComputeRoad(dir / "twin", config, data, at);
    if (HasFatalFailure()) return;
    WritePlayer(data);

    const auto shots = testsupport::ShotsFolder("CloudSaveWindowTest_shots");
    auto click = [&](Pixel p, std::chrono::milliseconds settle) {
        ASSERT_TRUE(session.Click(p.x, p.y));
        std::this_thread::sleep_for(settle);
    };
    const testsupport::WindowGame start = Game(config, kSeed);
    testsupport::StartInWindow(session, start, log, "loaded MainMenuScene", 4s);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.arrivalOffers)) << testsupport::ReadFile(log);
    // The first touch, on the menu's empty top edge, starts the idle count.
    click(kTopEdge, 1s);
    ASSERT_TRUE(testsupport::WaitForLine(log, "[IdleAd] Idle quick break", 45s)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(1500ms);
    Shot(shots, "01_idle_quick_break.png", 20);
    // The notice stays the shipped 5 s, then the offers before the advertisement; the advertisement 3 s, then
    // the offers after it.
    if (at.beforeAd.empty()) std::this_thread::sleep_for(5s);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.beforeAd)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(1s);
    Shot(shots, "02_idle_interstitial.png", 20);
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, at.afterAd)) << testsupport::ReadFile(log);
    std::this_thread::sleep_for(at.afterAd.empty() ? 4s : 2s);

    click(at.settings, 1500ms);
    click(at.login, 7s);
    Shot(shots, "03_cloud_conflict.png", 20);
    click(at.useCloud, 2500ms);
    Shot(shots, "04_cloud_restart.png", 20);
    ASSERT_TRUE(session.Click(at.restart.x, at.restart.y));
    ASSERT_TRUE(session.WaitForExit(20s)) << "the restart button quits";

    testsupport::StartInWindow(session, start, log);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::WaitForLine(log, "loaded MainMenuScene", 60s, 2));
    std::this_thread::sleep_for(4s);
    Shot(shots, "05_next_start_on_level_12.png", 20);
    ASSERT_NO_FATAL_FAILURE(CloseGame(log));

    // The same folder headless: the next start runs on the cloud's level.
    menutest::OldRoadRun again(data, config, testsupport::kWindowSize, kSeed);
    kinloom::MainMenuManager* menu = nullptr;
    ASSERT_TRUE(again.StepUntil([&] { return (menu = Find<kinloom::MainMenuManager>(again)) && menu->IsStartUpDone(); }, 60 * 30));
    auto* gm = kinloom::GameManager::Instance();
    ASSERT_TRUE(gm && gm->ProgressManager());
    EXPECT_EQ(gm->ProgressManager()->LevelNumber(), 12);
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
