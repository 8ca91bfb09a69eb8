/*
 * Places the no-ads reminder and badge on an off-screen canvas and checks what they show as the
 * remaining time changes. The fixture adds an offer placement to the configuration, starts the
 * live-ops system, registers both views and draws a backdrop. The tests then extend the no-ads
 * period or move the clock, run frames so the views can follow, and check visibility, text and
 * screenshots.
 */
#include <nlohmann/json.hpp>

#include "app/RuntimeData.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/Registry.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/NoAdsService.h"
#include "liveops/NoAdsViews.h"
#include "liveops/OfferPopupService.h"
#include "support/ScreenShot.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

NoAdsService& NoAds() { return LiveOpsSystem::Get<NoAdsService>(); }

// The fixture's live-ops system with the "TemporaryNoAds" placement showing the home offers; each view
// drawn over a lobby-like backdrop.
class NoAdsViewsTest : public LiveOpsTest {
protected:
    // The edit must be in place before the base SetUp runs, since that is where the configuration
    // is loaded. The views are registered afterwards, in the started engine, and before any test
    // places one.
    void SetUp() override {
        editConfig = [](nlohmann::ordered_json& doc) {
            auto& models = doc["models"];
            models["PopupEventPlacement"].push_back(nlohmann::ordered_json::parse(
                R"({"id": "pl_noads", "PlacementName": "TemporaryNoAds", "Events": ["ev_home"], "Frequency": 0, "MaxPopups": 1, "SessionLimit": 0})"));
            // The first settings record has to list the new placement by its id, which ties the
            // placement to the popups that the badge opens.
            models["OfferPopupSettings"][0]["EventPlacements"].push_back("pl_noads");
        };
        LiveOpsTest::SetUp();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        NoAdsExpireReminder::Register(GetEngine().GetRegistry());
        TemporaryNoAdsView::Register(GetEngine().GetRegistry());
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // A backdrop of some colour, as a screen would have behind the small views.
        engine::ui::ViewBuilder(*canvas)
            .Image("Backdrop", engine::Color::FromBytes(196, 226, 240)).Stretch()
            .Image("Tree", engine::Sprite::Emoji("\U0001F333")).Anchor({0.5f, 0.3f}).Size({240, 240});
    }
    // Makes a panel of the given size and puts an instance of the view's prefab inside it,
    // stretched to fill it. The view must already be registered under its Key, with the view
    // component on the prefab's root object.
    template <class View>
    View& Place(const char* name, engine::Vec2 size) {
        engine::ui::ViewBuilder b(*canvas);
        b.Panel(name).Anchor({0.5f, 0.6f}).Size(size);
        engine::SceneObject& slot = b.Last();
        b.End();
        const engine::Prefab* prefab = GetEngine().GetRegistry().FindPrefab(View::Key);
        engine::SceneObject* root = prefab ? engine::Instantiate(*prefab, &slot) : nullptr;
        if (root) engine::ui::ViewBuilder(*root).Stretch();
        return *root->GetComponent<View>();
    }
    // A missing text gives "?", so the comparison fails with a readable value instead of
    // dereferencing null.
    static std::string TextOf(engine::Ref<engine::ui::Text>& t) { return t.Get() ? t->GetText() : "?"; }
    // Asks for the state in the whole hierarchy, so an object under a hidden parent counts as
    // hidden, and so does a null pointer.
    static bool Visible(engine::SceneObject* o) { return o && o->IsActiveInHierarchy(); }

    engine::SceneObject* canvas = nullptr;
};

TEST_F(NoAdsViewsTest, TheReminderShowsOnlyWhenFlaggedAndSoonThenCountsDownToTheExpiredLine) {
    struct Case {
        const char* name;
        bool flagged;
        double hoursLeft;
        bool shown;
    };
    for (const Case& c : {Case{"not flagged", false, 10, false}, Case{"80 hours left", true, 80, false},
                          Case{"10 hours left", true, 10, true}}) {
        // The one period, brought to the case's time left.
        const double left = NoAds().GetNoAdsTimeLeft().TotalSeconds(), wanted = c.hoursLeft * 3600;
        if (left > wanted) clock.Advance(engine::TimeSpan::FromSeconds(left - wanted));
        else NoAds().IncreaseNoAdsDuration(engine::TimeSpan::FromSeconds(wanted - left));
        // Slightly more than one second of frames, enough for a loop that ticks once a second to
        // take in the new time.
        Step(61);
        // Set before the view is placed, because the view reads the flag once as it starts. The
        // flag must be cleared even in the 80-hour case, where nothing is shown.
        RuntimeData::SetNoAdsExpireNotif(c.flagged);
        auto& reminder = Place<NoAdsExpireReminder>("ReminderSlot", {640, 110});
        Step();
        EXPECT_EQ(Visible(reminder.parentObject.Get()), c.shown) << c.name;
        EXPECT_FALSE(RuntimeData::NoAdsExpireNotif()) << c.name << ": the flag is read once";
        if (!c.shown) continue;

        EXPECT_EQ(TextOf(reminder.willExpireText), "Your No Ads ends in 10h 0m");
        EXPECT_FALSE(Visible(&reminder.expiredText->GetSceneObject()));
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_noads_reminder_counting.png");
        // 90 minutes off 10 hours leaves 8h 30m. The 9 hours added further down then go half an
        // hour past the end, so the countdown gives way to the expired line while the parent stays
        // visible.
        clock.Advance(engine::TimeSpan::FromSeconds(90 * 60));
        Step(61);
        EXPECT_EQ(TextOf(reminder.willExpireText), "Your No Ads ends in 8h 30m") << "counts down";
        clock.Advance(engine::TimeSpan::FromHours(9));
        Step(61);
        EXPECT_FALSE(reminder.IsCounting());
        EXPECT_TRUE(Visible(reminder.parentObject.Get()));
        EXPECT_FALSE(Visible(&reminder.willExpireText->GetSceneObject()));
        EXPECT_TRUE(Visible(&reminder.expiredText->GetSceneObject()));
        EXPECT_EQ(TextOf(reminder.expiredText), "Your No Ads has ended");
    }
}

TEST_F(NoAdsViewsTest, TheBadgeShowsTheTimeLeftOrInactiveAndATapOpensItsOffers) {
    auto& badge = Place<TemporaryNoAdsView>("BadgeSlot", {280, 80});
    Step();
    EXPECT_FALSE(badge.IsActive());
    EXPECT_EQ(TextOf(badge._titleText), "INACTIVE");
    EXPECT_TRUE(Visible(badge._plusIcon.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_noads_badge_inactive.png");

    NoAds().IncreaseNoAdsDuration(engine::TimeSpan::FromMinutes(90));
    // The badge is already on screen, and a single frame is enough for it to show the new period:
    // 90 minutes read "1h 30m".
    Step();
    EXPECT_TRUE(badge.IsActive()) << "follows the status change";
    EXPECT_EQ(TextOf(badge._titleText), "1h 30m");
    EXPECT_FALSE(Visible(badge._plusIcon.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_noads_badge_active.png");

    // A popup that was already open would make the check after the tap meaningless.
    ASSERT_FALSE(LiveOpsSystem::Get<OfferPopupService>().IsPopupVisible());
    badge._button->Press();
    Step(3);
    EXPECT_TRUE(LiveOpsSystem::Get<OfferPopupService>().IsPopupVisible()) << "the TemporaryNoAds offers";
}

}  // namespace
