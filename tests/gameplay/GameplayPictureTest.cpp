#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "gameplay/GameplaySceneFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using gameplaytest::GameplaySceneTest;

namespace {

// The gameplay scene off screen in play: tree, lines, the tray with portraits, clues, header and hearts.
TEST_F(GameplaySceneTest, TheSceneInPlayOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels));
    Open();
    Person& card = *Tray().DrawerPersons().front();
    Drag(card, *SlotOf(card.ID()));
    Step(30);

    testsupport::TempDir dir;
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    const std::string file = keep ? std::string(keep) + "/gameplay_scene.png" : (dir / "gameplay_scene.png").string();
    ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
    auto png = testsupport::PngImage::Load(file);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Width(), 720);
    EXPECT_GT(png.ColourCount(3), 300u);  // portraits, cards, lines and texts, not a flat fill

    // Every text on screen has its glyphs.
    auto& fonts = GetEngine().Module<engine::FontSet>();
    int texts = 0;
    for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
        if (text->GetText().empty()) continue;
        ++texts;
        EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
    }
    EXPECT_GT(texts, 5);
}

}  // namespace
