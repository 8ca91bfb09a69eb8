#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/Json.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleLevel.h"
#include "gameplay/modes/GameplayCoupleManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/OldRoad.h"
#include "support/FileText.h"
#include "support/OfferPopupRoad.h"

// The old generation's road into a couple level: its configuration and the steps from the menu's Play.
namespace coupleroad {

using namespace kinloom;

template <class T>
T* Find(menutest::OldRoadRun& run) {
    return run.GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
}

// The old generation's configuration with level 2 of its progression a couple level.
inline void WriteCoupleConfig(const std::filesystem::path& file) {
    menutest::WriteOldGenerationConfig(file);
    engine::Json doc = engine::Json::parse(testsupport::ReadFile(file));
    int replaced = 0;
    std::function<void(engine::Json&)> walk = [&](engine::Json& j) {
        if (j.is_object()) {
            if (j.contains("levelKey") && j["levelKey"] == "level_2") {
                j["nodeType"] = 20;
                j["levelKey"] = "CoupleLevel1";
                ++replaced;
            }
            for (auto& [k, v] : j.items()) walk(v);
        } else if (j.is_array()) {
            for (auto& v : j) walk(v);
        }
    };
    walk(doc);
    ASSERT_GT(replaced, 0);
    testsupport::WriteFile(file, doc.dump());
}

inline bool MenuReady(menutest::OldRoadRun& run) {
    auto* menu = Find<MainMenuManager>(run);
    GameManager* gm = GameManager::Current();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone() && gm && gm->MenuReady;
}

inline kinloom::CoupleLevel* PlayableCouple(menutest::OldRoadRun& run) {
    auto* manager = Find<GameplayCoupleManager>(run);
    auto* connector = Find<CoupleConnector>(run);
    return manager && connector && connector->IsEnabled() ? manager->CurrentLevel() : nullptr;
}

// Level 1, a main level, won by right drops and continued: on the way to the menu.
inline void WinLevelOneAndContinue(menutest::OldRoadRun& run) {
    ASSERT_TRUE(run.StepUntilPlayable()) << "scene " << run.ActiveScene();
    auto* win = Find<WinResultView>(run);
    for (int moves = 0; moves < 100 && !(win && win->IsButtonShown(win->_actionButton)); ++moves) {
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        win = Find<WinResultView>(run);
    }
    ASSERT_TRUE(run.StepUntil([&] { return win && win->IsButtonShown(win->_actionButton); }, 60 * 20));
    run.Tap(run.ScreenOf(win->_actionButton));
}

// From the menu's Play to the couple board, ready for lines; the arrival offers closed on the way are noted in
// `closed` when given.
inline kinloom::CoupleLevel* PlayFromHome(menutest::OldRoadRun& run, std::vector<testsupport::ClosedOffer>* closed = nullptr) {
    EXPECT_TRUE(run.StepUntil([&] { return MenuReady(run); }, 60 * 30)) << "scene " << run.ActiveScene();
    EXPECT_TRUE(testsupport::CloseArrivalOffers(run, 60, closed));
    run.Tap(run.ScreenOf(Find<HomePlayButton>(run)->_button));
    EXPECT_TRUE(run.StepUntil([&] { return PlayableCouple(run) != nullptr; }, 60 * 30)) << "scene " << run.ActiveScene();
    EXPECT_EQ(run.ActiveScene(), "GameplayCoupleScene");
    return PlayableCouple(run);
}

}  // namespace coupleroad
