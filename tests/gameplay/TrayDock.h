#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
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

}  // namespace gameplaytest
