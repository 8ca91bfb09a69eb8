#include <gtest/gtest.h>

#include <string>

#include "engine/RectTransform.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintItem.h"
#include "gameplay/HintView.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/PowerupManager.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "foundation/config/DataEditor.h"
#include "gameplay/TrayDock.h"
#include "support/ScreenBox.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using testsupport::OnScreen;

namespace {

// The highest edge of anything shown in the object's hierarchy.
float TopOf(engine::SceneObject& object) {
    float top = -1e9f;
    for (auto* rect : object.GetComponentsInChildren<engine::RectTransform>())
        if (rect->GetSceneObject().IsActiveInHierarchy()) top = std::max(top, rect->GetWorldRect().yMax());
    return top;
}

struct ScreenCase {
    int width, height;
};

class BoardClearOfViewsTest : public gameplaytest::GameplaySceneTest, public testing::WithParamInterface<ScreenCase> {};

// Level 81 opens with the banner showing: its tree, three rows high, fills the band between the power-up bar and
// the tray; the bar stays under the clue panel, and each clue starts by its bullet.
TEST_P(BoardClearOfViewsTest, TheOldSceneKeepsTheTreeUnderThePowerupBarAndTheBarUnderTheClues) {
    const ScreenCase screen = GetParam();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({screen.width, screen.height}));
    StartCore();
    Root().ProgressManager()->SetLevelNumber(81, false);
    Open();
    Step(30);
    testsupport::TempDir dir;
    testsupport::ExpectShot(GetEngine(), dir, "old_level81_" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png");

    auto* bar = Find<PowerupManager>();
    ASSERT_NE(bar, nullptr);
    const engine::Rect barRect = bar->GetSceneObject().GetRectTransform()->GetWorldRect();
    int shown = 0;
    for (const auto& slot : Lvl().PersonSlots()) {
        if (!slot || !slot->GetSceneObject().IsActiveInHierarchy()) continue;
        ++shown;
        const engine::Rect r = OnScreen(*camera, slot->GetBounds());
        SCOPED_TRACE(slot->GetName());
        EXPECT_LE(r.yMax(), barRect.y) << "a slot lies under the power-up bar";
        EXPECT_GE(r.x, 0.f);
        EXPECT_LE(r.xMax(), static_cast<float>(screen.width));
    }
    EXPECT_GT(shown, 3);

    auto* hints = Find<HintView>();
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(hints->_backgroundRenderer.Get(), nullptr);
    const engine::Rect panel = hints->_backgroundRenderer->GetRectTransform()->GetWorldRect();
    for (const auto& button : bar->_powerupButtons)
        if (button && button->GetSceneObject().IsActiveInHierarchy())
            EXPECT_LE(TopOf(button->GetSceneObject()), panel.y + 0.5f) << "a power-up button overlaps the clue panel";

    // The first line of each clue starts within a bullet's width of the bullet.
    auto& fonts = GetEngine().Module<engine::FontSet>();
    const float scale = static_cast<float>(screen.height) / 1280.f;
    for (int i = 0; i < hints->RowCount(); ++i) {
        const HintItem& row = *hints->HintItems()[static_cast<size_t>(i)];
        if (!row.GetSceneObject().IsActiveInHierarchy() || !row._bulletImage) continue;
        const engine::ui::Text& text = *row.Text();
        const engine::Rect box = text.GetRectTransform()->GetWorldRect();
        const engine::TextLayout layout = engine::LayoutText(fonts, text.GetText(), text.GetStyle(), {box.width / scale, box.height / scale});
        ASSERT_FALSE(layout.lines.empty()) << i;
        const float textLeft = box.x + layout.lines.front().x * scale;
        const float bulletRight = row._bulletImage->GetRectTransform()->GetWorldRect().xMax();
        EXPECT_LT(textLeft - bulletRight, 40.f * scale) << "clue " << i << " starts far right of its bullet: " << text.GetText();
    }
}

// Every shipped main level opens its first stage in the band the views leave free. A stage that needs a wider
// zoom than the slider's own range once opened at the range's end, its top row under the power-up bar.
TEST_P(BoardClearOfViewsTest, EveryMainLevelOpensItsFirstStageInTheBandTheViewsLeaveFree) {
    const ScreenCase screen = GetParam();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({screen.width, screen.height}));
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) { engine::SceneObject::Create("Elsewhere"); });
    StartCore();
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto records = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(records.size(), 100u);
    testsupport::TempDir dir;
    for (const auto& record : records) {
        const std::string which = record->GetId() + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
        if (manager) {
            engine::SceneManager::Current().LoadScene("Elsewhere");
            ASSERT_TRUE(StepUntil([&] { return !GetEngine().GetWorld().FindFirstObjectOfType<GameplayManager>(false); }, 60)) << which;
        }
        Root().ProgressManager()->SetLevelNumber(record->LevelNumber, false);
        Open();
        if (HasFatalFailure()) return;
        ASSERT_NE(manager, nullptr) << which;
        gameplaytest::ExpectStageInOldFreeBand(GetEngine().GetWorld(), *camera, Lvl(), static_cast<float>(screen.width),
                                               static_cast<float>(screen.height), which);
        // A stage that opens wider than the slider's own range is pictured, on the drawing backend for a frame.
        if (camera->GetOrthographicSize() > manager->_camOrthoMax)
            testsupport::ExpectShotOfOneDrawnFrame(
                GetEngine(), dir, "old_main_first_stage_" + record->GetId() + "_" + std::to_string(screen.width) + "x" + std::to_string(screen.height) + ".png",
                {screen.width, screen.height}, [&] { Step(1); });
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardClearOfViewsTest, testing::Values(ScreenCase{720, 1280}, ScreenCase{540, 960}, ScreenCase{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
