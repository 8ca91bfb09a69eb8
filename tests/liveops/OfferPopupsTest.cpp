/*
 * Checks how OfferPopupService accepts, queues and ends popup requests, and how a TLOPopup reacts
 * to purchases and closing. SetUp writes offers, events and placements into the configuration, so
 * a test can be as short as a placement name and an expected number. After ShowOffers accepts a
 * request the popup's template loads over some steps; WaitForPopup steps until a popup is current,
 * and its close button brings the next one or ends the request. The rule behind many of the tests
 * is that a request, accepted or refused, gets its callback once.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/EventService.h"
#include "liveops/OfferPopupContainer.h"
#include "liveops/OfferPopupService.h"
#include "liveops/OfferService.h"
#include "liveops/OffersTracking.h"
#include "liveops/TLOHelper.h"
#include "liveops/TLOPopup.h"
#include "sdk/liveops/PurchaseBook.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

class Reports : public EventService {
public:
    // Keeps a reference, so the test can still read the lines in its own vector after the adapter
    // has been handed to EventService.
    explicit Reports(std::vector<std::string>& lines) : lines_(lines) {}
    void OfferMissionStarted(const OfferData& o, const OfferTrackingInfo&, const std::string& s) override { Add("started", o, s); }
    void OfferMissionAbandoned(const OfferData& o, const OfferTrackingInfo&, const std::string& s) override { Add("abandoned", o, s); }

private:
    void Add(const char* kind, const OfferData& o, const std::string& source) {
        lines_.push_back(std::string(kind) + " " + o.GetOfferUnnyId() + " [" + source + "]");
    }
    std::vector<std::string>& lines_;
};

// Five popup offers of one event (tlo_1 first by priority), one offer without a popup look, one whose
// template is missing, and a placement per rule under test.
class OfferPopupsTest : public LiveOpsTest {
protected:
    void SetUp() override {
        // Has to be assigned before LiveOpsTest::SetUp runs. It captures this, not a number, so a
        // restart picks up the current value of limit.
        editConfig = [this](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            m["TLOPopupUI"].push_back({{"id", "popup_missing"}, {"Name", "Gone"}, {"Asset", "NoSuchPopup"}});
            // Priorities run from 11 to 15 and the lowest number shows first, which puts tlo_1 at
            // the head of event 55.
            for (int i = 1; i <= 5; ++i)
                m["OfferTLO"].push_back({{"id", "tlo_" + std::to_string(i)}, {"Name", "Offer " + std::to_string(i)},
                                         {"StoreItem", "si_hammers"}, {"PopupUI", "popup_ui"}, {"Priority", 10 + i},
                                         {"Limit", limit}});
            m["OfferTLO"].push_back({{"id", "tlo_plain"}, {"Name", "Plain"}, {"StoreItem", "si_pack"}, {"Priority", 30}});
            m["OfferTLO"].push_back({{"id", "tlo_lost"}, {"Name", "Lost"}, {"StoreItem", "si_pack"}, {"PopupUI", "popup_missing"}, {"Priority", 31}});
            m["LiveGameEvent"].push_back({{"id", "55"}, {"Name", "Five"}, {"StartTime", 1699999900},
                                          {"Offers", {"tlo_1", "tlo_2", "tlo_3", "tlo_4", "tlo_5", "tlo_plain"}}});
            m["LiveGameEvent"].push_back({{"id", "ev_lost"}, {"Name", "Lost"}, {"StartTime", 1699999900}, {"Offers", {"tlo_lost"}}});
            // A placement takes two writes: the entry itself and its id in the settings'
            // EventPlacements. Frequency 1 counts requests against Value, 2 waits Value seconds
            // and 0 applies neither rule; a SessionLimit of 0 means no limit.
            auto placement = [&](std::string name, int frequency, int value, int maxPopups, int sessionLimit,
                                 std::string event = "55") {
                m["PopupEventPlacement"].push_back({{"id", "pl_" + name}, {"PlacementName", name}, {"Events", {event}},
                                                    {"Frequency", frequency}, {"Value", value}, {"MaxPopups", maxPopups},
                                                    {"SessionLimit", sessionLimit}});
                m["OfferPopupSettings"][0]["EventPlacements"].push_back("pl_" + name);
            };
            placement("Every3", 1, 3, 1, 0);
            placement("Never", 1, 0, 1, 0);
            placement("Hourly", 2, 3600, 1, 0);
            placement("Twice", 0, 0, 1, 2);
            placement("Always", 0, 0, 1, 0);
            placement("Three", 0, 0, 3, 0);
            placement("Zero", 0, 0, 0, 0);
            placement("Negative", 0, 0, -2, 0);
            placement("Odd", 7, 0, 1, 0);
            placement("Lost", 0, 0, 2, 0, "ev_lost");
            // A second entry of a name: the first is kept.
            m["PopupEventPlacement"].push_back({{"id", "pl_Every3_again"}, {"PlacementName", "Every3"}, {"Events", {"55"}},
                                                {"Frequency", 0}, {"MaxPopups", 5}, {"SessionLimit", 0}});
            m["OfferPopupSettings"][0]["EventPlacements"].push_back("pl_Every3_again");
        };
        LiveOpsTest::SetUp();
    }

    OfferPopupService& Popups() { return LiveOpsSystem::Get<OfferPopupService>(); }
    BaseOfferPopup* Current() { return Popups().CurrentPopup(); }
    // Returns at once if a popup is already current, otherwise steps up to ten times while a
    // template loads. Callers take false to mean that nothing more is coming.
    bool WaitForPopup() {
        for (int i = 0; i < 10 && !Current(); ++i) Step();
        return Current() != nullptr;
    }
    // Closes each popup of the running request with its close button; how many there were.
    int CloseAll() {
        int shown = 0;
        // The press clears the current popup at once, so each turn counts a new one. The loop ends
        // after ten steps without a popup, and it also runs on into a request started from a
        // callback.
        while (WaitForPopup()) {
            ++shown;
            Current()->_closeButton->Press();
        }
        return shown;
    }
    // A request, its popups closed one by one: how many showed (0 when refused), its callback counted.
    int Request(const std::string& placement) {
        // The callback writes to this local, so CloseAll has to bring the request to its end
        // before the method returns. A refused request has already called back by then, which is
        // why one check serves both outcomes.
        int called = 0;
        const bool shown = Popups().ShowOffers(placement, [&] { ++called; });
        const int popups = shown ? CloseAll() : 0;
        EXPECT_EQ(called, 1) << placement << ": the callback runs once";
        return popups;
    }
    std::shared_ptr<OfferData> Offer(const std::string& id) {
        for (const auto& o : Get<OfferService>().AllOffers)
            if (o->GetOfferUnnyId() == id) return o;
        return nullptr;
    }
    template <class T>
    static T& Get() { return LiveOpsSystem::Get<T>(); }

    // Purchase limit of tlo_1 to tlo_5, read when the configuration is edited; a new value takes
    // effect with the next RestartGame.
    int limit = 0;
};

// With Value 3, requests 1, 4 and 7 are due. The fourth comes while an Always popup shows and is
// refused, yet it counts, so 5 and 6 fail and 7 passes. Had it not counted, request 5 would have
// shown.
TEST_F(OfferPopupsTest, TheFrequencyAndSessionRulesOfAPlacement) {
    // Every third request, counting one refused because another popup shows.
    std::vector<int> shown;
    for (int request = 1; request <= 7; ++request) {
        if (request == 4) {
            ASSERT_TRUE(Popups().ShowOffers("Always", nullptr));
            ASSERT_TRUE(WaitForPopup());
            shown.push_back(Popups().ShowOffers("Every3", nullptr) ? 1 : 0);
            CloseAll();
            continue;
        }
        shown.push_back(Request("Every3"));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 0, 0, 0, 0, 1})) << "1 and 7 pass; 4 was refused while another showed";

    EXPECT_EQ(Request("Never"), 0);
    EXPECT_EQ(Request("Never"), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Request("Always"), 1) << "no limit but availability";

    // Two requests that show, then none; a refused one uses up nothing.
    EXPECT_EQ(Request("Twice"), 1);
    // This refusal falls between Twice's two permitted requests; if it used one up, the next Twice
    // would show nothing.
    ASSERT_TRUE(Popups().ShowOffers("Always", nullptr));
    EXPECT_FALSE(Popups().ShowOffers("Twice", nullptr)) << "busy";
    CloseAll();
    EXPECT_EQ(Request("Twice"), 1);
    EXPECT_EQ(Request("Twice"), 0);

    engine::LogCapture log;
    EXPECT_EQ(Request("Odd"), 1) << "an unknown frequency passes";
    EXPECT_EQ(log.Count("Placement Odd has an unknown frequency 7; it passes"), 1);
}

// Hourly has Value 3600: exactly 3600 seconds after the stored time is refused, 3601 passes. The
// stored time may be Unix seconds or a date string, and text that is neither lets the request
// through.
TEST_F(OfferPopupsTest, AnIntervalPlacementWaitsStrictlyLongerThanItsValue) {
    const std::string key = "Hourly_INTERVAL_SECONDS";
    struct Case {
        std::string stored;  // "" for no key
        int64_t after;       // seconds since the stored time
        int shown;
    };
    const auto stamp = [](int64_t unix) { return std::to_string(unix); };
    const auto oldForm = [](int64_t unix) { return engine::DateTime::FromUnixSeconds(unix).ToString(); };
    const std::vector<Case> cases{
        {"", 0, 1},
        {stamp(kNow), 3600, 0},
        {stamp(kNow), 3601, 1},
        {oldForm(kNow), 3600, 0},
        {oldForm(kNow), 3601, 1},
        {"not a date", 0, 1},
    };
    // The clock runs on from case to case, so stored times start from now, not from kNow. The
    // second case ends at kNow + 3600; the third stores that time and ends at kNow + 7201.
    int64_t now = kNow;
    for (const Case& c : cases) {
        const int64_t base = now;
        // The kNow texts in the table mark a form: each is replaced by the same form of base,
        // while other text is stored as it stands.
        if (c.stored.empty()) engine::Prefs::Current().DeleteKey(key);
        else engine::Prefs::Current().SetString(key, c.stored == stamp(kNow) ? stamp(base) : c.stored == oldForm(kNow) ? oldForm(base) : c.stored);
        clock.Advance(engine::TimeSpan::FromSeconds(static_cast<double>(c.after)));
        now += c.after;
        EXPECT_EQ(Request("Hourly"), c.shown) << "'" << c.stored << "' +" << c.after;
        if (c.shown) EXPECT_EQ(engine::Prefs::Current().GetString(key), stamp(now)) << "the display is stored as Unix seconds";
    }
}

// A MaxPopups of 0 or -2 still shows one popup. Lost is accepted and may show two, but its event's
// one offer has no template, so none appears and the callback still runs.
TEST_F(OfferPopupsTest, HowManyPopupsOneRequestShows) {
    struct Case {
        std::string placement;
        int shown;
    };
    for (const Case& c : std::vector<Case>{{"Three", 3}, {"Always", 1}, {"Zero", 1}, {"Negative", 1}, {"Lost", 0}})
        EXPECT_EQ(Request(c.placement), c.shown) << "'" << c.placement << "'";
    // SetUp adds six of the eight: tlo_1 to tlo_5 and tlo_lost. tlo_plain has no popup look and is
    // not among them.
    EXPECT_EQ(Get<OfferService>().PopupOffers.size(), 8u);
    EXPECT_EQ(Request(""), 7) << "every popup offer but the one whose template is missing";
}

TEST_F(OfferPopupsTest, ARequestEndsOnceAfterTheBackdropIsOff) {
    OfferPopupContainer* container = Popups().GetOfferPopupContainer();
    ASSERT_NE(container, nullptr);
    std::vector<std::string> seen;
    // Starts as true, so the check at the end fails if the callback never sets it.
    bool backdropOnAtEnd = true;
    int called = 0;
    ASSERT_TRUE(Popups().ShowOffers("Three", [&] {
        ++called;
        // Read inside the callback because the state at that very moment matters: a callback may
        // start another request, which turns the backdrop on again.
        backdropOnAtEnd = container->_background->IsActiveSelf();
    }));
    EXPECT_TRUE(container->_background->IsActiveSelf()) << "on while the first loads";
    while (WaitForPopup()) {
        seen.push_back(Current()->OfferData->GetOfferUnnyId());
        // Checked for each of the three popups: the callback waits for the last close.
        EXPECT_EQ(called, 0);
        Current()->_closeButton->Press();
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(backdropOnAtEnd);
}

TEST_F(OfferPopupsTest, RefusalsCallBackBeforeReturningFalse) {
    struct Case {
        std::string name;
        std::string placement;
        std::function<void()> before;
    };
    const std::vector<Case> cases{
        {"unknown placement", "Nowhere", {}},
        {"frequency", "Never", {}},
        {"no offers under it", "ReturnHome_none", {}},
    };
    for (const Case& c : cases) {
        bool calledFirst = false;
        int called = 0;
        const bool shown = Popups().ShowOffers(c.placement, [&] { ++called; });
        // No Step runs between the call and this line, so a callback put off to a later frame
        // would be caught.
        calledFirst = called == 1;
        EXPECT_FALSE(shown) << c.name;
        EXPECT_TRUE(calledFirst) << c.name;
    }
    // Without a container nothing is available.
    engine::DestroyImmediate(Popups().GetOfferPopupContainer()->GetSceneObject());
    int called = 0;
    EXPECT_FALSE(Popups().ShowOffers("Always", [&] { ++called; }));
    EXPECT_EQ(called, 1);
}

TEST_F(OfferPopupsTest, OverlappingAndNestedRequestsEachHearBackOnce) {
    int first = 0, second = 0, nested = 0;
    ASSERT_TRUE(Popups().ShowOffers("Always", [&] { ++first; }));
    EXPECT_FALSE(Popups().ShowOffers("Always", [&] { ++second; })) << "refused while the first loads";
    EXPECT_EQ(second, 1);
    ASSERT_TRUE(WaitForPopup());
    EXPECT_FALSE(Popups().ShowOffers("Always", [&] { ++second; })) << "and while it shows";
    EXPECT_FALSE(Popups().ShowOffer(Offer("tlo_2"), [&] { ++second; }));
    // Two refusals by ShowOffers and one by ShowOffer, each answered at once, while the request in
    // progress has heard nothing yet.
    EXPECT_EQ(second, 3);
    EXPECT_EQ(first, 0);
    CloseAll();
    EXPECT_EQ(first, 1);

    // The home chain asks for its next placement from inside the callback.
    int outer = 0;
    // The service must be free again before it runs the callback, or the inner request would be
    // refused as busy.
    ASSERT_TRUE(Popups().ShowOffers("Always", [&] {
        ++outer;
        EXPECT_TRUE(Popups().ShowOffers("Three", [&] { ++nested; }));
    }));
    // One popup of Always plus three of the nested request, which CloseAll reaches because the
    // next popup appears within its ten steps.
    EXPECT_EQ(CloseAll(), 4);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(nested, 1);
}

TEST_F(OfferPopupsTest, RecoveriesEndTheRequestWithItsCallback) {
    engine::LogCapture log;
    // A missing template counts as closed: the queue goes on to the offer after it.
    int called = 0;
    ASSERT_TRUE(Popups().ShowOffers("Lost", [&] { ++called; }));
    // No popup shows here, so the wait is for the callback. ev_lost holds just tlo_lost; once that
    // is skipped the queue is empty and the request ends.
    for (int i = 0; i < 10 && !called; ++i) Step();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(log.Count("Popup template NoSuchPopup of tlo_lost not found"), 1);

    // An offer without a popup look is refused.
    called = 0;
    ASSERT_NE(Offer("tlo_plain"), nullptr);
    EXPECT_FALSE(Popups().ShowOffer(Offer("tlo_plain"), [&] { ++called; }));
    EXPECT_EQ(called, 1);

    // The next scene's container is made before the old one goes: the new one stays registered.
    OfferPopupContainer* old = Popups().GetOfferPopupContainer();
    // Create registers the new container at once. The old one goes during the step below and must
    // not clear a registration that is no longer its own.
    OfferPopupContainer& next = OfferPopupContainer::Create();
    engine::Destroy(old->GetSceneObject());
    Step();
    EXPECT_EQ(Popups().GetOfferPopupContainer(), &next);
    EXPECT_EQ(Request("Always"), 1);
}

TEST_F(OfferPopupsTest, TheContainerGoingWhileATemplateLoadsEndsTheRequestOnce) {
    int called = 0;
    ASSERT_TRUE(Popups().ShowOffers("Three", [&] { ++called; }));
    // No step has run since the request, so the container is destroyed in the middle of the load.
    ASSERT_EQ(Current(), nullptr) << "still loading";
    engine::Destroy(Popups().GetOfferPopupContainer()->GetSceneObject());
    Step(5);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Current(), nullptr);
    OfferPopupContainer::Create();
    Step();
    EXPECT_EQ(Request("Always"), 1) << "free again";
    // The later request has a callback of its own; the one that was cut short is not called again.
    EXPECT_EQ(called, 1);
}

TEST_F(OfferPopupsTest, ShowByIdFindsThePopupOffer) {
    int called = 0;
    EXPECT_FALSE(Popups().ShowOfferByUnnyId("tlo_none", [&] { ++called; }));
    EXPECT_FALSE(Popups().ShowEventByUnnyId("ev_none", [&] { ++called; }));
    EXPECT_EQ(called, 2);
    ASSERT_TRUE(Popups().ShowOfferByUnnyId("tlo_4", nullptr));
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(Current()->OfferData->GetOfferUnnyId(), "tlo_4");
    // The name is "OfferPopup " plus the offer's id, the form the window test looks for in its
    // log.
    EXPECT_EQ(Current()->GetSceneObject().GetName(), "OfferPopup tlo_4");
    CloseAll();
    ASSERT_TRUE(Popups().ShowEventByUnnyId("55", nullptr));
    ASSERT_TRUE(WaitForPopup());
    EXPECT_EQ(Current()->OfferData->GetOfferUnnyId(), "tlo_1");
}

TEST_F(OfferPopupsTest, DuplicateAndNegativePlacementsAreLogged) {
    // The capture starts before the restart because both messages are written while the
    // configuration is loaded.
    engine::LogCapture log;
    RestartGame();
    EXPECT_EQ(log.Count("Popup placement Every3 is listed twice; the first is kept"), 1);
    EXPECT_EQ(log.Count("Popup placement Negative has a negative Value or MaxPopups"), 1);
    // Tells the two entries apart: the kept one has Frequency 1, the dropped one 0.
    EXPECT_EQ(Popups().PopupPlacements().at("Every3")->Frequency, config::FrequencyType::IMPRESSIONS_COUNT);
}

// The time-limited popup with offers of limit `limit`.
class TLOPopupTest : public OfferPopupsTest {
protected:
    // Null if the request is refused, if no popup comes within ten steps, or if the popup is of
    // another type.
    TLOPopup* Open(const std::string& id) {
        if (!Popups().ShowOfferByUnnyId(id, nullptr) || !WaitForPopup()) return nullptr;
        return dynamic_cast<TLOPopup*>(Current());
    }
    static std::string LimitText(TLOPopup& popup) {
        engine::ui::Text* text = popup._tloLimit.Get();
        return text && text->GetSceneObject().IsActiveSelf() ? text->GetText() : "";
    }
    // A purchase of the popup's offer as the store reports it.
    void Bought(TLOPopup& popup, const std::string& storeItemId = "si_hammers") {
        // Booked before the popup is told, so that the remaining count it then shows includes this
        // purchase.
        sdk::liveops::ConfigService::Instance().Purchases().AddOfferPurchase(popup.OfferData->GetInstanceID());
        popup.OnStoreItemPurchased(storeItemId);
    }
};

// The text gives what is left out of the limit: 5 with 2 bought reads 3/5, and one more purchase
// makes it 2/5. A purchase of the popup's own item closes it at limits 10 and 100 but not at 0, 1
// or 5. Limits 0 and 100 show no text.
TEST_F(TLOPopupTest, TheLimitTextAndWhatAPurchaseCloses) {
    struct Case {
        int limit, boughtBefore;
        // The second text is compared just for popups that stay open after the purchase.
        std::string before, after;
        bool closesOnOwnItem;
    };
    const std::vector<Case> cases{
        {5, 2, "3/5", "2/5", false},
        {1, 0, "1/1", "1/1", false},  // ended: the next offers update closes it
        {0, 0, "", "", false},
        {10, 0, "10/10", "", true},
        {100, 0, "", "", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        limit = c.limit;
        RestartGame();
        const std::string label = "limit " + std::to_string(c.limit);
        // Purchases stay in the data folder: each case has an offer of its own.
        const std::string id = "tlo_" + std::to_string(++n);
        auto offer = Offer(id);
        ASSERT_NE(offer, nullptr) << label;
        for (int i = 0; i < c.boughtBefore; ++i)
            sdk::liveops::ConfigService::Instance().Purchases().AddOfferPurchase(offer->GetInstanceID());
        TLOPopup* popup = Open(id);
        ASSERT_NE(popup, nullptr) << label;
        EXPECT_EQ(LimitText(*popup), c.before) << label;
        EXPECT_EQ(popup->_title->GetText(), "Offer " + std::to_string(n)) << label;

        popup->OnStoreItemPurchased("si_other");
        EXPECT_EQ(Current(), popup) << label << ": another item closes nothing";
        Bought(*popup);
        if (c.closesOnOwnItem) {
            EXPECT_EQ(Current(), nullptr) << label;
            continue;
        }
        ASSERT_EQ(Current(), popup) << label << ": stays open";
        EXPECT_EQ(LimitText(*popup), c.after) << label;
        CloseAll();
    }
}

TEST_F(TLOPopupTest, AnOfferThatEndsClosesItsPopupAtTheNextUpdate) {
    limit = 1;
    RestartGame();
    TLOPopup* popup = Open("tlo_2");
    ASSERT_NE(popup, nullptr);
    // One purchase uses up the limit of 1 and ends the offer, yet the popup stays. The test then
    // invokes OnOffersUpdated itself, which shows that the update is what closes it.
    Bought(*popup);
    ASSERT_EQ(Current(), popup);
    Get<OfferService>().OnOffersUpdated.Invoke();
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(TLOPopupTest, ImpressionsAndAbandonsAreTrackedWithTheirSource) {
    std::vector<std::string> reports;
    Get<EventService>().OverrideAdapter(std::make_unique<Reports>(reports));
    TLOPopup* popup = Open("tlo_2");
    ASSERT_NE(popup, nullptr);
    popup->_closeButton->Press();
    // The helper's second button closes the same way.
    popup = Open("tlo_2");
    ASSERT_NE(popup, nullptr);
    engine::ui::Button* extra = nullptr;
    {
        engine::BuildHold hold;  // as a template's builder: the helper wakes with its fields set
        auto& helper = popup->GetSceneObject().AddComponent<TLOHelper>();
        extra = &engine::SceneObject::CreateUI("Extra", &popup->GetSceneObject()).AddComponent<engine::ui::Button>();
        helper.popup = popup;
        helper.extraCloseButton = extra;
    }
    // Pressed after the block, since the hold ends there and the helper wakes and connects its
    // button.
    extra->Press();
    EXPECT_EQ(Current(), nullptr);
    // A close by the popup service itself (a purchase, an ended offer) is no abandon.
    popup = Open("tlo_2");
    ASSERT_NE(popup, nullptr);
    // No button is pressed here, so the fifth report below is a start with no abandon after it.
    Popups().DestroyCurrentPopup();
    EXPECT_EQ(reports, (std::vector<std::string>{"started tlo_2 [popup]", "abandoned tlo_2 [popup]", "started tlo_2 [popup]",
                                                 "abandoned tlo_2 [popup]", "started tlo_2 [popup]"}));
}

}  // namespace
