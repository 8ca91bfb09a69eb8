/*
 * Tests the Christmas calendar from single boxes up to the flow that joins window, gift view,
 * advertisements, store and payment. The flow's services are replaced by functions that record
 * each call and keep its callbacks, so a test decides when an advertisement pays or a purchase
 * succeeds. Dates come from a manual clock while animations and tickers run on stepped frames, so
 * a test that needs both must move both. Claims are saved to a record on disk, and building the
 * manager anew shows what would survive a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticManager.h"
#include "analytics/BaseAnalyticClient.h"
#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/Xmas23CalClaimView.h"
#include "features/seasonal/Xmas23Calendar.h"
#include "features/seasonal/Xmas23CalendarFlow.h"
#include "foundation/ui/rewards/ItemDetailCollection.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "game/CurrencyGenData.h"
#include "game/CurrencyItemGenerator.h"
#include "foundation/util/IntExtension.h"
#include "game/CurrencyView.h"
#include "game/GameCurrencyManager.h"
#include "game/GameFixture.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "platform/IAPManager.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// Takes the date as local time and returns it in UTC, so a test can name the day the player sees
// in whatever time zone it runs: Local(12, 10, 12) is noon on 10 December there.
engine::DateTime Local(int month, int day, int hour, int minute = 0, int second = 0) {
    return engine::DateTime(2023, month, day, hour, minute, second, engine::DateTimeKind::Local).ToUniversalTime();
}

// The arguments follow the order in which the gift view lists its items. Amounts of 0 get no item:
// Gift(0, 0, 0, 3, 0) shows tips alone.
GameItem Gift(int coins, int canes, int hammers, int tips, int erasers) {
    GameItem g;
    g.AddHardCurrency(coins);
    g.AddEventCurrency(canes);
    g.AddTownCurrency(hammers);
    g.AddSolveCurrency(tips);
    g.AddEraserCurrency(erasers);
    return g;
}

// Keeps a copy of each event, so a test can check its name, its parameters and how many were sent.
struct Recorder : BaseAnalyticClient {
    AnalyticType Type() const override { return AnalyticType::Game; }
    void Send(const AnalyticEvent& event) override { events.push_back(event); }
    std::vector<AnalyticEvent> events;
};

// The shipped Christmas data on a manual clock (10 December 2023 at noon unless a test moves it), the
// calendar, its gift view and its button built on a 720x1280 canvas drawn off screen.
class Xmas23CalendarTest : public GameTest {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        // Wipes the record before the manager is built, so no claim from an earlier test is
        // loaded.
        Fresh();
        Restart();
        canvas = &engine::SceneObject::CreateUI("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    static void Fresh() {
        // Both copies must go, the one in memory and the one on disk; either one left behind could
        // bring back old claims.
        PersonalDataManager::ResetInstance();
        std::filesystem::remove(engine::DataFolder::Path() / "Xmas23.dat");
    }
    // A new manager over the saved record, as after the app starts again.
    void Restart() {
        PersonalDataManager::ResetInstance();
        // This destroys the previous manager. A window, button or flow built before still points
        // to it and must be given the new one before it is used again.
        xmas = std::make_unique<GameXmas23Manager>();
        xmas->SetConfig(Xmas23Config::Load());
        ASSERT_TRUE(xmas->Config().IsUsable()) << xmas->Config().problem;
        xmas->SetCurrencyManager(&currency);
        xmas->SetClock(&clock);
        xmas->SetRandom(&random);
        xmas->Initialize();
    }
    void Claim(int from, int to) {
        // Claims straight through the manager, both ends included: no gift is paid and no event is
        // sent.
        std::vector<int> days;
        for (int d = from; d <= to; ++d) days.push_back(d);
        xmas->MarkCalendarDaysClaimed(days);
    }
    Xmas23Calendar& Window() {
        Xmas23Calendar& w = Xmas23Calendar::Build(*canvas);
        // The managers go in before Initialize, which already deals with the store's price. The
        // window still has to be shown by the caller.
        w.UseManagers(xmas.get(), &iap);
        w.Initialize();
        return w;
    }
    Xmas23CalClaimView& ClaimView() {
        Xmas23CalClaimView& v = Xmas23CalClaimView::Build(*canvas);
        v.UseCurrency(&currency);
        return v;
    }
    // The whole owner with scripted advertisements and store.
    Xmas23CalendarFlow& Flow() {
        auto& o = engine::SceneObject::CreateUI("Flow", canvas);
        auto& flow = o.AddComponent<Xmas23CalendarFlow>();
        flow.UseManager(xmas.get());
        // Window and gift view are handed over before Initialize, so the flow works with the same
        // objects the test presses and reads.
        flow._window = &Window();
        flow._claimView = &ClaimView();
        auto& s = flow.GetServices();
        s.isRewardedReady = [this] { return adReady; };
        s.showRewarded = [this](const std::string& placement, std::function<void()> onReward, std::function<void()> onClosed) {
            placements.push_back(placement);
            // Neither callback runs here. Calling adReward plays an advertisement watched to its
            // reward, adClosed one that was closed; a new request replaces both.
            adReward = std::move(onReward);
            adClosed = std::move(onClosed);
        };
        s.showInfoPopup = [this] { ++infoPopups; };
        s.buy = [this](const std::string& id, const std::string& location, std::function<void()> onSuccess) {
            // Id and place are joined with an @, so one comparison checks both.
            bought.push_back(id + "@" + location);
            purchaseSuccess = std::move(onSuccess);
        };
        s.pay = [this](const GameItem& g) {
            // The whole gift is recorded, but only coins, canes and hammers are credited, the
            // three that have a counter in the gift view. Tips, erasers and freezes can be checked
            // through paid alone.
            paid.push_back(g);
            currency.AddHardCurrency(g.HardCurrency(), false);
            currency.AddEventCurrency(g.EventCurrency(), false);
            currency.AddTownCurrency(g.TownCurrency(), false);
        };
        s.analytics = [this]() -> AnalyticFrontEnd* { return &analytics; };
        flow.Initialize();
        analytics.SetSceneClients({&recorder});
        return flow;
    }
    // Turns seconds into frames at 60 a second, rounded to the nearest: 1.05 s gives 63 frames.
    // The game clock does not move with them.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // A null pointer counts as hidden. Only the object's own flag is read, so a part can be shown
    // inside a hidden parent.
    static bool Shown(const engine::SceneObject* o) { return o && o->IsActiveSelf(); }
    static bool Shown(const engine::Component* c) { return c && c->GetSceneObject().IsActiveSelf(); }
    static std::vector<int> Days(int from, int to) {
        std::vector<int> d;
        for (int i = from; i <= to; ++i) d.push_back(i);
        return d;
    }
    void Shot(const std::string& name) {
        // Two frames let the latest changes reach the picture before it is compared.
        Step(2);
        testsupport::ExpectShot(GetEngine(), dir, name);
    }

    engine::ManualClock clock{Local(12, 10, 12)};
    // A fixed seed makes the generated gifts the same on each run.
    engine::Random random{20231210};
    GameCurrencyManager currency;
    std::unique_ptr<GameXmas23Manager> xmas;
    IAPManager iap;
    AnalyticManager analytics;
    Recorder recorder;
    engine::SceneObject* canvas = nullptr;
    testsupport::TempDir dir;
    bool adReady = true;
    std::vector<std::string> placements;
    std::function<void()> adReward, adClosed, purchaseSuccess;
    std::vector<std::string> bought;
    std::vector<GameItem> paid;
    int infoPopups = 0;
};

TEST_F(Xmas23CalendarTest, ABoxShowsItsStateAndEveryTapOnItIsReported) {
    Xmas23Calendar& window = Window();
    window.AnimateShow({});
    Xmas23CalDayItem& box = *window.GetItemView(3);
    // The flags stand in the order of the checks below: frost, day text, free button,
    // advertisement button, claimed mark.
    struct Case {
        Xmas23CalDayState state;
        float alpha;
        const engine::Sprite* sprite;
        bool frost, day, free, ads, mark;
    };
    // Locked and claimed boxes share the default sprite, so frost, day text, mark and the 0.7
    // alpha are what tells them apart.
    for (const Case& c : {Case{Xmas23CalDayState::Locked, 1, &box._boxDefSprite, true, true, false, false, false},
                          Case{Xmas23CalDayState::ClaimableFree, 1, &box._boxClaimableFreeSprite, false, false, true, false, false},
                          Case{Xmas23CalDayState::ClaimableAds, 1, &box._boxClaimableAdsSprite, false, false, false, true, false},
                          Case{Xmas23CalDayState::Claimed, 0.7f, &box._boxDefSprite, false, false, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        box.SetViewState(c.state);
        EXPECT_FLOAT_EQ(box._contentCanvasGroup->GetAlpha(), c.alpha);
        EXPECT_EQ(box._boxImage->GetSprite(), *c.sprite);
        EXPECT_EQ(Shown(box._frozenImage.Get()), c.frost);
        EXPECT_EQ(Shown(box._dayText.Get()), c.day);
        EXPECT_EQ(Shown(box._claimFreeButton.Get()), c.free);
        EXPECT_EQ(Shown(box._claimAdsButton.Get()), c.ads);
        EXPECT_EQ(Shown(box._claimedSymbolImage.Get()), c.mark);
    }
    for (int day = 1; day <= 25; ++day) EXPECT_EQ(window.GetItemView(day)->_dayText->GetText(), "DAY " + std::to_string(day));
    // Days count from 1, not 0, and a day past the 25th gives null instead of a neighbouring box.
    EXPECT_EQ(window.GetItemView(26), nullptr);

    std::vector<int> tapped;
    window.ItemClaimCallback.Add(window, [&](Xmas23CalDayItem& item) { tapped.push_back(item.Day()); });
    Step(1);
    box.SetViewState(Xmas23CalDayState::ClaimableFree);
    box._claimFreeButton->Press();
    box.SetViewState(Xmas23CalDayState::ClaimableAds);
    box._claimAdsButton->Press();
    box.SetViewState(Xmas23CalDayState::Locked);
    // The three presses go through three different buttons, free, advertisement and icon, and all
    // must arrive at the one callback with day 3.
    box._iconButton->Press();
    EXPECT_EQ(tapped, (std::vector<int>{3, 3, 3})) << "whatever the state: the owner decides";
}

TEST_F(Xmas23CalendarTest, TheWindowShowsTheDaysStatesAndCountsDownEverySecond) {
    // At noon on the 10th this leaves days 6 to 9 for advertisements, the 10th free and the 11th
    // onwards locked. The next gift comes at midnight, 12 hours away.
    Claim(1, 5);
    Xmas23Calendar& window = Window();
    window.AnimateShow({});
    EXPECT_EQ(window.GetItemView(5)->ViewState(), Xmas23CalDayState::Claimed);
    EXPECT_EQ(window.GetItemView(9)->ViewState(), Xmas23CalDayState::ClaimableAds);
    EXPECT_EQ(window.GetItemView(10)->ViewState(), Xmas23CalDayState::ClaimableFree);
    EXPECT_EQ(window.GetItemView(11)->ViewState(), Xmas23CalDayState::Locked);
    EXPECT_TRUE(Shown(window._cooldownGO.Get()));
    EXPECT_EQ(window._cooldownText->GetText(), "Next gift: <color=#F8D300>" + IntExtension::FormatTime(12 * 3600) + "</color>");
    EXPECT_FALSE(Shown(window._allOpenedGO.Get()));
    EXPECT_TRUE(Shown(window._notAllOpenedGO.Get()));

    // The ticker rewrites the line each second and leaves the boxes as they were shown.
    clock.Advance(engine::TimeSpan::FromSeconds(1));
    // The claim is made behind the open window's back. The frames after it fire the ticker, and
    // the clock moved by hand gives it one second less to show.
    xmas->MarkCalendarDaysClaimed({10});
    Seconds(1.05);
    EXPECT_EQ(window._cooldownText->GetText(), "Next gift: <color=#F8D300>" + IntExtension::FormatTime(12 * 3600 - 1) + "</color>");
    EXPECT_EQ(window.GetItemView(10)->ViewState(), Xmas23CalDayState::ClaimableFree) << "until shown again";
}

TEST_F(Xmas23CalendarTest, OnChristmasDayOnlyTheLastBoxIsFreeAndAllClaimedShowsTheOpenedLook) {
    clock.Set(Local(12, 25, 9));
    Claim(1, 24);
    Xmas23Calendar& window = Window();
    window.AnimateShow({});
    EXPECT_FALSE(Shown(window._cooldownGO.Get())) << "no next gift after the 25th";
    for (int day = 1; day <= 25; ++day)
        EXPECT_EQ(window.GetItemView(day)->ViewState(), day == 25 ? Xmas23CalDayState::ClaimableFree : Xmas23CalDayState::Claimed) << day;
    EXPECT_FALSE(Shown(window._allOpenedGO.Get()));
    Claim(25, 25);
    // States and the opened look are taken when the window is shown, so it has to be hidden and
    // shown again before the last claim can appear.
    window.ImmediateHide();
    window.AnimateShow({});
    EXPECT_TRUE(Shown(window._allOpenedGO.Get()));
    EXPECT_FALSE(Shown(window._notAllOpenedGO.Get()));
}

TEST_F(Xmas23CalendarTest, TheWindowEntersAndHidesOnItsTimingsAndCallsBackOnce) {
    Xmas23Calendar& window = Window();
    int hidden = 0;
    window.AnimateShow([&] { ++hidden; });
    auto* panel = window._popupRectTransform.Get();
    // No frame has run yet, so this is the starting pose: y at -150 and scale 0, from which the
    // panel moves to 0 and 1.
    EXPECT_NEAR(panel->GetAnchoredPosition().y, -150, 8);
    EXPECT_NEAR(panel->GetLocalScale().x, 0, 0.05f);
    Seconds(0.3);
    EXPECT_NEAR(window._canvasGroup->GetAlpha(), 1, 0.02f) << "fades in 0.3 s";
    Seconds(0.45);
    EXPECT_NEAR(panel->GetAnchoredPosition().y, 0, 0.5f);
    EXPECT_NEAR(panel->GetLocalScale().x, 1, 0.01f);
    EXPECT_TRUE(window.IsShow);
    window.AnimateHide();
    // IsShow turns false with the call, while the fade runs on. The callback comes between 0.4 and
    // 0.5 s later.
    EXPECT_FALSE(window.IsShow);
    Seconds(0.4);
    EXPECT_EQ(hidden, 0);
    Seconds(0.1);
    EXPECT_NEAR(window._canvasGroup->GetAlpha(), 0, 0.01f);
    EXPECT_EQ(hidden, 1);
    window.ImmediateHide();
    EXPECT_EQ(hidden, 1) << "raised once and cleared";
}

TEST_F(Xmas23CalendarTest, ThePriceWaitsForTheStore) {
    Xmas23Calendar& window = Window();
    EXPECT_EQ(window._unlockAllPriceText->GetText(), "");
    EXPECT_EQ(iap.InitializedCallback.Count(), 1u);
    // A marker text, so the check below proves that the store's event wrote the price.
    window._unlockAllPriceText->SetText("before");
    iap.SetInitialized(true);
    iap.InitializedCallback.Invoke(iap);
    EXPECT_EQ(window._unlockAllPriceText->GetText(), iap.GetProductPrice("com.kinloom.xmas23_calendar"));
    // The store outlives the window. A handler left in its list would be called for a destroyed
    // object, so the count must fall to 0 once the window is gone.
    engine::Destroy(window.GetSceneObject());
    Step(1);
    EXPECT_EQ(iap.InitializedCallback.Count(), 0u) << "removed with the window";
}

TEST_F(Xmas23CalendarTest, AGiftMakesOneOrTwoLinesOfTheCurrenciesItHolds) {
    struct Case {
        GameItem gift;
        std::vector<std::vector<std::string>> lines;
    };
    const std::string cane = Xmas23CalClaimView::EventCurrencyId();
    // Four kinds split two and two, five split three and two, and one or two kinds stay on one
    // line. The order is fixed, and kinds with an amount of 0 leave no gap.
    for (const Case& c : {Case{Gift(100, 5, 2, 1, 0), {{"coin", cane}, {"hammer", "tip"}}},
                          Case{Gift(100, 5, 2, 1, 3), {{"coin", cane, "hammer"}, {"tip", "eraser"}}},
                          Case{Gift(0, 0, 0, 3, 0), {{"tip"}}},
                          Case{Gift(50, 0, 0, 0, 2), {{"coin", "eraser"}}}}) {
        std::vector<std::vector<std::string>> ids;
        for (const auto& line : Xmas23CalClaimView::LinesOf(c.gift)) {
            ids.emplace_back();
            for (const auto& item : line) ids.back().push_back(item.itemId);
        }
        EXPECT_EQ(ids, c.lines);
    }
    EXPECT_EQ(Xmas23CalClaimView::LinesOf(Gift(7, 0, 0, 0, 0))[0][0].text, "7");

    // Only the counters of currencies in the gift show, and the two-line layout takes two lines.
    Xmas23CalClaimView& view = ClaimView();
    EXPECT_TRUE(view.HasEveryItemView());
    // Four kinds are held, so the second layout is used and the first stays hidden. There are no
    // hammers, so the town counter stays hidden too.
    view.AnimateShow({3}, Gift(100, 5, 0, 1, 1), nullptr, {});
    EXPECT_TRUE(Shown(view._hardCurrencyView.Get()));
    EXPECT_TRUE(Shown(view._candyCaneCurrencyView.Get()));
    EXPECT_FALSE(Shown(view._townCurrencyView.Get()));
    EXPECT_FALSE(Shown(view._row1ItemCollections[0].Get()));
    EXPECT_TRUE(Shown(view._row2ItemCollections[0].Get()));
    EXPECT_EQ(view.ShownItemViews().size(), 4u);
}

TEST_F(Xmas23CalendarTest, ADoubledCollectShowsDoubledAmountsBeforeTheFlightsWhichStartInTurn) {
    Xmas23CalClaimView& view = ClaimView();
    view.AnimateShow({10}, Gift(40, 6, 0, 1, 0), nullptr, {});
    Seconds(5);
    // No flow pays in this test, so the doubled 40 coins are credited by hand. This comes before
    // the call because the counter runs to the balance it finds then.
    currency.AddHardCurrency(80, false);
    view.AnimateClaimReward(2);
    std::vector<std::string> texts;
    for (ItemDetailView* v : view.ShownItemViews()) texts.push_back(v->_itemText->GetText());
    // Each amount is doubled, 40 to 80, 6 to 12 and 1 to 2, the tip included although no icon
    // flies for it.
    EXPECT_EQ(texts, (std::vector<std::string>{"80", "12", "2"}));
    const auto& plan = view.LastFlights();
    EXPECT_GT(plan.coins, 0.49f) << "after the pops";
    EXPECT_NEAR(plan.candyCanes - plan.coins, 0.3f, 1e-4f) << "one flight before the candy canes";
    // The plan holds start times in seconds; a negative one means that nothing of that kind flies.
    EXPECT_LT(plan.hammers, 0);
    // 12 canes at 0.05 s apart take 0.6 s, below the 1.5 s limit, so the normal interval stands.
    EXPECT_FLOAT_EQ(plan.candyCaneInterval, 0.05f);
    Seconds(4);
    EXPECT_EQ(view._hardCurrencyView->CurrentValue(), currency.HardCurrency()) << "counted to the balance at the call";

    // Many icons share 1.5 s.
    view.AnimateShow({10}, Gift(0, 60, 0, 0, 0), nullptr, {});
    Seconds(5);
    view.AnimateClaimReward(1);
    // 60 canes at 0.05 s would take 3 s, so the interval shrinks to 1.5 / 60 = 0.025 s. With a
    // factor of 1 no amounts pop first, and the flight starts at 0.
    EXPECT_NEAR(view.LastFlights().candyCaneInterval, 1.5f / 60, 1e-5f);
    EXPECT_FLOAT_EQ(view.LastFlights().candyCanes, 0);
}

TEST_F(Xmas23CalendarTest, AGiftOfHintsAloneFliesNothingAndTheOpeningTimerIgnoresTheTimeScale) {
    Xmas23CalClaimView& view = ClaimView();
    GetTime().SetTimeScale(0.5);
    view.AnimateShow({2}, Gift(0, 0, 0, 3, 0), nullptr, {});
    ASSERT_EQ(view.Lines().size(), 1u);
    // Entrance 0.7 s, pause 0.3 s, shake 1 s at half speed: 4 s; the burst 0.35 s later in real time.
    Seconds(4.05);
    EXPECT_FALSE(view._explodeParticle->IsAlive());
    // This reaches 4.45 s. A burst in real time is due at 4.35 s and one slowed by the time scale
    // at 4.7 s, so the check tells the two apart.
    Seconds(0.4);
    EXPECT_TRUE(view._explodeParticle->IsAlive()) << "0.35 s of real time, not 0.7 s";
    GetTime().SetTimeScale(1);
    Seconds(3);
    auto s = view.AnimateClaimReward(1);
    EXPECT_LT(view.LastFlights().coins, 0);
    EXPECT_LT(view.LastFlights().candyCanes, 0);
    EXPECT_NEAR(s.Duration(), 0.3f, 1e-4f) << "the claim sound and a 0.3 s pause";
}

TEST_F(Xmas23CalendarTest, TheButtonTellsReadyCooldownOrFinished) {
    auto& button = Xmas23CalButton::Build(*canvas);
    button.SetManagers(xmas.get(), [] {});
    button.GetSceneObject().SetActive(true);
    button.Initialize();
    struct Case {
        engine::DateTime now;
        int claimedTo;
        bool line, icon, dot;
        std::string text;
        engine::Vec2 size, pos;
    };
    // The cases run from before the season to after it: no line, a gift ready with its dot, a
    // countdown and the finished text. At 22:57:55 midnight is 1 h 2 min 5 s away, hence "1h 2m".
    // With the clock icon the text is narrower and moved 10 to the right.
    for (const Case& c : {Case{Local(11, 30, 12), 0, false, false, false, "", {}, {}},
                          Case{Local(12, 10, 12), 9, true, false, true, "READY", {-8, 28}, {0, 0}},
                          Case{Local(12, 10, 22, 57, 55), 10, true, true, false, "1h 2m", {-28, 28}, {10, 0}},
                          Case{Local(12, 26, 12), 25, true, false, false, "FINISHED", {-8, 28}, {0, 0}}}) {
        SCOPED_TRACE(c.text);
        clock.Set(c.now);
        // Claims add up in one record, so the cases must come in rising order: 9, 10, then 25
        // days.
        Claim(1, std::max(1, c.claimedTo));
        // The case without claims wipes the record again, with the day just claimed above, and
        // gives the button the new manager because Restart destroyed the old one.
        if (c.claimedTo == 0) {
            Fresh();
            Restart();
            button.SetManagers(xmas.get(), [] {});
        }
        button.RefreshView();
        EXPECT_EQ(Shown(button._descGO.Get()), c.line);
        EXPECT_EQ(Shown(button._notifGO.Get()), c.dot);
        // With the line hidden, its text and layout have no meaning.
        if (!c.line) continue;
        EXPECT_EQ(Shown(button._descTimeIcon.Get()), c.icon);
        EXPECT_EQ(button._descText->GetText(), c.text);
        EXPECT_EQ(button._descTextTransform->GetSizeDelta(), c.size);
        EXPECT_EQ(button._descTextTransform->GetAnchoredPosition(), c.pos);
    }
    // The ticker: one second later the next value.
    clock.Set(Local(12, 10, 22, 57, 55));
    Fresh();
    Restart();
    button.SetManagers(xmas.get(), [] {});
    Claim(1, 10);
    button.RefreshView();
    EXPECT_EQ(button._descText->GetText(), "1h 2m");
    // The jump leaves 125 s to midnight. RefreshView is not called, so only a tick can bring the
    // text from "1h 2m" to the new value.
    clock.Set(Local(12, 10, 23, 57, 55));
    Seconds(1.05);
    EXPECT_EQ(button._descText->GetText(), IntExtension::FormatTime(xmas->GetNextCalendarClaimCooldown()));
    EXPECT_NE(button._descText->GetText(), "1h 2m");
    button.GetSceneObject().SetActive(false);
    // With 60 s left the text would differ, so a tick on the disabled button could not pass
    // unseen.
    clock.Set(Local(12, 10, 23, 59, 0));
    const std::string stopped = button._descText->GetText();
    Seconds(2);
    EXPECT_EQ(button._descText->GetText(), stopped) << "no ticks while disabled";

    // A button not yet initialised ticks without refreshing.
    auto& early = Xmas23CalButton::Build(*canvas);
    early.SetManagers(xmas.get(), [] {});
    early.GetSceneObject().SetActive(true);
    // Long enough for a tick, which must leave the text empty because Initialize was never called.
    Seconds(1.5);
    EXPECT_EQ(early._descText->GetText(), "");
}

TEST_F(Xmas23CalendarTest, AFreeDaysCollectPaysTheShownGiftOnceMarksSavesAndReports) {
    Xmas23CalendarFlow& flow = Flow();
    flow.OpenWindow();
    Step(1);
    Seconds(1);
    flow._window->GetItemView(10)->_claimFreeButton->Press();
    ASSERT_TRUE(flow.PendingGift());
    // Copied before the collect, as the amounts shown to the player are the ones that have to be
    // paid.
    const GameItem shown = flow._claimView->Reward;
    EXPECT_EQ(flow.PendingGift()->days, std::vector<int>{10});
    EXPECT_FALSE(flow._window->IsShow) << "the window gives way to the gift";
    Seconds(4);
    flow._claimView->_collectButton->Press();
    // Pressed again without a frame between, the tightest double tap there can be.
    flow._claimView->_collectButton->Press();
    ASSERT_EQ(paid.size(), 1u) << "a double tap pays once";
    // Compared in serialised form, so the whole gift counts and not just the kinds picked out
    // below.
    EXPECT_EQ(paid[0].Serialize(), GameItem::CopyOf(shown).Serialize());
    // No frame has run since the press: payment, mark and event all happen within it and do not
    // wait for the animation.
    EXPECT_EQ(xmas->GetCalendarDayState(10), Xmas23CalDayState::Claimed);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, "CollectXmasCalendarGift");
    const engine::Json& p = recorder.events[0].params;
    EXPECT_EQ(p["days"], engine::Json::array({10}));
    EXPECT_EQ(p["paymentType"], static_cast<int>(PaymentType::None));
    EXPECT_EQ(p["reward"]["hard_currency"], shown.HardCurrency());
    EXPECT_EQ(p["reward"]["event_currency"], shown.EventCurrency());
    EXPECT_EQ(p["isRewardDoubled"], false);
    Seconds(4);
    EXPECT_TRUE(flow._window->IsShow) << "back with the new states";
    EXPECT_EQ(flow._window->GetItemView(10)->ViewState(), Xmas23CalDayState::Claimed);
    // The new manager has only the saved record to go by, so a claim kept in memory alone would
    // show as unclaimed here.
    Restart();
    EXPECT_EQ(xmas->GetCalendarDayState(10), Xmas23CalDayState::Claimed) << "saved";
}

TEST_F(Xmas23CalendarTest, ADoubledCollectPaysOnlyOnItsAdvertisementsReward) {
    Xmas23CalendarFlow& flow = Flow();
    flow.OpenWindow();
    Step(1);
    flow._window->GetItemView(10)->_claimFreeButton->Press();
    const GameItem shown = flow._claimView->Reward;
    Seconds(4);
    flow._claimView->_collectDoubleButton->Press();
    // The request is out but neither callback has run, so the test now holds the flow between
    // press and reward.
    ASSERT_EQ(placements, std::vector<std::string>{"double_xmas_calendar"});
    EXPECT_FALSE(flow._claimView->_collectButton->IsInteractable()) << "off at the first press";
    adClosed();
    EXPECT_TRUE(paid.empty()) << "closed unpaid";
    EXPECT_TRUE(flow._claimView->_collectButton->IsInteractable());
    // The advertisement closed without its reward, so the day stays free and the player can
    // collect again either way.
    EXPECT_EQ(xmas->GetCalendarDayState(10), Xmas23CalDayState::ClaimableFree);
    adReady = false;
    flow._claimView->_collectDoubleButton->Press();
    EXPECT_EQ(infoPopups, 1) << "none ready";
    EXPECT_TRUE(flow._claimView->_collectDoubleButton->IsInteractable());
    adReady = true;
    flow._claimView->_collectDoubleButton->Press();
    // The reward alone triggers the payment; adClosed is not called after it.
    adReward();
    ASSERT_EQ(paid.size(), 1u);
    // The free gift had not been paid before, so the one payment carries both halves.
    EXPECT_EQ(paid[0].HardCurrency(), 2 * shown.HardCurrency());
    EXPECT_EQ(paid[0].EventCurrency(), 2 * shown.EventCurrency());
    EXPECT_EQ(recorder.events.back().params["isRewardDoubled"], true);
}

TEST_F(Xmas23CalendarTest, AnEarlierDayOpensOnlyAfterItsAdvertisementAndLockedDaysDoNothing) {
    Xmas23CalendarFlow& flow = Flow();
    flow.OpenWindow();
    Step(1);
    flow._window->GetItemView(11)->_iconButton->Press();
    EXPECT_FALSE(flow.PendingGift()) << "locked";
    // The 9th lies before today, the 10th, so it is unclaimed but opens only through an
    // advertisement.
    flow._window->GetItemView(9)->_claimAdsButton->Press();
    ASSERT_EQ(placements, std::vector<std::string>{"open_prev_xmas_calendar"});
    EXPECT_FALSE(flow.PendingGift()) << "not before the reward";
    adReward();
    ASSERT_TRUE(flow.PendingGift());
    // How the day was opened is kept with the pending gift until the collect, where it goes into
    // the event.
    EXPECT_EQ(flow.PendingGift()->payment, PaymentType::Ads);
    Seconds(4);
    flow._claimView->_collectButton->Press();
    EXPECT_EQ(recorder.events.back().params["paymentType"], static_cast<int>(PaymentType::Ads));
    EXPECT_EQ(xmas->GetCalendarDayState(9), Xmas23CalDayState::Claimed);
}

TEST_F(Xmas23CalendarTest, APurchaseGrantsEveryOpenDayAtItsSuccess) {
    // Days 4 to 25 stay open, the 22 counted below.
    Claim(1, 3);
    Xmas23CalendarFlow& flow = Flow();
    flow.OpenWindow();
    Step(1);
    flow._window->_unlockAllButton->Press();
    ASSERT_EQ(bought, std::vector<std::string>{"com.kinloom.xmas23_calendar@xmas_calendar"});
    EXPECT_TRUE(paid.empty()) << "nothing before the store's success";
    EXPECT_EQ(xmas->GetUnclaimedCalendarDays().size(), 22u) << "a cancel or failure never calls back";
    // Unlike a free day, a purchase pays and marks here and not at the collect. One payment covers
    // all 22 days, those still locked by date among them.
    purchaseSuccess();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_TRUE(xmas->GetUnclaimedCalendarDays().empty());
    EXPECT_EQ(flow.PendingGift()->days, Days(4, 25));
    // The app closing now keeps the purchase.
    Restart();
    EXPECT_TRUE(xmas->IsAllCalendarDayClaimed());
    // Restart destroyed the manager the flow was built on, so it needs the new one before the
    // collect goes on.
    flow.UseManager(xmas.get());
    const GameItem gift = flow.PendingGift()->gift;
    Seconds(4);
    flow._claimView->_collectDoubleButton->Press();
    adReward();
    ASSERT_EQ(paid.size(), 2u);
    // The gift was already paid once at the purchase, so the doubled collect pays a single gift
    // more; paying it twice would give the player three.
    EXPECT_EQ(paid[1].Serialize(), GameItem::CopyOf(gift).Serialize()) << "the doubled collect adds the gift once more";
    EXPECT_EQ(recorder.events.back().params["paymentType"], static_cast<int>(PaymentType::RealCurrency));
}

TEST_F(Xmas23CalendarTest, ABadBuildIsRefusedLoudlyAndBadGiftsOrProductsLoseNothing) {
    {
        // The registered builds run these checks, so a box or a line view too few fails the every-key build.
        engine::LogCapture log;
        Xmas23Calendar& window = Xmas23Calendar::Build(*canvas);
        EXPECT_TRUE(window.HasValidItems());
        // One box less leaves 24 of 25, and the check has to fail and log that number.
        window._items.pop_back();
        EXPECT_FALSE(window.HasValidItems());
        Xmas23CalClaimView& view = Xmas23CalClaimView::Build(*canvas);
        EXPECT_TRUE(view.HasEveryItemView());
        ItemDetailCollection& line = *view._row2ItemCollections.back();
        const ItemDetailView* eraser = line.GetItemDetailView(Xmas23CalClaimView::kEraserId);
        ASSERT_NE(eraser, nullptr);
        // Removes the eraser's view from the last line, the one place where the check should now
        // miss it.
        std::erase_if(line._itemDetailViews, [&](const auto& v) { return v.Get() == eraser; });
        EXPECT_FALSE(view.HasEveryItemView());
        // A count of exactly 1 also shows that the first HasValidItems call, on the full window,
        // logged no such error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "it has 24"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"eraser\""), 1);
        // Both are destroyed because Flow builds its own window and gift view on the same canvas.
        engine::Destroy(window.GetSceneObject());
        engine::Destroy(view.GetSceneObject());
        Step(1);
    }

    // A gift holding what no line shows (freezes) is still paid whole, without a line for it.
    Xmas23Config config = Xmas23Config::Load();
    CurrencyGenData fixed;
    // Equal ends make a range a fixed amount, so the gift is 30 coins and 2 freezes whatever the
    // random draw.
    fixed.SetHardCurrencyRange(30, 30, 1);
    fixed.SetFreezeCurrencyRange(2, 2, 1);
    config.normalCalendarRewardGenerator = CurrencyItemGenerator(fixed, {});
    xmas->SetConfig(std::move(config));
    Xmas23CalendarFlow& flow = Flow();
    // The store itself, which does not list the calendar product.
    int failures = 0;
    // Replaces the scripted purchase with the fixture's IAPManager, whose failure callback only
    // counts. The flow's success callback must then never run.
    flow.GetServices().buy = [&](const std::string& id, const std::string& location, std::function<void()> onSuccess) {
        iap.InitiatePurchase(
            id, location, [onSuccess](const IAPManager::Product*) { onSuccess(); },
            [&](const IAPManager::Product*) { ++failures; }, {});
    };
    flow.OpenWindow();
    Seconds(1);
    flow._window->_unlockAllButton->Press();
    // No frame runs between the press and this check, so the refusal has to come back within the
    // purchase call.
    EXPECT_EQ(failures, 1) << "fails at once";
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(flow.PendingGift());
    EXPECT_EQ(xmas->GetUnclaimedCalendarDays().size(), 25u);
    EXPECT_TRUE(flow._window->IsShow);

    flow._window->GetItemView(10)->_claimFreeButton->Press();
    ASSERT_EQ(flow._claimView->Lines().size(), 1u);
    EXPECT_EQ(flow._claimView->Lines()[0].size(), 1u) << "the coins alone";
    Seconds(4);
    flow._claimView->_collectButton->Press();
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].HardCurrency(), 30);
    // The freezes never appeared in the view but are in the payment, as the gift itself is paid
    // and not the lines shown.
    EXPECT_EQ(paid[0].FreezeCurrency(), 2);
    EXPECT_EQ(xmas->GetCalendarDayState(10), Xmas23CalDayState::Claimed);
}

TEST_F(Xmas23CalendarTest, TheWindowWithEveryKindOfBoxAndTheGiftInFlight) {
    // On the 10th this gives all four kinds of box in one picture: 1 to 4 claimed, 5 to 9 for
    // advertisements, 10 free and the rest locked.
    Claim(1, 4);
    Xmas23Calendar& window = Window();
    window.AnimateShow({});
    Seconds(1);
    Shot("xmas23_calendar_window.png");
    window.ImmediateHide();
    Xmas23CalClaimView& view = ClaimView();
    // Twice the gift's 60 coins and 5 canes is credited by hand before the collect, so the
    // counters have a balance to run to.
    currency.AddHardCurrency(120, false);
    currency.AddEventCurrency(10, false);
    view.AnimateShow({10}, Gift(60, 5, 1, 1, 0), nullptr, {});
    Seconds(5);
    view.AnimateClaimReward(2);
    // The doubled amounts pop first and the flights follow in turn, so the picture is taken well
    // after the collect starts, with icons under way.
    Seconds(0.9);
    Shot("xmas23_calendar_claim_doubled.png");
}

}  // namespace
