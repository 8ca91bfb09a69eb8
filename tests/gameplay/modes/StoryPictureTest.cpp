/*
 * Renders story screens without a window and saves them as PNG files, checking that each picture
 * has many colours and that its texts have glyphs. The test plays to the state it wants, steps
 * until it has settled, and only then calls Shot.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "gameplay/modes/StoryLoopFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using storytest::StoryLoopTest;

namespace {

class StoryPictureTest : public StoryLoopTest {
protected:
    // The screen as a PNG, not a flat fill, with every text on it drawn.
    void Shot(const std::string& name) {
        SCOPED_TRACE(name);
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        // With KINLOOM_KEEP_SHOTS set to a folder, the pictures go there and can be looked at
        // after the run; otherwise they land in the temporary folder.
        const std::string file = keep ? std::string(keep) + "/" + name : (shots / name).string();
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty());
        EXPECT_GT(png.ColourCount(3), 300u);
        auto& fonts = GetEngine().Module<engine::FontSet>();
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            // Empty and inactive texts draw nothing, so they are left out of the glyph check.
            if (!text->GetText().empty() && text->IsActiveAndEnabled()) {
                EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << text->GetText();
            }
        }
    }
    testsupport::TempDir shots;
};

TEST_F(StoryPictureTest, StoriesInPlayTheirWinAndTheReviveOffScreen) {
    // Chosen before a story opens, so that all pictures come from the same 720 by 1280 target.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    OpenStory(kClassic);
    Person& card = *Tray().DrawerPersons().front();
    Drag(card, *SlotOf(card.ID()));
    DragWrong();
    Step(30);
    Shot("story_classic.png");
    WinStory();
    Step(240);
    Shot("story_win.png");

    OpenStory(kGraph);
    Person& first = *Tray().DrawerPersons().front();
    Drag(first, *SlotOf(first.ID()));
    Step(30);
    Shot("story_graph.png");
    LoseStory();
    Step(60);
    Shot("story_revive.png");
}

}  // namespace
