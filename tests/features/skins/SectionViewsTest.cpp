#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SectionViews.h"
#include "game/GameFixture.h"

using namespace kinloom;

namespace {

using SectionViewsTest = GameTest;

// The tiles and entries of both generations translate their buttons' labels through this one lookup: a
// button whose label was renamed or dropped must leave the tile built, not take the builder down.
TEST_F(SectionViewsTest, AButtonLabelIsFoundOrItsAbsenceLogged) {
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder b(canvas);
    engine::Ref<engine::ui::Button> labelled, bare;
    b.Button("Labelled", "Use").Bind(labelled);
    b.Panel("Bare");
    b.Do([&bare](engine::SceneObject& o) { bare = &o.AddComponent<engine::ui::Button>(); });
    b.End();

    engine::LogCapture log;
    engine::Ref<engine::ui::Text> found = SectionViews::ButtonLabel(labelled);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetText(), "Use");
    EXPECT_FALSE(log.Contains("without its label"));

    EXPECT_FALSE(SectionViews::ButtonLabel(bare));
    EXPECT_FALSE(SectionViews::ButtonLabel({}));
    EXPECT_TRUE(log.Contains("[Section] A button without its label"));
}

}  // namespace
