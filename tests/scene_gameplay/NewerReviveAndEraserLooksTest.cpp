/*
 * Checks the layout of the revive window and of the armed Eraser's description on a portrait and a
 * landscape screen. The fixture gives the engine an offscreen backend of the case's size, and each
 * test then drives a level into the state it needs. A screenshot is taken there, and the world
 * rectangles of the elements are compared to prove that nothing overlaps or sticks out.
 */
#include <gtest/gtest.h>

#include <string>

#include "RegularLoopFixture.h"
#include "app/CurrencyService.h"
#include "engine/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/PowerupDescPanel.h"
#include "gameplay/ReviveService.h"
#include "scene_gameplay/HintViewNew.h"
#include "scene_gameplay/PowerUpHandler.h"
#include "scene_gameplay/RegularGameplayView.h"
#include "scene_gameplay/ReviveWindow.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 fail on 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Half a unit of slack on each side absorbs rounding in the layout. Within 0 to 100, a span from
// -0.4 to 100.4 still counts as inside, while one starting at -0.6 does not.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// The name becomes part of the gtest name, which may hold only letters, digits and underscores,
// and of the screenshot's file name.
struct ScreenCase {
    const char* name;
    int width, height;
};

class NewerReviveAndEraserLooksTest : public looptest::RegularLoopTest, public testing::WithParamInterface<ScreenCase> {
protected:
    // The base set-up comes first because the engine's render module must be there to take the new
    // backend. The size is in place before a test launches its level.
    void SetUp() override {
        looptest::RegularLoopTest::SetUp();
        const ScreenCase c = GetParam();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({c.width, c.height}));
    }
    CurrencyService& Coins() { return Global().Resolve<CurrencyService>(); }
    // For the revive on the portrait screen this gives "newer_revive_720x1280.png", so the two
    // screen sizes do not share a file name.
    std::string Shot(const std::string& what) { return std::string("newer_") + what + "_" + GetParam().name + ".png"; }
    testsupport::TempDir dir;
};

// A player short of the coin price loses a level: the coin button shows its price with a coin mark beside it,
// and the advertisement revive is offered too (the level starts with its advertisement revives).
TEST_P(NewerReviveAndEraserLooksTest, TheReviveOffersThePriceWithItsCoinAndTheAdvertisementToAPoorPlayer) {
    Launch(2);
    const int cost = ReviveService::GetReviveCost();
    ASSERT_GT(cost, 0);
    // One coin below the price is the closest balance that cannot pay: a price of 100 leaves 99.
    // The assertion above keeps the result from going negative.
    Coins().SetHardCurrency(cost - 1, false);
    // Three wrong drops use up the level's three lives, which brings up the revive window.
    for (int i = 0; i < 3; ++i) DragWrong();
    auto* handle = Root().ReviveWindow();
    ASSERT_TRUE(StepUntil([&] { return handle->IsOpen(); }, 300));
    Step(240);  // every button scaled in, the close button last
    testsupport::ExpectShot(GetEngine(), dir, Shot("revive"));
    ReviveWindow& revive = *handle->Get();

    ASSERT_NE(revive._coinsButton.Get(), nullptr);
    engine::SceneObject& coinsButton = revive._coinsButton->GetSceneObject();
    EXPECT_TRUE(coinsButton.IsActiveInHierarchy());
    EXPECT_EQ(revive._coinsButtonCost->GetText(), std::to_string(cost));
    const engine::Rect button = coinsButton.GetRectTransform()->GetWorldRect();
    const engine::Rect price = revive._coinsButtonCost->GetRectTransform()->GetWorldRect();
    int coinMarks = 0;
    for (auto* image : coinsButton.GetComponentsInChildren<engine::ui::Image>()) {
        // The search also takes in the button's own image and hidden children. Without this skip
        // the button's background would be counted as a coin mark and would overlap the price.
        if (&image->GetSceneObject() == &coinsButton || !image->GetSceneObject().IsActiveInHierarchy()) continue;
        ++coinMarks;
        const engine::Rect mark = image->GetRectTransform()->GetWorldRect();
        EXPECT_TRUE(Inside(mark, button)) << "the coin mark stands on its button";
        EXPECT_FALSE(Overlap(mark, price)) << "the coin mark is drawn clear of the price";
    }
    EXPECT_EQ(coinMarks, 1) << "the price shows with one coin mark";

    ASSERT_NE(revive._adsButton.Get(), nullptr);
    EXPECT_TRUE(revive._adsButton->GetSceneObject().IsActiveInHierarchy()) << "a player short of coins is offered the advertisement";
    // No advertisement revive has been used yet in this level, so the number left must equal the
    // cap.
    EXPECT_EQ(ReviveService::AdReviveCount(), ReviveService::GetReviveCap());
}

// The armed Eraser asks the player to tap a clue row: its description stands clear of the clue list, whole on
// the screen.
TEST_P(NewerReviveAndEraserLooksTest, TheEraserDescriptionLeavesTheClueRowsFree) {
    Launch(20);
    // With Erasers in stock the tap arms one; with none it would open the purchase window instead.
    Coins().SetEraserCurrency(3, false);
    Step(10);
    auto& powerUps = Scope()->Resolve<PowerUpHandler>();
    powerUps.OnTryActivatePowerUp(PowerupType::Eraser);
    // The steps give the description time to come in before it is photographed and measured.
    Step(40);
    testsupport::ExpectShot(GetEngine(), dir, Shot("eraser_armed"));

    auto* view = GetEngine().GetWorld().FindFirstObjectOfType<RegularGameplayView>(true);
    ASSERT_NE(view, nullptr);
    PowerupDescPanel* panel = view->powerUpDescPanel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetSceneObject().IsActiveInHierarchy()) << "the Eraser armed shows its description";
    EXPECT_TRUE(panel->IsShown());
    ASSERT_NE(view->hintView.Get(), nullptr);
    const engine::Rect clues = view->hintView->_backgroundRenderer->GetRectTransform()->GetWorldRect();
    const engine::Rect desc = panel->_rectTransform->GetWorldRect();
    // The strip is the panel's parent. Lying on the screen is not enough, since the description
    // must also fit whole within this parent.
    const engine::Rect strip = panel->GetSceneObject().GetTransform().GetParent()->GetSceneObject().GetRectTransform()->GetWorldRect();
    EXPECT_FALSE(Overlap(desc, clues)) << "the description covers the clue rows";
    EXPECT_TRUE(Inside(desc, strip)) << "the description is cut by its strip";
    // World units are taken as pixels from a corner at 0,0, so on the portrait screen the
    // description must lie within 720 by 1280, give or take the half unit.
    EXPECT_TRUE(Inside(desc, {0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}));
    EXPECT_FALSE(panel->_descText->GetText().empty());
}

// Each of the two tests runs once per screen, which makes four, and the lambda ends each test's
// name with its screen size.
INSTANTIATE_TEST_SUITE_P(Screens, NewerReviveAndEraserLooksTest,
                         testing::Values(ScreenCase{"720x1280", 720, 1280}, ScreenCase{"1280x720", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
