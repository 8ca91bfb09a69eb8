#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "features/seasonal/EventItem.h"
#include "features/town/TownManagerService.h"
#include "foundation/ui/ActionPopup.h"
#include "gameplay/WinResultView.h"
#include "menu/HomePlayButton.h"
#include "sdk/ads/AdMediation.h"
#include "support/FileText.h"
#include "support/OldRoad.h"

namespace eggtest {

// The first egg of the run's pool lying on a spawn point of a town; none when no egg does.
inline const kinloom::EventItem::PoolState* PlacedEgg() {
    const auto& pool = kinloom::TownManagerService::ItemPoolStates();
    auto it = std::find_if(pool.begin(), pool.end(), [](const kinloom::EventItem::PoolState& s) { return s.Active && s.TownPositionIndex >= 0; });
    return it == pool.end() ? nullptr : &*it;
}

// The hunt's progress as the event record in `data` holds it; null without one.
inline engine::Json SavedProgress(const std::filesystem::path& data) {
    const engine::Json file = engine::Json::parse(testsupport::ReadFile(data / "EventPersonalData.dat"));
    for (const auto& element : engine::Json::parse(file["events"].get<std::string>()))
        if (element["Type"] == 2)
            return engine::Json::parse(engine::Json::parse(element["Data"].get<std::string>())["event_data"].get<std::string>());
    return nullptr;
}

// A player of the old generation at `level` (past the first, so starting on the home screen).
inline void WritePlayerAt(const std::filesystem::path& data, int level) {
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName,
                           R"({"PrefKey_LevelLinear":)" + std::to_string(level) + R"(,"PrefKey_CurrencyVersion":7})");
}

// The offers on screen (over a win, over the home tab) closed by their close buttons.
inline void CloseOffers(menutest::OldRoadRun& run) {
    for (auto* popup : run.GetEngine().GetWorld().FindObjectsOfType<kinloom::ActionPopup>())
        if (menutest::OldRoadRun::IsShown(popup->_closeButton)) run.Tap(run.ScreenOf(popup->_closeButton));
}

// From the home tab's Play, the level won by right drops and continued back to the menu.
inline void WinALevelFromHome(menutest::OldRoadRun& run) {
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "scene " << run.ActiveScene();
    auto* play = run.Find<kinloom::HomePlayButton>(false);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(run.TapWhenShown(play->_button));
    ASSERT_TRUE(run.StepUntilPlayable()) << "scene " << run.ActiveScene();
    // Past the ads' start level the win's buttons wait for an interstitial, closed as a player would.
    auto& ads = sdk::ads::AdMediation::Current();
    kinloom::WinResultView* win = nullptr;
    auto won = [&] { return (win = run.Find<kinloom::WinResultView>()) && win->IsButtonShown(win->_actionButton); };
    // Right drops until none is left (a short wait between the stages).
    for (int moves = 0, misses = 0; moves < 100 && misses < 10 && !won() && !ads.IsShowing(); ++moves) {
        if (run.Play(run.NextMove(true), 60)) misses = 0;
        else ++misses, run.Step(30);
    }
    ASSERT_TRUE(run.StepUntil([&] {
        if (ads.IsShowing()) ads.CloseAd();
        CloseOffers(run);
        return won();
    }, 60 * 20)) << "the level is won";
    run.Tap(run.ScreenOf(win->_actionButton));
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "the win goes back to the menu";
    // The home tab's own offers come one after another.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        CloseOffers(run);
        run.Step();
    }
}

}  // namespace eggtest
