/*
 * Renders one timed hard level off screen and takes a picture at five stages: intro card, play,
 * danger, revive offer and fail view. The stages follow each other in a single run, each reached
 * from the state the previous one left, so their order cannot be changed freely. Shoot checks each
 * picture for content and for missing glyphs; there is no comparison with reference images.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "gameplay/FailResultView.h"
#include "gameplay/modes/TimedLoopFixture.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using gameplaytest::TimeModeLoopTest;

namespace {

class TimedPictureTest : public TimeModeLoopTest {
protected:
    // The frame as a PNG: not blank, and every text on screen has its glyphs.
    void Shoot(const std::string& name, size_t minColours) {
        // With the variable set, the pictures go to that folder and stay there; otherwise they
        // land in the temporary folder of this test.
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        const std::string file = keep ? std::string(keep) + "/" + name : (shots / name).string();
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
        // Read back from disk, so the check covers the written file as well as the rendering.
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(3), minColours) << name;
        auto& fonts = GetEngine().Module<engine::FontSet>();
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (text->GetText().empty()) continue;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << name << ": " << text->GetText();
        }
    }
    testsupport::TempDir shots;
};

// A timed hard level off screen: the intro card, then play with the clock, its danger look, the revive offer
// and the fail view.
TEST_F(TimedPictureTest, TheTimedLevelOffScreen) {
    // The backend is switched before the core and the scene start, so that everything is drawn off
    // screen from the first frame.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    UseTimedLevel(gameplaytest::kTwoSublevels, ProgressionMode::BlendHard, ProgressNodeType::Hard, 150);
    OpenTimed(false);
    // Being shown is not enough: the card is still growing then, so its scale is awaited too.
    ASSERT_TRUE(StepUntil([&] { return Intro().IsShown() && Intro().GetSceneObject().GetTransform().GetLocalScale().x > 0.99f; }, 60 * 10));
    Step(30);
    Shoot("timed_intro.png", 200);

    Tap(Intro()._button);
    ASSERT_TRUE(StepUntil([&] { return Find<PersonDragger>()->IsEnabled(); }, 60 * 10));
    // This drop also starts the clock, which the revive stage needs in order to run out of time.
    Person& card = *Tray().DrawerPersons().front();
    Drag(card, *SlotOf(card.ID()));
    Step(30);
    Shoot("timed_play.png", 300);

    // 9 s lies below the 15 s danger limit, and the 20 frames that follow leave it well above
    // zero.
    Clock().SetTimeLeft(9);
    Step(20);
    Shoot("timed_danger.png", 300);

    LoseToTheClock();
    Step(30);
    Shoot("timed_revive.png", 200);

    Tap(Revive()._cancelButton);
    auto* fail = timed->_failResultView.Get();
    ASSERT_TRUE(StepUntil([&] { return fail->ButtonsShown(); }, 60 * 10));
    Step(30);
    Shoot("timed_fail.png", 100);
}

}  // namespace
