/*
 * Checks a popup's opening and closing animation, its texts and its art by stepping the engine
 * frame by frame. The fixture loads linked event records, builds the popup hidden and counts the
 * calls to its close callback. One test follows height, scale and alpha through an opening and a
 * closing. The other binds an event, reads the texts and sprite back, then opens the popup for a
 * picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/events/CalendarTutorialPopup.h"
#include "features/events/EventArt.h"
#include "features/events/EventFixture.h"
#include "foundation/assets/AddressableSprite.h"
#include "foundation/config/EventSchema.h"
#include "foundation/config/ModelReference.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using namespace eventtest;
using engine::Json;

namespace {

class CalendarTutorialPopupTest : public EventEngineTest {
protected:
    void SetUp() override {
        EventArt::AddTo(GetEngine().GetAssets());
        Json models = EventRecords();
        // The texts are reached through ids: cal_cfg names the map "texts", which lists t_title
        // and t_town. Renaming one record without the other breaks that link.
        models["CalendarConfig"] = Json::array({{{"id", "cal_cfg"}, {"Name", "c"}, {"LocalizationMap", "texts"}}});
        models["LocalizationMap"] = Json::array({{{"id", "texts"}, {"Map", {"t_title", "t_town"}}}});
        models["LocalizationEntry"] = Json::array({{{"id", "t_title"}, {"ID", "title"}, {"Localization", "Lantern Festival"}},
                                                   {{"id", "t_town"}, {"ID", "town"}, {"Localization", "Raise the lantern town."}}});
        models["EventData"] = Json::array({CalendarData("d_cny", "cny")});
        models["LiveGameEvent"] = Json::array({LiveEvent("cny", "d_cny")});
        LoadModels(models);
        popup = &CalendarTutorialPopup::BuildInto(engine::SceneObject::CreateUI("Tutorial"));
        popup->CloseCallback.Add(*popup, [this] { ++closed; });
        Step(1);
    }
    // Rounds to the nearest frame at 60 a second: 0.07 s is 4.2 and runs 4 frames, 0.46 s is 27.6
    // and runs 28.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s * 60))); }
    float Height() const { return popup->_popupRectTransform->GetSizeDelta().y; }

    CalendarTutorialPopup* popup = nullptr;
    int closed = 0;
    testsupport::TempDir dir;
};

TEST_F(CalendarTutorialPopupTest, ItScalesInThenGrowsToItsHeightAndTheCloseHidesItFirst) {
    EXPECT_FALSE(popup->IsActive()) << "made hidden";
    popup->OpenWindow(nullptr);
    // Height and scale are read before any step, so OpenWindow itself has to set the starting
    // pose.
    EXPECT_FLOAT_EQ(Height(), 215);
    EXPECT_FLOAT_EQ(popup->_popupRectTransform->GetLocalScale().x, 2.5f);
    Step(1);
    EXPECT_TRUE(popup->IsActive());
    Seconds(0.5f);
    EXPECT_NEAR(popup->_popupRectTransform->GetLocalScale().x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(popup->_canvasGroup->GetAlpha(), 1);
    EXPECT_FLOAT_EQ(Height(), 215) << "the height waits 0.07 s after the scale-in";
    Seconds(0.07f);
    Seconds(0.3f);
    // Growing from 215 to 700, a linear tween would stand at 457.5 halfway, so passing 500 tells
    // the easing apart.
    EXPECT_GT(Height(), 500) << "out-back: most of the way at half time";
    Seconds(0.32f);
    EXPECT_NEAR(Height(), 700, 0.01f);

    popup->_closeButton->Press();
    Step(1);
    EXPECT_FALSE(popup->_canvasGroup->GetInteractable());
    EXPECT_EQ(closed, 0) << "the close waits for the hide";
    Seconds(0.46f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->IsActive());
}

TEST_F(CalendarTutorialPopupTest, ItsTextsComeFromTheEventsMapAndItsArtFromTheEventsKey) {
    // Read before the event is bound, so the inequality below shows that the text was replaced.
    const std::string defaultContent = popup->eventLocalization[1].text->GetText();
    auto task = popup->SetWindow(config::Resolve<config::LiveGameEvent>("cny"));
    Step(3);
    EXPECT_EQ(popup->eventLocalization[0].text->GetText(), "Lantern Festival");
    EXPECT_EQ(popup->eventLocalization[1].text->GetText(), "Raise the lantern town.");
    EXPECT_NE(defaultContent, "Raise the lantern town.");
    ASSERT_FALSE(popup->eventVisuals.empty());
    EXPECT_EQ(popup->eventVisuals[0]->image->GetSprite(), engine::Sprite::Emoji(EventArt::For("cny").glyph));

    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    popup->OpenWindow(nullptr);
    // These 90 frames exceed the 72 that the first test steps to reach full height, so the picture
    // shows the popup at rest.
    Seconds(1.5f);
    testsupport::ExpectShot(GetEngine(), dir, "CalendarTutorialPopupTest_open.png");
}

}  // namespace
