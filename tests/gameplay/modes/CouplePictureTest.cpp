/*
 * Renders a complete couple board without a window and examines the resulting pixels. It uses the
 * real generator prefab instead of a small test catalogue, fills and arranges a level, adds one
 * solid and one dashed line, and runs a single frame. The picture is then saved, read back and
 * checked for size, variety of colours, cards within the screen and the colour of the solid line.
 * The order matters: cards have positions only after Arrange, and the lines are built from those
 * positions.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/modes/CoupleArranger.h"
#include "gameplay/modes/CoupleFixture.h"
#include "gameplay/modes/CoupleLine.h"
#include "level/board/Person.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// Adds up the differences of red, green and blue and ignores the top byte. The result runs from 0
// to 765; 0x2EA05A against 0x2EA064 gives 10.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

// Four couples of the shipped catalogues arranged on a phone screen, one couple joined by a solid line and a
// line being drawn, dashed, from the next couple's man.
TEST(CouplePicture, FourCouplesArrangedWithASolidAndADashedLine) {
    testsupport::HeadlessEngine headless(&kinloom::PrepareEngine);
    engine::Engine& e = headless.GetEngine();
    // Sets the size of the picture, which the screen limits and the row calculation further down
    // repeat as 720 and 1280.
    e.Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    engine::SceneObject& camObject = engine::SceneObject::Create("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(engine::Color::FromBytes(253, 236, 240));

    engine::SceneObject* generatorObject = engine::Instantiate(
        engine::Prefab{CoupleTemplates::kCoupleGeneratorKey, CoupleTemplates::BuildGenerator},
        static_cast<engine::SceneObject*>(nullptr));
    CoupleLevelRecord record;
    record.key = "PictureLevel";
    record.couples = {4, 4, 1};
    record.maleCards = record.femaleCards = 4;
    engine::SceneObject& root = engine::SceneObject::Create("Level");
    CoupleTemplates::BuildLevel(root, record);
    auto& level = *root.GetComponent<CoupleLevel>();
    engine::Random random(3);
    // Three plain couples and one occupation couple fill all four cards of each sex, so no card is
    // left inactive. Initialize has to come before Arrange, which works on the active persons.
    level.Initialize(generatorObject->GetComponent<CoupleGenerator>()->Generate(random, 3, 1, 0), random);
    auto& arranger = engine::SceneObject::Create("Arranger").AddComponent<CoupleArranger>();
    arranger.Arrange(camera, level.ActivePersons(), level.FixedPositions(), random);

    // Builds a line from its prefab, without a parent, and sets its look and both ends.
    auto line = [](engine::Color color, bool dashed, Vec3 from, Vec3 to) -> CoupleLine& {
        engine::SceneObject* o = engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleLineKey, CoupleTemplates::BuildLine},
                                                     static_cast<engine::SceneObject*>(nullptr));
        auto& l = *o->GetComponent<CoupleLine>();
        l.SetLineColor(color);
        l.SetLineDashed(dashed);
        l.SetLineStartPos(from);
        l.SetLineEndPos(to);
        return l;
    };
    const auto& persons = level.ActivePersons();
    const Vec3 m0 = persons[0]->GetTransform().GetPosition(), f0 = persons[1]->GetTransform().GetPosition();
    const Vec3 m1 = persons[2]->GetTransform().GetPosition(), f1 = persons[3]->GetTransform().GetPosition();
    const engine::Color solid = engine::Color::FromBytes(46, 160, 90);
    CoupleLine& found = line(solid, false, m0, f0);
    // Stops at 60 percent of the way to the woman, like a line that is still being drawn.
    line(engine::Color::FromBytes(226, 86, 120), true, m1, m1 + (f1 - m1) * 0.6f);
    headless.Step();

    testsupport::TempDir dir;
    const std::string name = "couple_board_720x1280.png";
    const std::string path = (dir.Path() / name).string();
    ASSERT_TRUE(e.Module<engine::RenderSystem>().SaveScreenshot(path));
    // If the variable names a folder, a copy of the picture stays there for viewing, since the
    // original lives in a temporary folder. The error code keeps a failed copy from throwing, so
    // it cannot fail the test.
    if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) {
        std::error_code ec;
        std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    testsupport::PngImage image = testsupport::PngImage::Load(path);
    ASSERT_EQ(image.Width(), 720);
    ASSERT_EQ(image.Height(), 1280);
    // Guards against a blank board: a background with little or nothing on it would not reach this
    // many colours.
    EXPECT_GT(image.ColourCount(8), 50u);
    // Every card stands inside the screen, and the found couple's line is drawn between its cards (a point of
    // it away from both cards shows the line's colour).
    for (const auto& p : persons) {
        const Vec3 s = camera.WorldToScreenPoint(p->GetTransform().GetPosition());
        EXPECT_GT(s.x, 0);
        EXPECT_LT(s.x, 720);
        EXPECT_GT(s.y, 0);
        EXPECT_LT(s.y, 1280);
    }
    bool lineSeen = false;
    // Tries points from 30 to 70 percent of the way between the two cards and stops at the first
    // hit. One hit is enough, as something may cover part of the line.
    for (float t = 0.3f; t <= 0.7f && !lineSeen; t += 0.05f) {
        const Vec3 s = camera.WorldToScreenPoint(m0 + (f0 - m0) * t);
        // Screen height counts from the bottom and image rows from the top, so a point at height 0
        // is in row 1279.
        const uint32_t pixel = image.Pixel(int(s.x), 1280 - 1 - int(s.y));
        // The constant is the solid line's colour, 46, 160, 90, in hexadecimal. The margin leaves
        // room for blending at the edges: 15 off in every channel gives 45 and passes, 20 off
        // gives 60 and does not.
        lineSeen = Distance(pixel, 0x2EA05A) < 60;
    }
    EXPECT_TRUE(lineSeen);
    EXPECT_EQ(found.GetCenterPos(), m0 + (f0 - m0) * 0.5f);
    headless.End();
}

}  // namespace
