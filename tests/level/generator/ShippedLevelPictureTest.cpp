/*
 * Builds level 5 from the shipped config, answers its first stage in code and renders the second
 * stage offscreen into a PNG. The first stage's cards are put on fitting slots one by one, then
 * the level proceeds and the camera, tray and clue texts are arranged for the new stage. Before
 * the screenshot it checks that earlier persons named by the clues are enabled and have a name.
 * The picture is judged only by its width and its number of colours, so it mainly serves to be
 * looked at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldText.h"
#include "level/ShippedConfigFixture.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/relations/LevelRelations.h"
#include "level/tray/PersonDrawer.h"
#include "support/PngImage.h"

using namespace kinloom;

namespace {

class ShippedLevelPictureTest : public leveltest::ShippedConfigTest {};

// Level 5, second stage, on the 720x1280 reference screen: the first stage answered, the clue list above the
// tree; the earlier persons the clues name show their names, the others are dimmed.
TEST_F(ShippedLevelPictureTest, TheSecondStageOfLevelFiveShowsTheNamesItsCluesNeed) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    engine::SceneObject& camObject = Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& camera = camObject.AddComponent<engine::Camera>();
    GetEngine().SeedRandom(5);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    ASSERT_TRUE(manager.GenerateLevel(5));
    Level& level = *manager.generatedLevel->GetComponent<Level>();
    auto& arranger = Create("LevelArranger").AddComponent<BottomLevelArranger>();
    arranger._maxOrthoSize = 16;
    arranger._sublevelRectGapUIPx = {0, 0, 0, 190};
    arranger._sublevelRectGapUIPct = {0, 0, 0.22f, 0.04f};
    level.Initialize(arranger);
    ASSERT_GE(level.SublevelCount(), 2);

    const auto first = level.ActiveSublevel()->GetPersonDrawer()->DrawerPersons();
    for (auto& card : first) {
        PersonSlot* slot = nullptr;
        // The !slot test keeps the first slot that fits, and later matches are ignored.
        for (auto& s : level.PersonSlots())
            if (!slot && s->IsPuttable() && s->IsPersonPossible(*card)) slot = s.Get();
        ASSERT_NE(slot, nullptr);
        // Closes the slot to the search above; otherwise a later card that also fits here could be
        // given the same place.
        slot->SetIsPuttable(false);
        slot->AnimateSlotCorrect().Complete();
        card->GetTransform().SetParent(slot->GetTransform().GetParent(), true);
        card->GetTransform().SetPosition(slot->GetTransform().GetPosition());
        card->SetSlot(slot);
        card->SetSortingLayer("Default");
        card->SetBorderEnabled(true);
        level.ActiveSublevel()->GetPersonDrawer()->RemovePerson(*card);
        level.HandlePersonPut(*card, true);
    }
    level.ProceedLevel();
    // Has to be read after ProceedLevel, since ActiveSublevel gave the first stage until then.
    Sublevel& second = *level.ActiveSublevel();
    level.Sublevels()[0]->GetPersonDrawer()->AnimateHide(0).Complete();
    const LevelCamSetting view = arranger.GetLevelCamSetting(level, second);
    camObject.GetTransform().SetPosition({view.Position.x, view.Position.y, -10});
    camera.SetOrthographicSize(view.OrthoSize);
    level.AnimateEnableOrDisableSublevelItems(second, 0).Complete();
    arranger.ArrangePersonDrawer(*second.GetPersonDrawer(), view);
    second.GetPersonDrawer()->AnimateShow(0).Complete();

    // The clue list fills the margin above the tree's top row (dimmed rows included), one line a clue (text
    // sizes are in world pixels, 100 to a unit).
    float treeTop = view.Position.y - view.OrthoSize;
    // Starts at the bottom edge of the view and rises to the highest slot's upper edge, so slots
    // of all stages count.
    for (auto& s : level.PersonSlots())
        treeTop = std::max(treeTop, s->GetTransform().GetPosition().y + s->OuterSize().y / 2);
    const float margin = std::max(0.5f, view.Position.y + view.OrthoSize - treeTop);
    const size_t clueCount = std::max<size_t>(1, second.Hints().size());
    // With 3 units free above the tree, four clues would get 0.75 each and are capped at 0.7,
    // while six get 0.5. The count is at least 1, so an empty clue list does not divide by zero.
    const float line = std::min(0.7f, margin / static_cast<float>(clueCount));
    float y = view.Position.y + view.OrthoSize - line / 2;
    for (const auto& hint : second.Hints()) {
        auto& text = Create("Clue").AddComponent<engine::WorldText>();
        text.GetTransform().SetPosition({view.Position.x, y, 0});
        // 2 * OrthoSize is the view's height and 0.5625 is 720 / 1280, which together give its
        // width; taking off 0.6 leaves 0.3 free on either side.
        text.SetSize({2 * view.OrthoSize * 0.5625f - 0.6f, line});
        // Three quarters of the line height in pixels, at most 34: a line of 0.3 units gives 22,
        // one of 0.5 would give 37 and is cut to 34.
        text.Style().size = std::min(34, static_cast<int>(line * 100 * 0.75f));
        text.Style().color = engine::Color{0.15f, 0.15f, 0.2f, 1};
        text.Style().align = engine::TextAlign::Center;
        text.SetText(hint->FormattedText());
        y -= line;
    }
    // The list counts from 0, so level 5 is entry 4; likewise stage 1 below is the second stage.
    const LevelData record = *LevelData::FromJson(DataEditor::Configs::GenerativeLevel->LevelList.Get()[4]->JsonData);
    const LevelRelations relations(record);
    // Without this the loop below could run over nothing and pass without having checked a single
    // name.
    ASSERT_FALSE(relations.EarlierPersonsNamed(1).empty());
    for (int p : relations.EarlierPersonsNamed(1))
        for (auto& card : level.Persons())
            if (card->ID() == relations.IdOf(p)) {
                EXPECT_EQ(card->GetSublevelItemState(), SublevelItemState::ActiveEnabled) << card->ID();
                EXPECT_FALSE(card->PersonName().empty());
            }
    Step(5);
    const std::string file = (std::filesystem::path(::testing::TempDir()) / "kinloom_level5_stage2.png").string();
    ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
    auto png = testsupport::PngImage::Load(file);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Width(), 720);
    // A blank or nearly flat picture would have far fewer colours, so this catches a screenshot in
    // which hardly anything was drawn.
    EXPECT_GT(png.ColourCount(3), 200u);
}

}  // namespace
