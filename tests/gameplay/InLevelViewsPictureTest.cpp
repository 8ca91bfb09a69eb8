#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/ZoomSliderView.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using gameplaytest::GameplaySceneTest;

namespace {

// The framed board in play: an answered clue folded away, the rest pointed at by the eraser's arrows, the
// header bar part filled, a heart broken, the zoom slider faded.
TEST_F(GameplaySceneTest, TheInLevelViewsOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    DragWrong(60);
    Sublevel& first = *Lvl().ActiveSublevel();
    while (Tray().DrawerPersons().size() > 1) {
        bool answered = false;
        for (const auto& hint : first.Hints()) answered |= hint->IsAchieved();
        if (answered) break;
        Person& next = *Tray().DrawerPersons().front();
        Drag(next, *SlotOf(next.ID()));
    }
    Step(90);
    Find<HintView>()->AnimateHintsSelectable(true);
    Find<LevelView>()->AnimateSublevelComplete(1, 2);
    if (auto* zoom = Find<ZoomSliderView>()) {
        zoom->SetVisible(true);
        zoom->SetBarActive(false);
    }
    Step(40);

    testsupport::TempDir dir;
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    const std::string file = keep ? std::string(keep) + "/in_level_views.png" : (dir / "in_level_views.png").string();
    ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
    auto png = testsupport::PngImage::Load(file);
    ASSERT_FALSE(png.Empty());
    EXPECT_GT(png.ColourCount(3), 300u);

    auto& fonts = GetEngine().Module<engine::FontSet>();
    for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>())
        if (!text->GetText().empty()) EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
}

}  // namespace
