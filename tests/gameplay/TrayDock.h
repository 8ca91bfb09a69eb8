#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/World.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "gameplay/ZoomSliderView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace gameplaytest {

// A world rect as screen pixels (y up), whichever way the camera turns it.
inline engine::Rect OnScreen(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vec3 a = camera.WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vec3 b = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
inline engine::Rect OnScreen(const engine::Camera& camera, const engine::Bounds& world) {
    return OnScreen(camera, engine::Rect{world.Min().x, world.Min().y, world.Size().x, world.Size().y});
}

// The active stage's tray where the camera now looks: as wide as the screen and on it, along its lower part,
// clear of every slot of the stage, with its cards inside the screen when the row fits.
inline void ExpectTrayDocked(const engine::Camera& camera, kinloom::Level& level, float screenWidth, float screenHeight) {
    kinloom::Sublevel* stage = level.ActiveSublevel().Get();
    ASSERT_NE(stage, nullptr);
    kinloom::PersonDrawer* tray = stage->GetPersonDrawer().Get();
    ASSERT_NE(tray, nullptr);
    ASSERT_TRUE(tray->BackgroundRenderer());
    const engine::Rect strip = OnScreen(camera, tray->BackgroundRenderer()->GetBounds());
    EXPECT_NEAR(strip.xMin(), 0, 2) << "the tray's left edge";
    EXPECT_NEAR(strip.xMax(), screenWidth, 2) << "the tray's right edge";
    EXPECT_GE(strip.yMin(), -1) << "the tray stands on the screen";
    EXPECT_LE(strip.yMax(), screenHeight * 0.4f) << "the tray stands along the bottom";
    for (const auto& slot : level.PersonSlots()) {
        if (!slot || slot->ActiveSublevel().Get() != stage) continue;
        const engine::Rect box = OnScreen(camera, slot->GetBounds());
        EXPECT_GE(box.yMin(), strip.yMax() - 1) << slot->GetSceneObject().GetName() << " under the tray";
    }
    if (tray->IsScrollable()) return;
    for (const auto& card : tray->DrawerPersons()) {
        if (!card) continue;
        const engine::Rect box = OnScreen(camera, card->GetBounds());
        EXPECT_GE(box.xMin(), -1) << card->ID() << " off the left";
        EXPECT_LE(box.xMax(), screenWidth + 1) << card->ID() << " off the right";
        EXPECT_GE(box.yMin(), strip.yMin() - 1) << card->ID() << " below the tray";
        EXPECT_LE(box.yMax(), strip.yMax() + 1) << card->ID() << " above the tray";
    }
}

// The tray's cards stand at least `minShare` of the screen's height tall however far out the camera frames
// the board, and the dock's edge line (when given) runs along their top, never across them.
inline void ExpectTrayCardsReadable(const engine::Camera& camera, kinloom::Level& level, float screenHeight, float minShare,
                                    const engine::RectTransform* dockLine) {
    kinloom::Sublevel* stage = level.ActiveSublevel().Get();
    ASSERT_NE(stage, nullptr);
    kinloom::PersonDrawer* tray = stage->GetPersonDrawer().Get();
    ASSERT_NE(tray, nullptr);
    const engine::Rect line = dockLine ? dockLine->GetWorldRect() : engine::Rect{};
    for (const auto& card : tray->DrawerPersons()) {
        if (!card) continue;
        const engine::Rect box = OnScreen(camera, card->GetBounds());
        EXPECT_GE(box.height, screenHeight * minShare) << card->ID() << " too small to read";
        if (dockLine) EXPECT_GE(line.yMin(), box.yMax() - 2) << card->ID() << " crossed by the dock's line";
    }
}

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The old generation's play screen: every slot of the active stage stands in the band its views leave free, on
// the screen, above the docked tray, under the power-up bar and the clue panel above it, clear of the zoom
// slider while it shows. `which` names the case in each failure.
inline void ExpectStageInOldFreeBand(engine::World& world, const engine::Camera& camera, kinloom::Level& level, float screenWidth,
                                     float screenHeight, const std::string& which) {
    SCOPED_TRACE(which);
    ExpectTrayDocked(camera, level, screenWidth, screenHeight);
    auto* hints = world.FindFirstObjectOfType<kinloom::HintView>(true);
    ASSERT_NE(hints, nullptr);
    float top = hints->GetSceneObject().GetRectTransform()->GetWorldRect().yMin();
    if (auto* bar = world.FindFirstObjectOfType<kinloom::PowerupManager>(true))
        for (const auto& button : bar->_powerupButtons)
            if (button && button->GetSceneObject().IsActiveInHierarchy())
                top = std::min(top, button->GetSceneObject().GetRectTransform()->GetWorldRect().yMin());
    auto* zoom = world.FindFirstObjectOfType<kinloom::ZoomSliderView>(true);
    const bool zoomShown = zoom && zoom->IsVisible() && zoom->GetSceneObject().IsActiveInHierarchy();
    const engine::Rect zoomRect = zoomShown ? zoom->GetSceneObject().GetRectTransform()->GetWorldRect() : engine::Rect{};
    int shown = 0;
    for (const auto& slot : level.PersonSlots()) {
        if (!slot || slot->ActiveSublevel().Get() != level.ActiveSublevel().Get()) continue;
        ++shown;
        const engine::Rect box = OnScreen(camera, slot->GetBounds());
        const std::string name = slot->GetSceneObject().GetName();
        EXPECT_GE(box.xMin(), -1) << name << " off the left";
        EXPECT_LE(box.xMax(), screenWidth + 1) << name << " off the right";
        EXPECT_LE(box.yMax(), top + 1) << name << " under the power-up bar or the clue panel";
        if (zoomShown) {
            EXPECT_FALSE(Overlap(box, zoomRect)) << name << " under the zoom slider";
        }
    }
    EXPECT_GT(shown, 0) << "no slot in the active stage";
}

}  // namespace gameplaytest
