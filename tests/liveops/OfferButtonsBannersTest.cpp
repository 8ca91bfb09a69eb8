/*
 * Runs the lobby's offer buttons and the booster window's offer banners against a small
 * configuration and a clock the tests move by hand. The fixture writes offers, events and
 * placements into the configuration, the offer service turns them into running offers, and holders
 * built in the scene pick theirs by placement name. A test that wants other offers changes the
 * offer lists first, then restarts the game, then builds its holder, since the lists are read
 * while the configuration is written. Assets arrive some frames after an offer is set, so checks
 * come after a few steps. The ladder test at the end is plain arithmetic.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "liveops/BaseOfferBannerHolder.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/COGridLayout.h"
#include "liveops/OfferBanners.h"
#include "liveops/OfferButtons.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/TimeUtils.h"
#include "support/ScreenShot.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

using Ids = std::vector<std::string>;

// Five button offers of priorities 1, 2, 2, 3, 5 for "Lobby" (one titled, one ten minutes long), and banner
// offers for "Booster": a ten-minute one of priority 1 and two of priority 2.
class OfferButtonsBannersTest : public LiveOpsTest {
protected:
    // The edit is stored before the base set-up runs, so the first start already sees these
    // offers. The lambda holds the fixture itself and reads the two offer lists when it is called,
    // which is why a test can assign a new list and call RestartGame to get it.
    void SetUp() override {
        editConfig = [this](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            m["OfferButtonUI"] = {{{"id", "button_ui"}, {"Name", "Button"}, {"Asset", "OfferButton"}},
                                  {{"id", "button_titled"}, {"Name", "Titled"}, {"Asset", "OfferButton"}, {"TimerTitle", "offer.last_chance"}},
                                  {{"id", "button_lost"}, {"Name", "Lost"}, {"Asset", "NoSuchButton"}}};
            m["BannerUI"] = {{{"id", "banner_ui"}, {"Name", "Banner"}, {"Asset", "OfferBanner"}},
                             {{"id", "banner_lost"}, {"Name", "Lost"}, {"Asset", "NoSuchBanner"}}};
            // All offers sell the same store item, so they differ just in look, priority and
            // duration. The extra keys are merged last and would replace a default of the same
            // name. An offer given no Duration is endless.
            auto offer = [&](std::string id, int priority, nlohmann::ordered_json extra) {
                nlohmann::ordered_json o = {{"id", id}, {"Name", id}, {"StoreItem", "si_hammers"}, {"Priority", priority}};
                o.update(extra);
                m["OfferTLO"].push_back(o);
            };
            // The one button offer here with a popup look, which is why the tap test presses the
            // button of b1.
            offer("b1", 1, {{"ButtonUI", "button_ui"}, {"PopupUI", "popup_ui"}, {"Duration", 600}});
            offer("b2", 2, {{"ButtonUI", "button_titled"}, {"Duration", 600}});
            offer("b3", 2, {{"ButtonUI", "button_ui"}});
            offer("b4", 3, {{"ButtonUI", "button_lost"}});
            offer("b5", 5, {{"ButtonUI", "button_ui"}});
            offer("n1", 1, {{"BannerUI", "banner_ui"}, {"Duration", 600}});
            offer("n2", 2, {{"BannerUI", "banner_ui"}});
            offer("n3", 2, {{"BannerUI", "banner_ui"}});
            offer("n4", 3, {{"BannerUI", "banner_ui"}});
            // Four more offers of priority 4, listed by no event until a test names them. They let
            // the page test ask for more banners than the window has pages.
            for (int i = 5; i <= 8; ++i) offer("n" + std::to_string(i), 4, {{"BannerUI", "banner_ui"}});
            offer("n9", 1, {{"BannerUI", "banner_lost"}});
            // Both events began before the run's starting time, so their offers are active as soon
            // as the game is up. Which offers they carry is whatever the lists hold at this
            // moment.
            m["LiveGameEvent"].push_back({{"id", "77"}, {"Name", "Buttons"}, {"StartTime", 1699999900}, {"Offers", buttonOffers}});
            m["LiveGameEvent"].push_back({{"id", "88"}, {"Name", "Banners"}, {"StartTime", 1699999900}, {"Offers", bannerOffers}});
            // Starts a minute into the run.
            m["LiveGameEvent"].push_back({{"id", "89"}, {"Name", "Later"}, {"StartTime", kNow + 60}, {"Offers", {"n4"}}});
            // This assignment replaces the whole placement list, so other names a test asks for,
            // such as "Nowhere", lead to no event. "Booster" draws on two events: 88 runs from the
            // start, and 89 adds n4 once a minute has passed.
            m["EventPlacement"] = {{{"id", "pl_lobby"}, {"PlacementName", "Lobby"}, {"Events", {"77"}}},
                                   {{"id", "pl_booster"}, {"PlacementName", "Booster"}, {"Events", {"88", "89"}}}};
            m["OfferButtonSettings"] = {{{"id", "offer_buttons"}, {"EventPlacements", {"pl_lobby"}}}};
            m["OfferBannerSettings"] = {{{"id", "offer_banners"}, {"EventPlacements", {"pl_booster"}}}};
            doc["localization"]["en"]["offer.last_chance"] = "Last chance";
        };
        LiveOpsTest::SetUp();
    }

    // Each call makes a new canvas, so holders built one after another in a test do not share a
    // parent.
    engine::SceneObject& Canvas() {
        engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return canvas;
    }
    // A holder of `count` containers for `placement`, enabled.
    OfferButtonHolder& Buttons(int count, std::string placement = "Lobby") {
        // The row is switched off while the holder gets its placement name and containers, because
        // enabling it is what makes it look for offers. Built while active, it would start with no
        // name and no containers. The three steps afterwards give the button assets time to
        // arrive.
        engine::SceneObject& row = engine::SceneObject::CreateUI("Row", &Canvas());
        row.SetActive(false);
        auto& holder = row.AddComponent<OfferButtonHolder>();
        holder._placementName = std::move(placement);
        for (int i = 0; i < count; ++i)
            holder._buttonContainers.push_back(&engine::SceneObject::CreateUI("Slot" + std::to_string(i), &row).AddComponent<OfferButtonContainer>());
        row.SetActive(true);
        Step(3);
        return holder;
    }
    // Describes the containers in order: "off" for one switched off, the offer's id for one that
    // has an offer, and "?" for one that is on without an offer. The button is not looked at, so a
    // container whose asset failed to load still shows its id.
    static Ids Shown(const OfferButtonHolder& holder) {
        Ids ids;
        for (const auto& c : holder._buttonContainers)
            ids.push_back(!c->GetSceneObject().IsActiveSelf() ? "off" : c->Offer() ? c->Offer()->GetOfferUnnyId() : "?");
        return ids;
    }
    // Moves the clock, then runs 61 frames, a little over a second at 60 frames a second, so that
    // the periodic offers update sees the new time. The same jump can also start an offer: 61
    // seconds is enough for n4, which begins at 60.
    void EndOffers(int seconds) {
        clock.Advance(engine::TimeSpan::FromSeconds(seconds));
        Step(61);
    }

    OfferPopupService& Popups() { return LiveOpsSystem::Get<OfferPopupService>(); }
    nlohmann::ordered_json buttonOffers = {"b1", "b2", "b3", "b4", "b5"};
    nlohmann::ordered_json bannerOffers = {"n1", "n2", "n3"};
};

TEST_F(OfferButtonsBannersTest, ContainersTakeTheButtonOffersInTheServicesOrder) {
    auto& three = Buttons(3);
    // The expected order comes from the service because b2 and b3 share priority 2 and the test
    // does not fix which goes first. Only b1, alone at priority 1, is named outright.
    const Ids order = [&] {
        Ids ids;
        for (const auto& o : LiveOpsSystem::Get<OfferService>().GetButtonOffers("Lobby")) ids.push_back(o->GetOfferUnnyId());
        return ids;
    }();
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(Shown(three), (Ids{order[0], order[1], order[2]})) << "priorities 1, 2, 2; 3 and 5 find no place";
    EXPECT_EQ(order[0], "b1");

    // A placement without button offers switches every container off.
    EXPECT_EQ(Shown(Buttons(2, "Nowhere")), (Ids{"off", "off"}));
    // The empty name takes every offer with a button look.
    EXPECT_EQ(Shown(Buttons(1, "")), (Ids{"b1"}));
}

TEST_F(OfferButtonsBannersTest, WithTwoOffersTheThirdContainerIsOff) {
    // Fewer offers than containers: two places are filled from the front and the one left over is
    // switched off instead of staying on empty.
    buttonOffers = {"b3", "b5"};
    RestartGame();
    EXPECT_EQ(Shown(Buttons(3)), (Ids{"b3", "b5", "off"}));
}

TEST_F(OfferButtonsBannersTest, TheSameActivationKeepsItsButtonAndANewOneRemakesIt) {
    auto& holder = Buttons(1);
    OfferButtonContainer& container = *holder._buttonContainers[0];
    OfferButton* first = container.Button();
    ASSERT_NE(first, nullptr);
    // An update that finds the same offer instance must not rebuild the view, so the pointer
    // itself is compared. A rebuilt button would look alike but have another address.
    LiveOpsSystem::Get<OfferService>().UpdateOffers();
    Step(3);
    EXPECT_EQ(container.Button(), first) << "same instance, same button";

    // The same configured offer, activated again.
    auto again = std::make_shared<TLOData>(*std::dynamic_pointer_cast<TLOData>(container.Offer()));
    again->active.instanceId += "-again";
    container.SetOfferData(again);
    Step(3);
    ASSERT_NE(container.Button(), nullptr);
    EXPECT_NE(container.Button(), first);
    EXPECT_EQ(container.Button()->Offer(), again);
}

TEST_F(OfferButtonsBannersTest, TheCountdownFollowsTheOfferUnlessItHasATitle) {
    auto& holder = Buttons(3);
    // Looks the timer up by offer id, not by container index, since the two offers of priority 2
    // may sit in either order. It gives null if the offer is not shown or its button has not
    // arrived, and the assertion below catches that.
    auto timerOf = [&](const std::string& id) -> liveops::TimerView* {
        for (const auto& c : holder._buttonContainers)
            if (c->Offer() && c->Offer()->GetOfferUnnyId() == id && c->Button()) return c->Button()->_timer.Get();
        return nullptr;
    };
    liveops::TimerView* counting = timerOf("b1");
    liveops::TimerView* titled = timerOf("b2");
    liveops::TimerView* endless = timerOf("b3");
    ASSERT_TRUE(counting && titled && endless);
    // Container 0 is certain to hold b1, the one offer of priority 1. Keeping the offer lets the
    // expected text be worked out from its own remaining seconds instead of a fixed number.
    const auto b1 = holder._buttonContainers[0]->Offer();

    EXPECT_TRUE(counting->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(counting->TimerText()->GetText(), TimeUtils::FormatTime(static_cast<int32_t>(b1->GetSecondsLeft())));
    EXPECT_EQ(titled->TimerText()->GetText(), "Last chance");
    EXPECT_FALSE(titled->IsEnabled()) << "a title never ticks";
    EXPECT_FALSE(endless->GetSceneObject().IsActiveSelf()) << "an endless offer shows no countdown";

    // Two of the ten minutes pass. The extra second of frames lets the ticking timer write its
    // text again before it is compared.
    clock.Advance(engine::TimeSpan::FromSeconds(120));
    Step(61);
    EXPECT_EQ(counting->TimerText()->GetText(), TimeUtils::FormatTime(static_cast<int32_t>(b1->GetSecondsLeft())));
    EXPECT_EQ(titled->TimerText()->GetText(), "Last chance");
}

TEST_F(OfferButtonsBannersTest, ATapOpensThePopupOnlyWhenNoneIsOpen) {
    auto& holder = Buttons(3);
    OfferButton* button = holder._buttonContainers[0]->Button();
    ASSERT_NE(button, nullptr);
    // The popup does not appear within the press itself, so the test steps until one is current,
    // for a bounded time. The second press comes while that popup is still open and must leave the
    // same object current.
    button->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return Popups().CurrentPopup() != nullptr; }, 20));
    BaseOfferPopup* open = Popups().CurrentPopup();
    EXPECT_EQ(open->OfferData->GetOfferUnnyId(), "b1");
    button->_button->Press();
    Step(5);
    EXPECT_EQ(Popups().CurrentPopup(), open) << "no second popup over the first";
}

TEST_F(OfferButtonsBannersTest, AMissingOrLateButtonAssetLeavesThePlaceEmpty) {
    // b4's template is missing: its container stays on, empty, and is not tried again on updates.
    buttonOffers = {"b4"};
    RestartGame();
    // Capturing starts before the holder is built, so the failed load is counted. The count must
    // still be one after a further offers update, which shows that the failure is remembered for
    // this offer.
    engine::LogCapture log;
    auto& holder = Buttons(1);
    EXPECT_EQ(Shown(holder), (Ids{"b4"}));
    EXPECT_EQ(holder._buttonContainers[0]->Button(), nullptr);
    LiveOpsSystem::Get<OfferService>().UpdateOffers();
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NoSuchButton"), 1) << "logged once, not tried again";

    // A container destroyed before its asset arrives: nothing is made anywhere.
    buttonOffers = {"b3"};
    RestartGame();
    // No holder here: the container is given its offer directly, so the load begins at a known
    // moment. With b3 as the one listed offer, index 0 is b3.
    engine::SceneObject& row = engine::SceneObject::CreateUI("Row", &Canvas());
    auto& container = engine::SceneObject::CreateUI("Slot", &row).AddComponent<OfferButtonContainer>();
    container.SetOfferData(LiveOpsSystem::Get<OfferService>().ButtonOffers.at(0));
    // This destroys the component and not its slot object, and no frame has run since the offer
    // was set, so the asset is still on its way. The slot therefore remains as the row's one
    // child, and a late button would make a second.
    engine::Destroy(container);
    Step(5);
    EXPECT_EQ(row.GetTransform().ChildCount(), 1) << "only the slot itself";
}

// --- banners ---

class OfferBannersTest : public OfferButtonsBannersTest {
protected:
    // A window holding the area its holder switches.
    SingleOfferBannerHolder& Single(uint64_t seed, std::string placement = "Booster") {
        engine::SceneObject& window = engine::SceneObject::CreateUI("Window", &Canvas());
        engine::SceneObject& area = engine::SceneObject::CreateUI("Area", &window);
        window.SetActive(false);
        auto& holder = window.AddComponent<SingleOfferBannerHolder>();
        holder.placementName = std::move(placement);
        holder._parent = &area;
        holder._content = &area.GetTransform();
        holder.shuffleSeed = seed;
        window.SetActive(true);
        Step(3);
        return holder;
    }
    static bool AreaOn(const BaseOfferBannerHolder& h) { return h._parent->IsActiveSelf(); }
    // Both a banner and an offer are required, so an offer whose banner has not loaded reads as
    // "none". That makes this stricter than the ids given for the button containers.
    static std::string ShownId(const SingleOfferBannerHolder& h) {
        return h.Banner() && h.Offer() ? h.Offer()->GetOfferUnnyId() : "none";
    }
};

TEST_F(OfferBannersTest, ASingleHolderShowsTheLowestPriorityThenFollowsTheOffers) {
    auto& holder = Single(1);
    EXPECT_EQ(ShownId(holder), "n1");
    EXPECT_TRUE(AreaOn(holder));

    // n1's ten minutes end: at that update its banner goes and one of the two left takes its place.
    EndOffers(601);
    EXPECT_TRUE(ShownId(holder) == "n2" || ShownId(holder) == "n3") << ShownId(holder);
    EXPECT_TRUE(AreaOn(holder)) << "the area stays for the other banner offers";
}

TEST_F(OfferBannersTest, EqualPrioritiesAreDrawnByTheSeed) {
    // Without n1 the two offers of priority 2 lead, and the seed has to choose. Both must turn up
    // among the eight seeds, and a second round of new holders must repeat each choice. Which seed
    // gives which offer is not fixed here.
    bannerOffers = {"n2", "n3"};
    RestartGame();
    Ids drawn;
    for (uint64_t seed = 0; seed < 8; ++seed) drawn.push_back(ShownId(Single(seed)));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "n2"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "n3"), drawn.end());
    for (uint64_t seed = 0; seed < 8; ++seed) EXPECT_EQ(ShownId(Single(seed)), drawn[seed]) << "the seed decides, seed " << seed;
}

TEST_F(OfferBannersTest, AnOfferArrivingWhileOpenShowsAtTheNextUpdate) {
    // An explicit empty array, because a default JSON value would be null and not a list.
    bannerOffers = nlohmann::ordered_json::array();
    RestartGame();
    auto& holder = Single(0);
    EXPECT_FALSE(AreaOn(holder)) << "nothing to show: the area is off";
    EXPECT_FALSE(holder.HasOffersToDisplay());

    // n4 starts while the window is open: the offers update brings its banner.
    EndOffers(61);
    EXPECT_TRUE(AreaOn(holder));
    EXPECT_EQ(ShownId(holder), "n4");
}

TEST_F(OfferBannersTest, AMissingOrLateBannerAssetLeavesTheAreaEmpty) {
    // n9's template is missing: the area stays on, empty, and the same offer is not tried again on updates.
    bannerOffers = {"n9"};
    RestartGame();
    engine::LogCapture log;
    auto& holder = Single(0);
    EXPECT_TRUE(AreaOn(holder));
    EXPECT_EQ(holder.Banner(), nullptr);
    LiveOpsSystem::Get<OfferService>().UpdateOffers();
    Step(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "NoSuchBanner"), 1) << "logged once, not tried again";

    // A holder destroyed before its banner arrives: nothing is made in its area.
    bannerOffers = {"n2"};
    RestartGame();
    engine::SceneObject& window = engine::SceneObject::CreateUI("Window", &Canvas());
    engine::SceneObject& area = engine::SceneObject::CreateUI("Area", &window);
    // The holder has to get its fields before it is enabled, so this set-up follows the same order
    // as Single. It is written out here because Single would step the frames in which the banner
    // arrives.
    window.SetActive(false);
    auto& late = window.AddComponent<SingleOfferBannerHolder>();
    late.placementName = "Booster";
    late._parent = &area;
    late._content = &area.GetTransform();
    // Enabling the window starts the load, and the holder is destroyed before a single frame runs.
    // The five steps then give the asset time to arrive with nobody left to receive it.
    window.SetActive(true);
    engine::Destroy(late);
    Step(5);
    EXPECT_EQ(area.GetTransform().ChildCount(), 0);

    // A window closed before its banner arrives: the holder has let its banner go, so none appears.
    RestartGame();
    engine::SceneObject& closed = engine::SceneObject::CreateUI("Window", &Canvas());
    engine::SceneObject& closedArea = engine::SceneObject::CreateUI("Area", &closed);
    closed.SetActive(false);
    auto& holder2 = closed.AddComponent<SingleOfferBannerHolder>();
    holder2.placementName = "Booster";
    holder2._parent = &closedArea;
    holder2._content = &closedArea.GetTransform();
    // On and off again within one frame. Unlike the case before, the holder still exists when the
    // asset arrives, so it has to have dropped the request when it was disabled.
    closed.SetActive(true);
    closed.SetActive(false);
    Step(5);
    EXPECT_EQ(closedArea.GetTransform().ChildCount(), 0);
    EXPECT_EQ(holder2.Banner(), nullptr);
}

TEST_F(OfferBannersTest, HasOffersToDisplayByPlacement) {
    auto& holder = Single(0);
    EXPECT_TRUE(holder.HasOffersToDisplay());
    EXPECT_FALSE(Single(0, "skin_section").HasOffersToDisplay()) << "no banner offers there";
    EXPECT_FALSE(AreaOn(Single(0, "skin_section")));
    EXPECT_TRUE(Single(0, "").HasOffersToDisplay()) << "the empty name: any time-limited offer with a banner look";
}

TEST_F(OfferBannersTest, TheBannersPartsStayApartInsideTheSmallAreas) {
    // The booster window's strip, a lobby page, a result window's area.
    const engine::Vec2 sizes[] = {{500, 100}, {620, 124}, {600, 150}};
    for (const engine::Vec2 size : sizes) {
        SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
        auto& holder = Single(1);
        // The area is resized after the banner was made, so the parts must follow their new space.
        // The two steps let the layout run before the rectangles are read.
        holder._parent->GetRectTransform()->SetSizeDelta(size);
        Step(2);
        ASSERT_NE(holder.Banner(), nullptr);
        const SlotView& slot = *holder.Banner()->_slotView;
        const engine::Rect banner = holder.Banner()->GetSceneObject().GetRectTransform()->GetWorldRect();
        const auto rectOf = [](const engine::Component& c) { return c.GetSceneObject().GetRectTransform()->GetWorldRect(); };
        const struct { const char* name; engine::Rect rect; } parts[] = {
            {"icon", rectOf(*slot._icon)},     {"name", rectOf(*slot._slotName)},        {"rewards", slot._contentLayout->GetWorldRect()},
            {"timer", rectOf(*slot._timerView)}, {"buy button", rectOf(*slot._buyButton)},
        };
        for (const auto& a : parts) {
            // Checked first because a part of no size would pass the tests for staying inside and
            // for not overlapping without being visible.
            EXPECT_GT(a.rect.width * a.rect.height, 0) << a.name << " has no size";
            EXPECT_TRUE(a.rect.x >= banner.x - 0.5f && a.rect.xMax() <= banner.xMax() + 0.5f && a.rect.y >= banner.y - 0.5f &&
                        a.rect.yMax() <= banner.yMax() + 0.5f)
                << a.name << " leaves the banner";
            for (const auto& b : parts)
                if (&a < &b) EXPECT_FALSE(a.rect.Overlaps(b.rect)) << a.name << " covers the " << b.name;
        }
    }
}

// A window with pages of 600 x 240 that scroll sideways, and five dots.
class OfferBannerPagesTest : public OfferBannersTest {
protected:
    // Builds the whole window while it is inactive, then enables it, so the holder looks for
    // offers with its pages already in place.
    ScrollOfferBannerHolder& Pages() {
        engine::SceneObject& window = engine::SceneObject::CreateUI("Window", &Canvas());
        window.SetActive(false);
        auto& holder = ScrollOfferBannerHolder::Build(window, "Booster", {0.5f, 0.5f}, {0, 0}, {600, 240});
        window.SetActive(true);
        Step(5);
        return holder;
    }
    // Counts the dots that are switched on as objects, whether lit or not. A hidden row counts as
    // zero, since its dots may still be active in themselves.
    static int Dots(const ScrollOfferBannerHolder& h) {
        if (!h._pagination->GetSceneObject().IsActiveInHierarchy()) return 0;
        int on = 0;
        for (const auto& t : h._pagination->_toggles) on += t->GetSceneObject().IsActiveSelf();
        return on;
    }
    // Index of the first dot whose toggle is on, or -1 if none is lit. With one dot per page it
    // should equal the selected page.
    static int Lit(const ScrollOfferBannerHolder& h) {
        for (size_t i = 0; i < h._pagination->_toggles.size(); ++i)
            if (h._pagination->_toggles[i]->IsOn()) return static_cast<int>(i);
        return -1;
    }
    // Counts pages whose banner has really been made. A page that has an offer but is still
    // waiting for its asset is not counted.
    static int Banners(const ScrollOfferBannerHolder& h) {
        int n = 0;
        for (const auto& p : h.Pages()) n += p.Banner() != nullptr;
        return n;
    }
};

TEST_F(OfferBannerPagesTest, PagesDotsAndScrollingFollowTheNumberOfBannerOffers) {
    struct Case { nlohmann::ordered_json offers; bool areaOn; int banners, dots; engine::ui::MovementType movement; };
    using M = engine::ui::MovementType;
    // Seven offers fill just five pages, the most the window holds. Two pages scroll and have
    // dots, while a single page has no dots and is clamped so that it cannot be pulled about. With
    // no offers the area is off, and its movement type is not compared.
    const std::vector<Case> cases{
        {{"n1", "n2", "n3", "n5", "n6", "n7", "n8"}, true, 5, 5, M::Elastic},
        {{"n2", "n3"}, true, 2, 2, M::Elastic},
        {{"n2"}, true, 1, 0, M::Clamped},
        {nlohmann::ordered_json::array(), false, 0, 0, M::Elastic},
    };
    for (const auto& c : cases) {
        bannerOffers = c.offers;
        RestartGame();
        auto& holder = Pages();
        SCOPED_TRACE(c.offers.dump());
        EXPECT_EQ(AreaOn(holder), c.areaOn);
        EXPECT_EQ(Banners(holder), c.banners);
        EXPECT_EQ(Dots(holder), c.dots);
        if (c.banners > 0) EXPECT_EQ(holder._scrollRect->GetMovementType(), c.movement);
    }
}

TEST_F(OfferBannerPagesTest, APageIsTheViewportLessTheMarginsAndTheLitDotFollowsTheSnap) {
    auto& holder = Pages();
    ASSERT_EQ(Banners(holder), 3);
    // From the 600 x 240 window: 600 - 10 - 10 = 580 across and 240 - 4 - 22 = 214 down.
    for (const auto& page : holder.Pages())
        if (page.Banner()) EXPECT_EQ(page.Banner()->GetSceneObject().GetRectTransform()->GetSize(), (engine::Vec2{580, 214})) << "less 10, 10, 4 and the dots' 22";
    EXPECT_EQ(Lit(holder), 0);
    // With three pages the scroll position runs from 0 to 1 in steps of one half, so page 2 rests
    // at 1 and page 1 at 0.5. The sixty steps give the snap a second to finish moving.
    holder._scrollSnap->GoTo(2);
    Step(60);
    EXPECT_EQ(Lit(holder), 2);
    EXPECT_NEAR(holder._scrollRect->GetHorizontalNormalizedPosition(), 1, 1e-3) << "the last page in view";
    holder._scrollSnap->GoTo(1);
    Step(60);
    EXPECT_EQ(Lit(holder), 1);
    EXPECT_NEAR(holder._scrollRect->GetHorizontalNormalizedPosition(), 0.5, 1e-3);

    // n1's ten minutes end: its page goes, and n4, started since, takes one.
    EndOffers(601);
    EXPECT_EQ(Banners(holder), 3);
    EXPECT_EQ(Dots(holder), 3);
    for (const auto& page : holder.Pages())
        if (page.OfferData()) EXPECT_NE(page.OfferData()->GetOfferUnnyId(), "n1");
}

TEST_F(OfferBannerPagesTest, AnOfferArrivingWhileOpenTakesAPage) {
    // From nothing: the area was off, yet the holder still hears the arrival.
    bannerOffers = nlohmann::ordered_json::array();
    RestartGame();
    auto& empty = Pages();
    EXPECT_FALSE(AreaOn(empty));
    // The clock passes n4's start at 60 seconds. The holder was enabled with nothing to show, so
    // this works only if it goes on listening while its area is off.
    EndOffers(61);
    EXPECT_TRUE(AreaOn(empty));
    ASSERT_EQ(Banners(empty), 1);
    EXPECT_EQ(empty.Pages()[0].OfferData()->GetOfferUnnyId(), "n4");

    // From one page: the shown page keeps its place, the newcomer takes the next, and it scrolls with dots.
    bannerOffers = {"n2"};
    // The first half moved the clock past n4's start. Without putting it back, n4 would already be
    // running after the restart and the window would open with two pages instead of one.
    clock.Set(engine::DateTime::FromUnixSeconds(kNow));
    RestartGame();
    auto& one = Pages();
    ASSERT_EQ(Banners(one), 1);
    OfferBanner* first = one.Pages()[0].Banner();
    EndOffers(61);
    EXPECT_EQ(Banners(one), 2);
    // Comparing pointers shows that the page already on view was left alone, not rebuilt with the
    // same offer.
    EXPECT_EQ(one.Pages()[0].Banner(), first) << "not made again";
    EXPECT_EQ(one.Pages()[1].OfferData()->GetOfferUnnyId(), "n4");
    EXPECT_EQ(Dots(one), 2);
    EXPECT_EQ(one._scrollRect->GetMovementType(), engine::ui::MovementType::Elastic);
}

// Drags by the pointer: slow ones settle on the nearest page, quick swipes turn one page, never past the ends.
TEST_F(OfferBannerPagesTest, DraggedPagesSnapAndTheLitDotFollows) {
    auto& holder = Pages();
    ASSERT_EQ(Banners(holder), 3);
    auto& input = GetEngine().Module<engine::Input>();
    const auto* view = holder._scrollRect->GetSceneObject().GetRectTransform();
    const engine::Rect r = view->GetRect();
    engine::Vec2 centre;
    // The scripted pointer works in screen points, so the middle of the viewport is converted from
    // its local rectangle first. A failed conversion stops the test, since every drag starts from
    // this point.
    ASSERT_TRUE(engine::ui::LocalToScreenPoint(*view, {r.x + r.width / 2, r.y + r.height / 2}, centre));
    const float page = r.width;
    // Presses in the middle, moves in equal parts over the given frames, holds still, then lets go
    // at the same end point. The still frames let the speed die away, so a slow drag is judged by
    // distance alone. With none, the release still carries speed and counts as a swipe. Ninety
    // frames are left for settling.
    const auto drag = [&](float dx, int frames, int still) {
        input.Script().Press(input.NextFrame(), centre);
        Step();
        for (int i = 1; i <= frames; ++i) {
            input.Script().Move(input.NextFrame(), centre + engine::Vec2{dx * i / frames, 0});
            Step();
        }
        Step(still);
        input.Script().Release(input.NextFrame(), centre + engine::Vec2{dx, 0});
        Step(90);
    };
    struct Case { const char* what; float pages; int frames, still, from, to; };
    // The cases form a chain: each starts on the page where the one before ended, so their order
    // matters. Negative distances pull the content left towards later pages. A slow pull of 0.3 of
    // a page falls back, while a quick one of just 0.25 turns the page.
    const Case cases[] = {
        {"slow, past half-way", -0.7f, 20, 20, 0, 1},
        {"slow, short of half-way", -0.3f, 20, 20, 1, 1},
        {"quick and short", -0.25f, 2, 0, 1, 2},
        {"quick past the last page", -0.25f, 2, 0, 2, 2},
        {"slow back, past half-way", 0.7f, 20, 20, 2, 1},
        {"quick back", 0.25f, 2, 0, 1, 0},
        {"quick before the first page", 0.25f, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(holder._scrollSnap->SelectedIndex(), c.from);
        drag(c.pages * page, c.frames, c.still);
        EXPECT_EQ(holder._scrollSnap->SelectedIndex(), c.to);
        EXPECT_EQ(Lit(holder), c.to);
        EXPECT_NEAR(holder._scrollRect->GetHorizontalNormalizedPosition(), c.to / 2.f, 1e-3) << "settled on the page";
    }
}

TEST_F(OfferBannerPagesTest, PictureOfARowOfButtonsAndTheBannerPages) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    // Buttons sit 400 above the centre and the pages at the centre, so both fit in one picture.
    // Three places go to b1, b2 and b3, which leaves out b4 with its missing asset, so every
    // container must have a button.
    auto& column = OfferButtonHolder::BuildRow(Canvas(), "Lobby", 3, {0.5f, 0.5f}, {0, 400});
    auto& pages = Pages();
    Step(30);
    EXPECT_EQ(Shown(column).size(), 3u);
    for (const auto& c : column._buttonContainers) {
        ASSERT_NE(c->Button(), nullptr);
        // Each button sits in the middle of its place, not at its corner.
        const engine::Rect place = c->GetSceneObject().GetRectTransform()->GetWorldRect();
        const engine::Rect button = c->Button()->GetSceneObject().GetRectTransform()->GetWorldRect();
        EXPECT_NEAR(button.Center().x, place.Center().x, 0.5f) << c->GetSceneObject().GetName();
        EXPECT_NEAR(button.Center().y, place.Center().y, 0.5f) << c->GetSceneObject().GetName();
    }
    EXPECT_EQ(Dots(pages), 3);
    testsupport::ExpectShot(GetEngine(), dir, "offer_buttons_and_banner_pages.png");
}

// --- ladder ---

TEST(COGridLayoutTest, TheLadderWindsDownTheTwoColumns) {
    // Two columns centred on x = 0: half of 300 + 20 puts them at -160 and 160. The first row's
    // centre lies at -(40 + 200 / 2) = -140, and each further row is 200 + 30 = 230 lower, giving
    // -370 and then -600.
    const COGridLayout::Geometry g{.cell = {300, 200}, .spacing = {20, 30}, .topMargin = 40};
    EXPECT_EQ(g.GridPosition(0), (engine::Vec2{-160, -140}));
    EXPECT_EQ(g.GridPosition(1), (engine::Vec2{160, -140}));
    EXPECT_EQ(g.GridPosition(2).y, -370);
    // The waiting place is one column step to the right of the grid, 160 + 320 = 480, level with
    // the third row.
    EXPECT_EQ(g.AppearPosition(), (engine::Vec2{480, -600}));

    // The path goes left to right, then right to left, then left to right again. Step 2 therefore
    // takes cell 3, straight below cell 1, at (160, -370), and step 3 goes back to cell 2. From
    // step 6 on there is no cell left.
    const std::vector<int> cells{0, 1, 3, 2, 4, 5};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(COGridLayout::GetLadderGridIndex(i), cells[i]) << i;
        EXPECT_EQ(g.CellPosition(i), g.GridPosition(cells[i])) << i;
    }
    for (int i : {6, 7, 20}) EXPECT_EQ(g.CellPosition(i), g.AppearPosition()) << i << " waits outside the grid";
}

}  // namespace
