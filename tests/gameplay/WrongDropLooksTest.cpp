/*
 * Drops a card on a slot it does not belong to, twice over, in an engine drawing offscreen at
 * 720x1280, and reads the slot's border after each drop. The second drop starts from what the
 * first left behind, so anything not restored shows up there. A shot at the end covers the picture
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/GameplaySceneFixture.h"
#include "level/board/PersonSlot.h"
#include "level/board/PersonSlotDefModel.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class WrongDropLooksTest : public gameplaytest::GameplaySceneTest {};

// After each refused drop the slot's outline is back at rest: upright, its own size and colour, and the next
// drag over it can take over its animation.
TEST_F(WrongDropLooksTest, ASlotsOutlineComesBackUprightAfterEachWrongDrop) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    Person& card = *Tray().DrawerPersons().front();
    PersonSlot* slot = WrongSlotFor(card);
    ASSERT_NE(slot, nullptr);
    auto* model = dynamic_cast<PersonSlotDefModel*>(slot->ActiveModel().Get());
    ASSERT_NE(model, nullptr);
    engine::SpriteRenderer& border = *model->_borderRenderer;
    // Built ahead of the loop, so the count at the end covers both drops.
    engine::LogCapture log;
    for (int drop = 1; drop <= 2; ++drop) {
        SCOPED_TRACE(drop);
        Drag(card, *slot, 90);
        // The remainder measures from the nearest half turn, so a reading of 359.8 becomes -0.2
        // and passes, where a plain comparison with 0 would fail.
        EXPECT_NEAR(std::remainder(border.GetTransform().GetLocalEulerAngles().z, 180.f), 0, 0.5f);
        EXPECT_NEAR(border.GetTransform().GetLocalScale().x, 1, 1e-3f);
        EXPECT_EQ(border.GetColor(), model->_normalBorderColor);
    }
    EXPECT_EQ(log.Count("inside a sequence"), 0);
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "wrong_drop_outline.png");
}

}  // namespace
