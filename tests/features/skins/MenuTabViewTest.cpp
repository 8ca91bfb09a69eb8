/*
 * Drives the tab widget on a UI canvas in two ways: by reading its own widgets, and by rendering
 * it and sampling pixels. The fixture creates a fresh canvas for each test, and Tab() builds tabs
 * on it, spaced by their horizontal offset. The rendering test sets its backend first, then builds
 * the tabs, activates one and steps, and only then takes the shot, so the picture shows the final
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/MenuTabView.h"
#include "foundation/PopupShots.h"
#include "game/GameFixture.h"

using namespace kinloom;

namespace {

class MenuTabViewTest : public GameTest {
protected:
    MenuTabViewTest() {
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    MenuTabView& Tab(const std::string& name, const std::string& id, const std::string& title, float x) {
        MenuTabView& tab = MenuTabView::Build(*canvas, name, id, title);
        tab.GetSceneObject().GetRectTransform()->SetAnchoredPosition({x, 0});
        return tab;
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(MenuTabViewTest, TheActiveLookAndOneClickReport) {
    MenuTabView& tab = Tab("FrameTab", "skins.tab.frames", "Frames", 0);
    int clicks = 0;
    tab.ClickedCallback.Add(tab, [&] { ++clicks; });
    Step(1);
    struct Case {
        bool active;
        engine::Color title;
    };
    // The inactive case runs both before and after the active one, so the tab has to undo its
    // highlight and turn the title from white back to black, not merely start out that way.
    for (const Case& c : {Case{false, {0, 0, 0, 1}}, Case{true, {1, 1, 1, 1}}, Case{false, {0, 0, 0, 1}}}) {
        SCOPED_TRACE(c.active);
        tab.SetTabActive(c.active);
        EXPECT_EQ(tab.IsTabActive(), c.active);
        EXPECT_EQ(tab._titleText->GetColor(), c.title);
        EXPECT_EQ(tab._highlightImage->IsEnabled(), c.active);
    }
    tab._button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tab._titleText->GetText(), "Frames");
}

TEST_F(MenuTabViewTest, ThreeSubTabsWithTheMiddleOneActiveOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    engine::ui::ViewBuilder(*canvas).Panel("Back", engine::Sprite::Shape("shape/gradient?from=#8FD3F4&to=#FBE3C2")).Stretch().End();
    std::vector<MenuTabView*> tabs = {&Tab("FrameTab", "skins.tab.frames", "Frames", -235),
                                      &Tab("BackgroundTab", "skins.tab.backgrounds", "Backgrounds", 0),
                                      &Tab("PanelTab", "skins.tab.panels", "Panels", 235)};
    tabs[1]->SetTabActive(true);
    Step(2);
    testsupport::TempDir dir;
    auto shot = popuptest::Shot(GetEngine(), dir, "kinloom_sub_tabs.png");
    // The pixel reads below need a shot, so a null one ends the test here.
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(popuptest::ColoursInRow(shot.get(), 640), 20) << "three tabs with titles, not a flat strip";
    // Below the titles: the active tab's highlight in the middle (green), the inactive ones in the card colour.
    const popuptest::Rgba middle = popuptest::Pixel(shot.get(), 290, 672);
    const popuptest::Rgba left = popuptest::Pixel(shot.get(), 60, 672);
    // Margins stand in for exact colours: a middle pixel with red 100 needs green above 160.
    EXPECT_GT(middle.g, middle.r + 60);
    EXPECT_GT(left.r, 230);
}

}  // namespace
