#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "game/GameManager.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/WinResultView.h"
#include "level/model/Level.h"
#include "menu/MainMenuManager.h"
#include "menu/MenuDailyChallengeManager.h"
#include "menu/MenuNavButton.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/OfferPopupRoad.h"
#include "support/PngImage.h"
#include "support/TempDir.h"
#include "support/WindowGame.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

using namespace std::chrono_literals;
using namespace kinloom;
using testsupport::WindowPoint;

namespace {

constexpr uint64_t kSeed = 4040;

using testsupport::InWindow;
using testsupport::kWindowHeight;
using testsupport::kWindowWidth;
std::chrono::milliseconds Frames(int frames) { return std::chrono::milliseconds(frames * 1000 / 60); }

// A new player's data folder (past the first level), made afresh, with the stand-ins' settings `sdk` when given.
void SeedNewPlayer(const std::filesystem::path& data, const engine::Json& sdk = engine::Json()) {
    std::filesystem::remove_all(data);
    testsupport::WritePrefs(data, R"({"PrefKey_LevelLinear": 2, "PrefKey_CurrencyVersion": 7})");
    if (!sdk.is_null()) testsupport::WriteFile(data / "sdk.json", sdk.dump());
}

struct TabPoints {
    WindowPoint nav, play;
    std::vector<testsupport::ClosedOffer> arrivalOffers;
};

// A headless run of the same start up to the menu's daily-challenge tab: where its button and the play button are.
void OpenDailyTab(menutest::OldRoadRun& run, TabPoints& points) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 90, &points.arrivalOffers));
    auto* navButton = run.Find<MainMenuManager>()->GetNavButton("nav_daily_challenge");
    ASSERT_TRUE(navButton);
    auto p = run.ScreenOf(navButton->_button);
    points.nav = InWindow(p);
    run.Tap(p);
    run.Step(90);
    MenuDailyChallengeManager* tab = run.Find<MainMenuManager>()->_menuDailyChallengeManager.Get();
    ASSERT_TRUE(tab && tab->_playButton);
    points.play = InWindow(run.ScreenOf(tab->_playButton->_button));
}

// The game in the window, today's daily challenge opened from the menu's daily-challenge tab.
void StartTodayInWindow(testsupport::WindowSession& session, const testsupport::WindowGame& game, const std::filesystem::path& log,
                        const TabPoints& points) {
    testsupport::StartInWindow(session, game, log, "loaded MainMenuScene", 3s);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, points.arrivalOffers)) << testsupport::ReadFile(log);
    ASSERT_TRUE(session.Click(points.nav.x, points.nav.y));
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(session.Click(points.play.x, points.play.y));
    ASSERT_TRUE(testsupport::WindowSession::WaitForText(log, "loaded GameplayScene", 30s)) << "today plays free\n" << testsupport::ReadFile(log);
}

using DailyWindowTest = testsupport::WindowTest;

// Today's daily challenge opened from the menu's daily-challenge tab in a real window: its hearts, clues,
// power-ups, placed-persons bar and tree.
TEST_F(DailyWindowTest, TodaysDailyChallengeInPlayInARealWindow) {
    const auto config = OldConfig();
    SeedNewPlayer(data);
    TabPoints points;
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
        OpenDailyTab(run, points);
        if (HasFatalFailure()) return;
        run.Quit();
    }
    SeedNewPlayer(data);

    const auto shots = testsupport::ShotsFolder("kinloom-daily-play-window");
    StartTodayInWindow(session, Game(config, kSeed), log, points);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(4s);
    const auto file = shots / "daily_in_play.png";
    ASSERT_TRUE(session.Screenshot(file));
    auto png = testsupport::PngImage::Load(file.string());
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 100u) << "the board, its cards and the header, not a flat fill";

    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const engine::Json daily = engine::Json::parse(testsupport::ReadFile(data / "DailyChallenge.dat"));
    ASSERT_FALSE(daily["month_progresses"].empty()) << "the start recorded the day";
    EXPECT_FALSE(daily["month_progresses"][0]["played_days"].empty());
    std::cout << "screenshot in " << file << "\n";
}

// One right drop of the win, as the headless run played it: the drag's window points, and how many frames
// after the release the board took input again and (when this drop brought it) the pre-interstitial overlay
// was up.
struct PlannedDrop {
    std::vector<WindowPoint> path;
    int settleFrames = 0;
    int overlayFrames = -1;
};

struct WinPlan {
    TabPoints tab;
    int entranceFrames = 0;
    std::vector<PlannedDrop> drops;
    // From the last release to the pass popup fully up; its close button; from the close to the win's buttons;
    // the win's action button.
    int passFrames = 0;
    WindowPoint passClose;
    int winFrames = 0;
    WindowPoint winAction;
    // The offers the win's interstitial shows around it, closed on the way to the win's buttons; the first
    // `offersBeforeAd` of them came before the advertisement (-1: none played).
    std::vector<testsupport::ClosedOffer> winOffers;
    int offersBeforeAd = -1;
};

// Frames stepped until `done`, or -1 after `maxFrames`.
int FramesUntil(menutest::OldRoadRun& run, const std::function<bool()>& done, int maxFrames) {
    for (int frames = 0; frames <= maxFrames; ++frames) {
        if (done()) return frames;
        run.Step();
    }
    return -1;
}

float OverlayAlpha(menutest::OldRoadRun& run) {
    auto* overlay = run.Find<PreIntAdView>();
    return overlay && overlay->_canvasGroup ? overlay->_canvasGroup->GetAlpha() : 0.f;
}

// The overlay and its card have faded in.
bool OverlayUp(menutest::OldRoadRun& run) {
    auto* overlay = run.Find<PreIntAdView>();
    return OverlayAlpha(run) > 0.99f && overlay->_contentCanvasGroup && overlay->_contentCanvasGroup->GetAlpha() > 0.99f;
}

// Today's level won by right drags in a headless run, each drop's points taken once the board has settled;
// the month's pass offered at the win, closed, and the win's buttons up.
void RecordWin(menutest::OldRoadRun& run, WinPlan& plan) {
    OpenDailyTab(run, plan.tab);
    if (::testing::Test::HasFatalFailure()) return;
    run.Tap({static_cast<float>(plan.tab.play.x), static_cast<float>(kWindowHeight - plan.tab.play.y)});
    plan.entranceFrames = FramesUntil(run, [&] { return run.PlayableLevel() != nullptr; }, 60 * 30);
    ASSERT_GE(plan.entranceFrames, 0) << "today's level starts";
    run.Step(120);
    plan.entranceFrames += 120;
    Level& level = *run.PlayableLevel();
    auto* powerups = run.Find<PowerupManager>();
    ASSERT_TRUE(powerups);
    // Input back, between sublevels too, and no overlay in the way.
    auto settled = [&] { return run.PlayableLevel() && powerups->CanUsePowerup() && OverlayAlpha(run) < 0.01f; };
    for (int drops = 0; drops < 200 && !level.IsCompleted; ++drops) {
        auto move = run.NextMove(true);
        ASSERT_TRUE(move.first && move.second) << "a right move after " << drops << " drops";
        PlannedDrop& drop = plan.drops.emplace_back();
        const auto path = run.DragPath(*move.first, *move.second);
        for (auto p : path) drop.path.push_back(InWindow(p));
        run.Drag(path);
        int frames = 0;
        const bool back = run.StepUntil([&] {
            if (drop.overlayFrames < 0 && OverlayUp(run)) drop.overlayFrames = frames;
            return level.IsCompleted || (frames++ > 90 && settled());
        }, 60 * 20);
        drop.settleFrames = frames;
        ASSERT_TRUE(back) << "the board takes input again after drop " << drops;
    }
    ASSERT_TRUE(level.IsCompleted) << "won by drags";
    DailyChallengePassPopup* popup = GameManager::Current()->DailyChallengePassPopup();
    ASSERT_TRUE(popup);
    plan.passFrames = FramesUntil(run, [&] { return popup->_canvasGroup->GetAlpha() > 0.99f; }, 60 * 30);
    ASSERT_GE(plan.passFrames, 0) << "the month's pass is offered at the win";
    run.Step(30);
    plan.passFrames += 30;
    // The offer covers the win's buttons whole, so the screenshot cannot tell: they wait at scale 0 under it.
    auto* win = run.Find<WinResultView>();
    ASSERT_TRUE(win);
    EXPECT_FALSE(win->IsButtonShown(win->_actionButton)) << "Continue stays hidden under the pass offer";
    EXPECT_FALSE(win->IsDoubleButtonShown());
    const auto close = run.ScreenOf(popup->_closeButton);
    plan.passClose = InWindow(close);
    run.Tap(close);
    int frames = 0;
    auto& ads = sdk::ads::AdMediation::Current();
    ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [&] {
        if (plan.offersBeforeAd < 0 && ads.IsShowing()) {
            plan.offersBeforeAd = static_cast<int>(plan.winOffers.size());
            EXPECT_EQ(testsupport::SettledOfferPopup(), nullptr) << "no offer over the advertisement";
        }
        return win->IsButtonShown(win->_actionButton) || (++frames, false);
    }, 60 * 30, &plan.winOffers))
        << "the win's buttons once the pass is declined";
    plan.winFrames = frames;
    plan.winAction = InWindow(run.ScreenOf(win->_actionButton));
}

struct Box {
    int x0, y0, x1, y1;
};

// Every other pixel of `box`, in the picture.
template <class F>
void ForEachPixel(const testsupport::PngImage& png, Box box, F&& f) {
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, png.Height()); y += 2)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, png.Width()); x += 2) f(png.Pixel(x, y));
}

int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Pixels of `box` within `tolerance` of `colour` per channel.
int CountNear(const testsupport::PngImage& png, uint32_t colour, Box box, int tolerance = 12) {
    int n = 0;
    ForEachPixel(png, box, [&](uint32_t p) {
        bool near = true;
        for (int shift : {16, 8, 0}) near = near && std::abs(Channel(p, shift) - Channel(colour, shift)) <= tolerance;
        n += near;
    });
    return n;
}

// The mean of the three channels over `box`.
double Brightness(const testsupport::PngImage& png, Box box) {
    double sum = 0;
    long n = 0;
    ForEachPixel(png, box, [&](uint32_t p) {
        for (int shift : {16, 8, 0}) sum += Channel(p, shift);
        n += 3;
    });
    return n ? sum / n : 0;
}

// In the window's log, the win's advertisement (the last one displayed) comes after the close of each offer the
// twin closed before it, and before the show of each offer after it.
void ExpectClosedBeforeTheAd(const std::filesystem::path& log, const WinPlan& plan) {
    ASSERT_GE(plan.offersBeforeAd, 1) << "the win's interstitial comes after its offers";
    const std::string text = testsupport::ReadFile(log);
    const size_t ad = text.rfind("[Ads] Displays INTER ");
    ASSERT_NE(ad, std::string::npos) << "the win's interstitial plays in the window";
    const std::string before = text.substr(0, ad);
    for (size_t i = 0; i < plan.winOffers.size(); ++i) {
        const std::string& name = plan.winOffers[i].name;
        if (static_cast<int>(i) < plan.offersBeforeAd) {
            const size_t shows = before.rfind("Shows " + name + "\n"), closes = before.rfind("Closes " + name + "\n");
            EXPECT_TRUE(shows != std::string::npos && closes != std::string::npos && closes > shows)
                << name << " shows and closes before the advertisement";
        } else {
            EXPECT_NE(text.find("Shows " + name + "\n", ad), std::string::npos) << name << " shows after the advertisement";
        }
    }
}

// A new player opens today's daily challenge from the menu's daily-challenge tab in a real window and wins it by
// drags: the pre-interstitial overlay mid-level, the month's pass offered before the win's buttons, the win
// view, and the day recorded won.
TEST_F(DailyWindowTest, ANewPlayerWinsTodaysDailyChallengeByDragsThroughTheOverlayAndThePassOffer) {
    // Mid-level interstitials on, their gate open for a new player, and an interstitial always at hand.
    const auto config = dir / "daily_config.json";
    menutest::WriteOldGenerationConfig(config);
    {
        engine::Json doc = engine::Json::parse(testsupport::ReadFile(config));
        doc["models"]["ExperimentConfigs"][0]["DailyChallengeHasLevelIntAd"] = 1;
        doc["models"]["General"][0]["IntCDDefaultsOnly"] = true;
        testsupport::WriteFile(config, doc.dump());
    }
    const engine::Json sdk = engine::Json::parse(R"({"ads": {"fill": {"interstitial": "always"}, "duration_s": 1}})");
    SeedNewPlayer(data, sdk);
    WinPlan plan;
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed);
        RecordWin(run, plan);
        if (HasFatalFailure()) return;
        run.Quit();
    }
    const int overlays = static_cast<int>(std::count_if(plan.drops.begin(), plan.drops.end(), [](const PlannedDrop& d) { return d.overlayFrames >= 0; }));
    ASSERT_GE(overlays, 1) << "a long level meets the interstitial in its middle";
    std::cout << plan.drops.size() << " drops, " << overlays << " of them before the pre-interstitial overlay\n";
    SeedNewPlayer(data, sdk);

    const auto shots = testsupport::ShotsFolder("kinloom-daily-win-window");
    auto shot = [&](const char* name) {
        const auto file = shots / name;
        EXPECT_TRUE(session.Screenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file.string());
        EXPECT_GT(png.Empty() ? 0u : png.ColourCount(3), 100u) << name << ": not a flat fill";
        return png;
    };
    StartTodayInWindow(session, Game(config, kSeed), log, plan.tab);
    if (HasFatalFailure()) return;
    std::this_thread::sleep_for(Frames(plan.entranceFrames) + 1500ms);
    const auto inPlay = shot("01_daily_in_play.png");
    if (HasFailure()) return;

    // A popup's card in the middle, its texts in ink, the rest of the screen dimmed.
    constexpr uint32_t kCard = 0xFFF9F0, kInk = 0x3B3352;
    const Box middle{kWindowWidth / 2 - 100, kWindowHeight / 2 - 60, kWindowWidth / 2 + 100, kWindowHeight / 2 + 60};
    const Box top{0, 0, kWindowWidth, kWindowHeight / 8};
    auto expectPopup = [&](const testsupport::PngImage& png, const char* what) {
        EXPECT_GT(CountNear(png, kCard, middle), 500) << what << ": its card";
        EXPECT_GT(CountNear(png, kInk, middle, 30), 20) << what << ": its text";
        EXPECT_LT(Brightness(png, top), Brightness(inPlay, top) * 0.75) << what << ": the screen behind dimmed";
    };
    bool overlayShot = false;
    for (const PlannedDrop& drop : plan.drops) {
        ASSERT_TRUE(session.MoveTo(drop.path.front().x, drop.path.front().y));
        std::this_thread::sleep_for(60ms);
        ASSERT_TRUE(session.Press());
        for (size_t i = 1; i < drop.path.size(); ++i) {
            std::this_thread::sleep_for(50ms);
            session.MoveTo(drop.path[i].x, drop.path[i].y);
        }
        std::this_thread::sleep_for(80ms);
        ASSERT_TRUE(session.Release());
        auto wait = Frames(drop.settleFrames) + 250ms;
        if (drop.overlayFrames >= 0 && !overlayShot) {
            // Within the pause before the advertisement covers it.
            const auto up = Frames(drop.overlayFrames) + 100ms;
            std::this_thread::sleep_for(up);
            expectPopup(shot("02_pre_interstitial.png"), "the pre-interstitial overlay");
            overlayShot = true;
            wait -= up;
        }
        std::this_thread::sleep_for(wait);
    }
    std::this_thread::sleep_for(Frames(plan.passFrames) + 1s);
    expectPopup(shot("03_pass_popup.png"), "the pass popup");
    ASSERT_TRUE(session.Click(plan.passClose.x, plan.passClose.y));
    ASSERT_TRUE(testsupport::CloseOffersInWindow(session, log, plan.winOffers)) << testsupport::ReadFile(log);
    ExpectClosedBeforeTheAd(log, plan);
    std::this_thread::sleep_for(Frames(plan.winFrames) + 2s);
    const auto win = shot("04_daily_win.png");
    constexpr uint32_t kRibbon = 0xE5784C, kButton = 0x4085F5;
    const Box action{plan.winAction.x - 40, plan.winAction.y - 15, plan.winAction.x + 40, plan.winAction.y + 15};
    EXPECT_GT(CountNear(win, kRibbon, {0, 0, kWindowWidth, kWindowHeight / 2}), 1000) << "the win's ribbon";
    EXPECT_GT(CountNear(win, kButton, action), 100) << "the win's action button where the headless run had it";

    ASSERT_NO_FATAL_FAILURE(CloseGame(log));
    const engine::Json daily = engine::Json::parse(testsupport::ReadFile(data / "DailyChallenge.dat"));
    ASSERT_EQ(daily["month_progresses"].size(), 1u);
    const engine::Json& month = daily["month_progresses"][0];
    // Each drop fills one of the level's empty slots: one missed or refused leaves the level, and the day, unwon.
    ASSERT_EQ(month["played_days"].size(), 1u);
    EXPECT_EQ(month["won_days"], month["played_days"]) << "the day played, won by the drags";
    std::cout << "screenshots in " << shots << "\n";
}

}  // namespace
