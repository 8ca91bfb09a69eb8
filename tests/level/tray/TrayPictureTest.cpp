#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/tray/TrayFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

class TrayPictureTest : public traytest::TrayFixture {};

// A tray at the bottom of a phone screen, its cards dressed by the shipped presets and sorted by name, one
// card lifted over a selected slot.
TEST_F(TrayPictureTest, CardsWithPortraitsAndNamesInTheTrayOffScreen) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    render.SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    MakeMainCamera(6.4f, engine::Color::FromBytes(255, 236, 214));

    engine::SceneObject& level = Create("Level");
    auto& factory = Create("PersonFactory", &level).AddComponent<PersonFactory>();
    factory._presets = PersonFactory::DefaultPresets();
    PersonDrawer& tray = MakeTray(7.2f, {0, -5.3f, 0});
    tray.GetTransform().SetParent(&level.GetTransform());
    auto cards = Fill(tray, {"M1", "F1", "M2", "F2", "M3"});
    PersonFactory::Orders orders;
    for (Person* p : cards) {
        PersonFactoryOrder& order = PersonFactoryOrder::Attach(*p);
        order.SetPresetName(p->ID()[0] == 'M' ? PersonFactory::kMalePreset : PersonFactory::kFemalePreset);
        orders.emplace_back(&order);
    }
    factory.ProcessOrder(engine::Engine::Current().GetRandom(), orders);
    tray.SortPersonsAlphabetically();
    tray.RearrangePersons();
    tray.AnimateRearrangePerson().Complete();
    tray.Scroll(100);  // the start of the row

    PersonSlot& slot = MakeSlot("X", {0.9f, -1.2f, 0});
    slot.SetIsSelected(true);
    MakeSlot("Y", {-0.9f, -1.2f, 0});
    Person& lifted = *tray.DrawerPersons()[1].Get();
    lifted.GetTransform().SetPosition({0.9f, -1.2f, 0});
    lifted.SetSortingLayer("Foreground2");

    Step(6);
    testsupport::TempDir dir;
    std::string path = (dir / "kinloom_tray.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));
    auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    std::set<uint32_t> trayColours;
    for (int y = 1280 - 230; y < 1280 - 30; y += 2)
        for (int x = 0; x < 720; x += 2) trayColours.insert(png.Pixel(x, y));
    EXPECT_GT(trayColours.size(), 150u);  // faces and names, not a bare strip
    // The top accent line, gold, 1.05 units above the tray's centre.
    uint32_t accent = png.Pixel(40, int((6.4f - (-5.3f + 1.05f)) * 100));
    EXPECT_GT((accent >> 16) & 0xFF, 200u);
    EXPECT_LT(accent & 0xFF, 120u);
}

}  // namespace
