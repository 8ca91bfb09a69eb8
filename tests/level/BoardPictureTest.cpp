#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "features/events/PersonSlotCalendarModel.h"
#include "level/BoardFixture.h"
#include "level/board/PersonSlotDefModel.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Vec3;

namespace {

class BoardPictureTest : public leveltest::BoardFixture {
protected:
    Person& Card(const std::string& id, const std::string& name, const std::string& portrait, Vec3 at, bool placed) {
        Person& p = MakePerson(id, at);
        p.SetName(name);
        p.SetPortraitSprite(engine::Sprite::Emoji(portrait));
        p.SetBackgroundColor(id[0] == 'M' ? BoardTemplates::kMaleBackground : BoardTemplates::kFemaleBackground);
        p.SetAsDrawable(!placed);
        p.SetSortingLayer(placed ? "Default" : "Tray");
        return p;
    }
    // A card put on its slot: the slot's look is gone once its correct animation ends.
    Person& Placed(const std::string& id, const std::string& name, const std::string& portrait, Vec3 at,
                   PersonSlot* slot = nullptr) {
        if (!slot) slot = &MakeSlot(id, at);
        Person& p = Card(id, name, portrait, at, true);
        slot->SetColliderEnabled(false);
        slot->AnimateSlotCorrect().Complete();
        p.SetSlot(slot);
        return p;
    }
    void Line(Vec3 from, Vec3 to) {
        FamilyLine& line = MakeFamilyLine((from + to) * 0.5f);
        bool horizontal = std::fabs(to.y - from.y) < 1e-4f;
        float length = horizontal ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y);
        line.SetSize(horizontal ? engine::Vec2{length + 0.075f, 0.075f} : engine::Vec2{0.075f, length + 0.075f});
    }
};

TEST_F(BoardPictureTest, CardsSlotsAndLinesOffScreen) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({720, 960}));
    MakeMainCamera(4.8f, engine::Color::FromBytes(255, 244, 226));

    engine::SceneObject& ground = Create("Ground");
    auto& sky = ground.AddComponent<engine::SpriteRenderer>();
    sky.SetSprite(engine::Sprite::Shape("shape/gradient?from=#FFF6E6&to=#FFD9C7&dir=v"));
    sky.SetDrawMode(engine::SpriteDrawMode::Sliced);
    sky.SetSize({7.2f, 9.6f});
    sky.SetSortingOrder(-100);

    // The tree: grandparents, a line down to their children's row; one child placed, one slot showing the solve
    // icon, one slot under a hovering card (selected: grown and turned).
    Placed("M1", "Arthur", "👴", {-1.2f, 3.5f, 0});
    Placed("F1", "Martha", "👵", {1.2f, 3.5f, 0});
    Line({-0.55f, 3.5f, 0}, {0.55f, 3.5f, 0});
    Line({0, 3.5f, 0}, {0, 2.4f, 0});
    Line({-2.2f, 2.4f, 0}, {2.2f, 2.4f, 0});
    for (float x : {-2.2f, 0.f, 2.2f}) Line({x, 2.4f, 0}, {x, 2.0f, 0});
    Placed("F2", "Clara", "👩‍⚕️", {-2.2f, 1.2f, 0});
    PersonSlot& hint = MakeSlot("M2", {0, 1.2f, 0});
    hint.SetSolveIconEnabled(true);
    PersonSlot& hovered = MakeSlot("F3", {2.2f, 1.2f, 0});
    hovered.SetIsSelected(true);

    // A story graph: a calendar-event slot holding a card, joined by a relation line to an empty Christmas slot.
    PersonSlot& calendar = MakeSlot("M3", {-1.8f, -1.2f, 0});
    calendar.SetModelActive(PersonSlotCalendarModel::kModelName);
    PersonSlot& xmas = MakeSlot("F4", {1.8f, -1.2f, 0});
    xmas.SetModelActive("xmas23");
    Person& leo = Placed("M3", "Leo", "👨‍🍳", {-1.8f, -1.2f, 0}, &calendar);
    RelationLine& relation = MakeRelationLine();
    relation._slot1 = &calendar;
    relation._slot2 = &xmas;
    relation.SetLabelText("cousin");
    relation.ConnectSlot(calendar, &leo, xmas, nullptr);

    // The tray: cards waiting, without frames.
    engine::SceneObject& tray = Create("Tray");
    tray.GetTransform().SetPosition({0, -3.65f, 0});
    auto& panel = tray.AddComponent<engine::SpriteRenderer>();
    panel.SetSprite(engine::Sprite::Shape("shape/rounded?r=40"));
    panel.SetDrawMode(engine::SpriteDrawMode::Sliced);
    panel.SetSize({7.0f, 2.1f});
    panel.SetColor(engine::Color::FromBytes(255, 255, 255, 150));
    panel.SetSortingLayerName("Tray");
    panel.SetSortingOrder(-50);
    Card("M4", "Max", "👨‍🚀", {-2.2f, -3.65f, 0}, false);
    Card("F5", "Ivy", "👩‍🎨", {0, -3.65f, 0}, false);
    Card("M5", "Samuel", "🧑‍🌾", {2.2f, -3.65f, 0}, false);

    Step(6);  // the selection turns the hovered slot's border a little
    testsupport::TempDir dir;
    std::string path = (dir / "kinloom_board.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));

    auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Width(), 720);
    EXPECT_EQ(png.Height(), 960);
    EXPECT_GT(png.ColourCount(3), 200u);  // portraits, frames and names, not a flat fill
    // The gold frame of Arthur's card at its left edge, the middle of the card's height.
    uint32_t frame = png.Pixel(360 - 120 - 63, 480 - 350);
    EXPECT_GT((frame >> 16) & 0xFF, 200u);
    EXPECT_LT(frame & 0xFF, 120u);
}

// A slot look whose border sprite key names no art, in the normal and in the correct look: the border is the
// engine's magenta checker (tinted by the border colour, so its green is gone) and the key is logged once.
TEST_F(BoardPictureTest, AnUnknownBorderSpriteKeyDrawsThePlaceholderAndLogsOnce) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({200, 200}));
    MakeMainCamera(1.0f, engine::Color::FromBytes(255, 244, 226));
    for (bool correct : {false, true}) {
        engine::LogCapture log;
        PersonSlot& slot = MakeSlot(correct ? "Correct" : "Normal");
        auto& look = *slot.GetModelByType<PersonSlotDefModel>();
        const std::string key = correct ? "shape/rim-gone" : "shape/rim-missing";
        if (correct) {
            look._correctBorderSprite = engine::Sprite::Shape(key);
            look._correctDuration = 10;  // still near full size and opacity when drawn
            slot.AnimateSlotCorrect();
        } else {
            look._borderRenderer->SetSprite(engine::Sprite::Shape(key));
        }
        Step(4);
        std::string path = (std::filesystem::path(::testing::TempDir()) / "kinloom_slot_placeholder.png").string();
        ASSERT_TRUE(render.SaveScreenshot(path));
        auto png = testsupport::PngImage::Load(path);
        ASSERT_FALSE(png.Empty());
        int checker = 0;
        for (int y = 0; y < png.Height(); ++y)
            for (int x = 0; x < png.Width(); ++x)
                if (uint32_t p = png.Pixel(x, y); ((p >> 8) & 0xFF) < 20 && (p >> 16) > 150) ++checker;
        EXPECT_GT(checker, 100) << key;
        EXPECT_EQ(log.Count(key), 1) << key;
        engine::DestroyImmediate(slot.GetSceneObject());
        Step();
    }
}

}  // namespace
