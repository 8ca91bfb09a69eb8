#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenPoints.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Building.h"
#include "features/town/BuildingChoiceItem.h"
#include "features/town/BuildingDescView.h"
#include "features/town/BuildingModel.h"
#include "features/town/CostTypeButton.h"
#include "features/town/Town.h"
#include "features/town/TownBirthChoiceItem.h"
#include "features/town/TownChoiceView.h"
#include "features/town/TownLot.h"
#include "features/town/TownManager.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonSlot.h"
#include "engine/World.h"
#include "foundation/ui/ActionPopup.h"
#include "foundation/ui/MenuPopup.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/WinResultView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "menu/HomeManager.h"
#include "menu/HomePlayButton.h"
#include "menu/MainMenuManager.h"
#include "support/OldRoad.h"
#include "support/WindowTest.h"

// The old town screen played by taps and drags in a headless run, as a player plays it.
namespace oldtown {

inline bool MenuStarted(menutest::OldRoadRun& run) {
    auto* menu = run.Find<kinloom::MainMenuManager>();
    return run.ActiveScene() == "MainMenuScene" && menu && menu->IsStartUpDone();
}

// The popups the menu shows first, closed by their close buttons.
inline void ClosePopups(menutest::OldRoadRun& run) {
    run.Step(120);
    for (int i = 0; i < 6; ++i) {
        if (auto* offers = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>(); offers && offers->CurrentPopup()) {
            offers->DestroyCurrentPopup();
            run.Step(60);
            continue;
        }
        kinloom::MenuPopup* shown = nullptr;
        for (auto* popup : run.GetEngine().GetWorld().FindObjectsOfType<kinloom::MenuPopup>(true))
            if (popup->IsShow() && popup->_closeButton) shown = popup;
        if (!shown) break;
        run.Tap(run.ScreenOf(shown->_closeButton));
        run.Step(90);
    }
}

inline int Completed() { return kinloom::GameManager::Current()->ProgressManager()->LevelNumber() - 1; }

// A popup the win offers (an unlocked challenge, a skin, a story) closed by its close button; false when none
// is shown.
inline bool CloseWinOffer(menutest::OldRoadRun& run) {
    for (auto* popup : run.GetEngine().GetWorld().FindObjectsOfType<kinloom::ActionPopup>(false))
        if (popup->_closeButton && menutest::OldRoadRun::IsShown(popup->_closeButton)) {
            run.Tap(run.ScreenOf(popup->_closeButton));
            run.Step(60);
            return true;
        }
    return false;
}

// The running level won by right drops, its win's button tapped; a power-up the level unlocks is claimed and
// the win's offers are closed.
inline void WinLevel(menutest::OldRoadRun& run) {
    auto* win = run.Find<kinloom::WinResultView>();
    const auto won = [&] { return (win = run.Find<kinloom::WinResultView>()) && win->IsButtonShown(win->_actionButton); };
    for (int moves = 0; moves < 100 && !won(); ++moves) {
        if (auto* unlock = run.Find<kinloom::PowerupUnlockPopup>(); unlock && menutest::OldRoadRun::IsShown(unlock->_claimButton)) {
            run.Tap(run.ScreenOf(unlock->_claimButton));
            run.Step(90);
        }
        if (!run.Play(run.NextMove(true), 60) && !CloseWinOffer(run)) run.Step(30);
    }
    for (int frames = 0; frames < 60 * 20 && !won(); frames += 10)
        if (!CloseWinOffer(run)) run.Step(10);
    ASSERT_TRUE(won()) << "the level is won";
    run.Tap(run.ScreenOf(win->_actionButton));
}

// Levels won from the first start until `completed` are done, each next one started by the home screen's
// play button once the menu's popups are closed; the run is left on the menu.
inline void WinLevelsUntil(menutest::OldRoadRun& run, int completed) {
    ASSERT_TRUE(run.StepUntilPlayable()) << "a new player starts in level 1";
    while (true) {
        const int before = Completed();
        SCOPED_TRACE("level " + std::to_string(before + 1));
        WinLevel(run);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(run.StepUntil([&] { return MenuStarted(run); }, 60 * 30)) << "the win goes to the menu";
        ASSERT_EQ(Completed(), before + 1);
        if (Completed() >= completed) return;
        ClosePopups(run);
        run.Tap(run.ScreenOf(run.Find<kinloom::MainMenuManager>()->_homeManager->_playButton->_button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "the play button starts the next level";
    }
}

inline engine::Vec2 At(menutest::OldRoadRun& run, const engine::Component& c) {
    return run.ScreenOf(*c.GetSceneObject().GetRectTransform());
}

// A point of the site clear of the town's panel, which covers the inner half of the bottom row's sites.
inline engine::Vec2 SiteAt(menutest::OldRoadRun& run, const kinloom::TownLot& lot) {
    const engine::RectTransform& rect = *lot.GetSceneObject().GetRectTransform();
    const engine::Rect r = rect.GetRect();
    const bool left = rect.GetAnchoredPosition().x < 0;
    engine::Vec2 screen;
    EXPECT_TRUE(engine::ui::LocalToScreenPoint(rect, {r.x + r.width * (left ? 0.2f : 0.8f), r.y + r.height * 0.7f}, screen));
    return screen;
}

// A card of the bar carried onto a slot of the open balloon, lifted first as a player does.
inline std::vector<engine::Vec2> DragPath(menutest::OldRoadRun& run, kinloom::TownPerson& card, kinloom::TownPersonSlot& slot) {
    const engine::Vec2 from = At(run, card), to = At(run, slot);
    std::vector<engine::Vec2> path{from, from + engine::Vec2{0, 40}};
    for (float t : {0.3f, 0.7f, 1.0f}) path.push_back(from + (to - from) * t);
    return path;
}

inline void DragInto(menutest::OldRoadRun& run, kinloom::TownPerson& card, kinloom::TownPersonSlot& slot) {
    run.Drag(DragPath(run, card, slot));
    run.Step(60);
}

// The shown choice's item of the default model, or none.
inline kinloom::BuildingChoiceItem* DefaultModelItem(kinloom::TownManager& town) {
    for (auto& item : town._buildingChoiceView->Items())
        if (item && item->GetSceneObject().IsActiveSelf() && item->Model() && item->Model()->ModelName == "default") return item.Get();
    return nullptr;
}

// One birth by the add-person button: a candidate that fits `req` where one does (a regular one first), else
// the regular one, which is made for another open slot of the town.
inline void BuyBirth(menutest::OldRoadRun& run, kinloom::TownManager& town, const kinloom::BuildingPersonReq& req) {
    run.Tap(At(run, *town._addPersonButton->costTypeButton->actionButton));
    run.Step(60);
    kinloom::TownBirthChoiceItem* pick = nullptr;
    for (const auto& item : town._birthChoiceView->Items())
        if (item && item->PersonData.IsReqValid(req) && (!pick || (pick->IsAd() && !item->IsAd()))) pick = item.Get();
    if (!pick)
        for (const auto& item : town._birthChoiceView->Items())
            if (item && !item->IsAd()) pick = item.Get();
    ASSERT_NE(pick, nullptr);
    run.Tap(pick->IsAd() ? At(run, *pick->_pickAdButton->actionButton) : At(run, *pick->_pickNormalButton));
    run.Step(120);
}

// A bar person for the slot; for a slot that asks no occupation, one without, so nobody another slot needs
// is spent on it.
inline kinloom::TownPerson* BarPersonFor(kinloom::TownManager& town, const kinloom::BuildingPersonReq& req,
                                         const std::vector<kinloom::TownPerson*>& taken = {}) {
    kinloom::TownPerson* found = nullptr;
    for (kinloom::TownPerson* p : town.BarPersons()) {
        if (std::find(taken.begin(), taken.end(), p) != taken.end() || !p->ToData().IsReqValid(req)) continue;
        if (!found || (req.Occupation == kinloom::Occupation::None && p->ToData().Occupation == kinloom::Occupation::None)) found = p;
    }
    return found;
}

// Whether the bar holds a different person for each slot.
inline bool BarCovers(kinloom::TownManager& town, const kinloom::Building& b) {
    std::vector<kinloom::TownPerson*> taken;
    for (const kinloom::BuildingPersonReq& req : b.PersonReqs) {
        kinloom::TownPerson* p = BarPersonFor(town, req, taken);
        if (!p) return false;
        taken.push_back(p);
    }
    return true;
}

// Births until the bar covers the building, its balloon opened from its site and a person dragged into each
// slot; the build button is left untapped.
inline void FillSlots(menutest::OldRoadRun& run, kinloom::TownManager& town, kinloom::Town& t, kinloom::Building& b) {
    for (int births = 0; births < 20 && !BarCovers(town, b); ++births) {
        for (const kinloom::BuildingPersonReq& req : b.PersonReqs)
            if (!BarPersonFor(town, req)) {
                BuyBirth(run, town, req);
                break;
            }
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(BarCovers(town, b));
    run.Tap(SiteAt(run, *t.GetTownLot(&b)));
    run.Step(60);
    ASSERT_TRUE(town._buildDescView->IsShow);
    for (size_t i = 0; i < b.PersonReqs.size(); ++i) {
        kinloom::TownPerson* p = BarPersonFor(town, b.PersonReqs[i]);
        ASSERT_NE(p, nullptr);
        DragInto(run, *p, *town._buildDescView->Slots().at(i));
        ASSERT_FALSE(b.PersonsData()[i].IsEmpty());
    }
}

// Where the tutorial's cottage is played: its site, the drag of the bar's person into its slot, the build
// button, the default model's pick and the screen's close.
struct CottagePoints {
    engine::Vec2 site, build, pickDefault, close;
    std::vector<engine::Vec2> drag;
};

// The tutorial's cottage on the open town screen: the drag of the tutorial's birth into "house2", the build
// with the default model, then the screen closed.
inline void PlayTutorialCottage(menutest::OldRoadRun& run, kinloom::TownManager& town, CottagePoints* points = nullptr) {
    CottagePoints at;
    kinloom::Town& t1 = *town.FocusTown();
    kinloom::Building& cottage = *t1.GetBuilding("house2");
    at.site = At(run, *t1.GetTownLot(&cottage));
    run.Tap(at.site);
    run.Step(60);
    ASSERT_TRUE(town._buildDescView->IsShow);
    ASSERT_FALSE(town.BarPersons().empty()) << "the tutorial's birth";
    at.drag = DragPath(run, *town.BarPersons().front(), *town._buildDescView->Slots().at(0));
    run.Drag(at.drag);
    run.Step(60);
    ASSERT_FALSE(cottage.PersonsData()[0].IsEmpty()) << "dropped into the slot";
    at.build = run.ScreenOf(town._buildDescView->_actionButton);
    run.Tap(at.build);
    run.Step(90);
    kinloom::BuildingChoiceItem* standard = DefaultModelItem(town);
    ASSERT_NE(standard, nullptr);
    at.pickDefault = run.ScreenOf(standard->_pickNormalButton);
    run.Tap(at.pickDefault);
    run.Step(150);
    ASSERT_TRUE(cottage.IsBuilt());
    at.close = run.ScreenOf(town._closeButton);
    run.Tap(at.close);
    run.Step(60);
    if (points) *points = at;
}

}  // namespace oldtown
