/*
 * Checks the ad mediation and the layer above it against scripted outcomes: loads, shows, rewards,
 * consent, the banner, the debugger and bad settings. In a typical test Behave sets the outcomes,
 * Record turns the mediation's events into journal lines, and StartLayer creates the layer, starts
 * the SDK and clears the lines of the first loads. Callbacks made by Note write to the same
 * journal, so the order between the mediation's events and the game's callbacks can be compared.
 * Answers arrive while Step runs the engine, 60 steps to a second.
 */
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/PlatformSettings.h"
#include "SdkFixture.h"

using engine::Json;
using sdk::ads::AdFormat;
using sdk::ads::AdInfo;
using sdk::ads::AdLayer;
using sdk::ads::AdMediation;
using sdk::ads::ErrorInfo;

namespace {

// Every mediation event of the full-screen formats and of the banner, as "<format> <event> <unit>" lines.
class AdsTest : public SdkTest {
protected:
    AdMediation& Mediation() { return AdMediation::Current(); }
    AdLayer& Layer() { return AdLayer::Current(); }

    // The engine is given as the owner of every listener, so a test that restarts it calls Record
    // again before it compares the journal.
    void Record() {
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner}) {
            auto& e = Mediation().EventsOf(f);
            const std::string name = f == AdFormat::Interstitial ? "inter" : f == AdFormat::Rewarded ? "rewarded" : "banner";
            // Copies name, which lives for one pass of the loop, but reaches shortLines through
            // this, so the switch is read when the event comes. With it off, a load of unit high
            // is noted as "inter loaded high" instead of "inter loaded".
            auto line = [this, name](const char* what, const std::string& unit) {
                journal.push_back(name + " " + what + (shortLines ? "" : " " + unit));
            };
            e.OnLoaded.Add(GetEngine(), [=](const std::string& u, const AdInfo&) { line("loaded", u); });
            // NoFill has its own wording; another code, such as that of a load asked for before
            // the SDK has started, is noted as "load failed".
            e.OnLoadFailed.Add(GetEngine(), [=](const std::string& u, const ErrorInfo& err) {
                line(err.Code == ErrorInfo::NoFill ? "no fill" : "load failed", u);
            });
            // The placement goes to a list of its own, so the journal lines do not depend on which
            // one a show names.
            e.OnDisplayed.Add(GetEngine(), [=, this](const std::string& u, const AdInfo& info) {
                line("displayed", u);
                placements.push_back(info.Placement);
            });
            e.OnDisplayFailed.Add(GetEngine(), [=](const std::string& u, const ErrorInfo&, const AdInfo&) { line("display failed", u); });
            e.OnRevenuePaid.Add(GetEngine(), [=](const std::string& u, const AdInfo&) { line("revenue", u); });
            e.OnReceivedReward.Add(GetEngine(), [=](const std::string& u, const sdk::ads::AdReward&, const AdInfo&) { line("reward", u); });
            e.OnClicked.Add(GetEngine(), [=](const std::string& u, const AdInfo&) { line("clicked", u); });
            e.OnHidden.Add(GetEngine(), [=](const std::string& u, const AdInfo&) { line("hidden", u); });
        }
    }
    // The SDK started, the layer's units loaded (or failed), the journal cleared.
    void StartLayer() {
        // The layer is created first, so it is there when the start is answered; the three steps
        // then cover that answer and the loads that follow it.
        Layer();
        Mediation().InitializeSdk();
        Step(3);
        journal.clear();
    }
    // Makes a callback for the layer that writes between the mediation's lines. The text is copied
    // because the callback runs steps later.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // Centre of the named view, halfway between the opposite corners c[0] and c[2]: (100, 200) and
    // (300, 260) give (200, 230). A null view or an unknown name gives (-1, -1) instead of a null
    // dereference.
    static engine::Vec2 At(engine::SceneObject* view, const char* name) {
        auto* o = view ? engine::ui::FindInView(*view, name) : nullptr;
        if (!o) return {-1, -1};
        auto c = o->GetRectTransform()->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // Only scripts the tap for the next frame; a Step has to follow before the view reacts.
    void Tap(engine::SceneObject& view, const char* name) {
        auto& input = GetEngine().Module<engine::Input>();
        input.Script().Tap(input.NextFrame(), At(&view, name));
    }
    // On the full-screen ad.
    void Tap(const char* name) {
        // ASSERT_NE returns from this helper alone: with no ad up the tap is skipped, the failure
        // is recorded and the test goes on.
        ASSERT_NE(Mediation().ShowingView(), nullptr);
        Tap(*Mediation().ShowingView(), name);
    }

    std::vector<std::string> journal;
    std::vector<std::string> placements;
    // Filters that look for "loaded" at the end of a line need this on, since the unit would
    // otherwise follow the word.
    bool shortLines = true;
};

using Lines = std::vector<std::string>;

// Each case runs on a restarted engine with one scripted outcome and a duration of 0, so the ad
// ends by itself within the steps. onHidden closes every accepted show, even one that could not be
// displayed, so the game can go on from there; a refused show calls nothing.
TEST_F(AdsTest, EveryShowEndsWithHiddenOrDisplayFailedAndARewardComesOnceBeforeHidden) {
    struct Case {
        const char* name;
        AdFormat format;
        const char* show;  // the scripted outcome
        const char* fill;
        bool accepted;
        Lines journal;
    };
    const Case cases[] = {
        {"interstitial shown", AdFormat::Interstitial, "ok", "always", true,
         {"inter displayed", "inter revenue", "inter hidden", "onHidden"}},
        {"interstitial display failed", AdFormat::Interstitial, "display_failed", "always", true,
         {"inter display failed", "onHidden"}},
        {"rewarded earned", AdFormat::Rewarded, "ok", "always", true,
         {"rewarded displayed", "rewarded revenue", "rewarded reward", "onRewarded", "rewarded hidden", "onHidden"}},
        {"rewarded closed early", AdFormat::Rewarded, "closed_early", "always", true,
         {"rewarded displayed", "rewarded revenue", "rewarded hidden", "onHidden"}},
        {"rewarded display failed", AdFormat::Rewarded, "display_failed", "always", true,
         {"rewarded display failed", "onHidden"}},
        {"interstitial not ready", AdFormat::Interstitial, "ok", "none", false, {}},
        {"rewarded not ready", AdFormat::Rewarded, "ok", "none", false, {}},
    };
    for (const auto& c : cases) {
        Restart();
        // nlohmann reads {c.show} as an array of one outcome and the pair around it as an object,
        // so "script" holds a list even for a single show.
        Behave("ads", {{"fill", c.fill}, {"duration_s", 0}, {"show", {{"script", {c.show}}}}});
        Record();
        StartLayer();
        // A format without a loaded ad is refused by the return value alone. A display failure is
        // still accepted here and is reported later by its event.
        const bool accepted = c.format == AdFormat::Rewarded
                                  ? Layer().ShowRewarded(GetEngine(), "revive", Note("onRewarded"), Note("onHidden"))
                                  : Layer().ShowInterstitial(GetEngine(), "game_win", Note("onHidden"));
        // Catches a callback run from within the show call, which would reach the caller before it
        // has the result.
        EXPECT_TRUE(journal.empty()) << c.name << ": nothing inside the call";
        Step(10);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        // Reloads after the show answer too; only the show's own lines are compared.
        std::erase_if(journal, [](const std::string& l) { return l.ends_with("loaded") || l.ends_with("no fill"); });
        EXPECT_EQ(journal, c.journal) << c.name;
        EXPECT_FALSE(Layer().IsShowing()) << c.name;
    }
}

// No settings: what a player meets. Interstitials and rewarded ads fill and stay up five seconds of engine
// time; a rewarded one pays at the end, once; banners do not fill.
TEST_F(AdsTest, ByDefaultFullScreenAdsFillAndLastFiveSeconds) {
    Behave("ads", Json::object());
    Record();
    Layer();
    Mediation().InitializeSdk();
    Step(3);
    EXPECT_TRUE(Layer().IsInterstitialReady());
    EXPECT_TRUE(Layer().IsRewardedReady());
    EXPECT_FALSE(Layer().IsBannerReady());
    struct Case {
        bool rewarded;
        const char* countdown;
        Lines ends;
    };
    const Case cases[] = {
        {true, "Reward in 5 s", {"rewarded displayed", "rewarded reward", "onRewarded", "rewarded hidden", "onHidden"}},
        {false, "Closes in 5 s", {"inter displayed", "inter hidden", "onHidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countdown);
        journal.clear();
        ASSERT_TRUE(c.rewarded ? Layer().ShowRewarded(GetEngine(), "double_level_reward", Note("onRewarded"), Note("onHidden"))
                               : Layer().ShowInterstitial(GetEngine(), "game_win", Note("onHidden")));
        // Two steps bring the ad up with about 4.97 s left; the countdown rounds up, so it still
        // reads 5.
        Step(2);
        ASSERT_NE(Mediation().ShowingView(), nullptr);
        auto* seconds = engine::ui::FindInView<engine::ui::Text>(*Mediation().ShowingView(), "Seconds");
        ASSERT_NE(seconds, nullptr);
        EXPECT_EQ(seconds->GetText(), c.countdown);
        // The banner's failed loads and the loads after the show are beside the point.
        auto shown = [this] {
            Lines lines = journal;
            std::erase_if(lines, [](const std::string& l) {
                return l.starts_with("banner") || l.ends_with("loaded") || l.ends_with("revenue");
            });
            return lines;
        };
        // 2 + 290 = 292 steps are about 4.87 s, so only the displayed line may be there, and a
        // reward paid before the end fails here. The 20 steps after that go past the end at 300.
        Step(60 * 5 - 10);
        EXPECT_TRUE(Mediation().IsShowing()) << "still up just before its end";
        EXPECT_EQ(shown(), Lines{c.ends.front()});
        Step(20);
        EXPECT_FALSE(Mediation().IsShowing());
        EXPECT_EQ(shown(), c.ends);
        // The layer asks for the next ad by itself once this one has ended; these steps let that
        // load be answered.
        Step(3);
        EXPECT_TRUE(c.rewarded ? Layer().IsRewardedReady() : Layer().IsInterstitialReady()) << "loaded again";
    }
}

TEST_F(AdsTest, AppOpenHandsItsContinuationToTheLayerWhichCallsItOnClose) {
    // A duration of 1 s is 60 steps: the ad is up after 30 and gone after 30 + 40 = 70.
    Behave("ads", {{"fill", "always"}, {"duration_s", 1}});
    Record();
    StartLayer();
    ASSERT_TRUE(Layer().ShowInterstitial(GetEngine(), "app_open_resume", Note("onHidden")));
    // The refused call must not disturb the running ad or keep its callback: "second" is in
    // neither journal below, and placements holds a single entry.
    EXPECT_FALSE(Layer().ShowInterstitial(GetEngine(), "game_win", Note("second"))) << "one ad at a time";
    Step(30);
    EXPECT_EQ(journal, (Lines{"inter displayed", "inter revenue"})) << "still up at 0.5 s";
    Step(40);
    EXPECT_EQ(journal, (Lines{"inter displayed", "inter revenue", "inter hidden", "onHidden", "inter loaded"}));
    EXPECT_EQ(placements, (Lines{"app_open_resume"}));
}

TEST_F(AdsTest, NoFillAnswersEachLoadWithAFailureAndANewLoadIsAnsweredAgain) {
    // The loads go straight to the mediation, so the three interstitial calls use the script's
    // three outcomes in order. The 100 ms delay is six steps: no answer after 3, one after 3 + 5 =
    // 8.
    Behave("ads", {{"load", {{"delay", 100}, {"script", {"fail", "fail", "ok"}}}}});
    Record();
    Mediation().InitializeSdk();
    Step();
    Mediation().LoadInterstitial("u1");
    Step(3);
    EXPECT_TRUE(journal.empty()) << "answered after its 100 ms";
    Step(5);
    EXPECT_EQ(journal, (Lines{"inter no fill"}));
    Mediation().LoadInterstitial("u1");
    // A second load of the same unit is not merged with the pending one: the first takes the
    // second "fail" and this one takes the "ok".
    Mediation().LoadInterstitial("u1");
    Step(8);
    EXPECT_EQ(journal, (Lines{"inter no fill", "inter no fill", "inter loaded"})) << "each load answered once";
    EXPECT_TRUE(Mediation().IsInterstitialReady("u1"));
    // Each format takes its own outcomes from the script.
    Mediation().LoadRewardedAd("r1");
    // The interstitials have used up the whole script, yet the rewarded load begins at its first
    // entry, "fail".
    Step(8);
    EXPECT_EQ(journal.back(), "rewarded no fill");
}

TEST_F(AdsTest, ThreeInterstitialUnitsLoadAndShowApart) {
    Behave("ads", {{"fill", {{"interstitial", "always"}}}, {"duration_s", 0}});
    // Unit names are needed here to tell the three interstitials apart.
    shortLines = false;
    Record();
    Mediation().InitializeSdk();
    Step();
    // "none" is a plain unit name here, not the fill setting of the same word, and it loads like
    // the others.
    for (const char* u : {"high", "medium", "none"}) Mediation().LoadInterstitial(u);
    Step();
    EXPECT_EQ(journal, (Lines{"inter loaded high", "inter loaded medium", "inter loaded none"}));
    journal.clear();
    // The loaded ad is spent inside the call, before any step, and only for the unit shown.
    Mediation().ShowInterstitial("medium", "game_win");
    EXPECT_FALSE(Mediation().IsInterstitialReady("medium"));
    EXPECT_TRUE(Mediation().IsInterstitialReady("high"));
    Step(3);
    EXPECT_EQ(journal, (Lines{"inter displayed medium", "inter revenue medium", "inter hidden medium"}));
    EXPECT_TRUE(Mediation().IsInterstitialReady("high"));
    EXPECT_TRUE(Mediation().IsInterstitialReady("none"));
    journal.clear();
    // Nothing has loaded medium again, as the layer is not used here, so its show fails. The
    // failure does not count as an ad on screen, and high is shown in the same steps.
    Mediation().ShowInterstitial("medium", "game_win");
    Mediation().ShowInterstitial("high", "game_lose");
    Step(3);
    EXPECT_EQ(journal, (Lines{"inter display failed medium", "inter displayed high", "inter revenue high", "inter hidden high"}))
        << "a unit shown once must load again";
}

TEST_F(AdsTest, InitialisationIsAnsweredOnceAndNeverHoldsIt) {
    int ready = 0;
    Mediation().OnSdkInitialized.Add(GetEngine(), [&] { ++ready; });
    Mediation().SetUserId("player-42");
    // The start is asked for twice while unanswered and once more after the answer; ready must
    // count one.
    Mediation().InitializeSdk();
    Mediation().InitializeSdk();
    Step();
    Mediation().InitializeSdk();
    Step(5);
    EXPECT_EQ(ready, 1) << "a second start adds nothing";
    EXPECT_TRUE(Mediation().IsInitialized());

    Restart();
    // With fill set to always, the layer's ads can stay unready only because the start is never
    // answered.
    Behave("ads", {{"init", {{"delay", "never"}}}, {"fill", "always"}});
    Record();
    // Made before SetUserId, so a line logged by that call would be caught as well.
    engine::LogCapture log;
    Mediation().OnSdkInitialized.Add(GetEngine(), [&] { ++ready; });
    Mediation().SetUserId("player-42");
    Mediation().InitializeSdk();
    Layer();
    Step(600);
    // ready still holds the 1 from the first half; an answer to this start would make it 2.
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(Mediation().IsInitialized());
    EXPECT_FALSE(Layer().IsStarted());
    EXPECT_FALSE(Layer().IsInterstitialReady());
    EXPECT_FALSE(log.Contains("player-42")) << "the user id is never logged";
    Mediation().LoadInterstitial("u1");
    Step();
    // The journal holds this line alone, so the layer has asked for no loads during the ten
    // seconds of waiting.
    EXPECT_EQ(journal, (Lines{"inter load failed"})) << "a load before the start is answered too";
}

// A desktop is outside the consent region unless sdk.json places it there; each consent flow answers
// exactly once (with the injected error when it fails), and not at all to an owner that has ended.
TEST_F(AdsTest, TheConsentRegionIsSetAndEachConsentFlowAnswersOnce) {
    EXPECT_FALSE(Mediation().IsUserInConsentRegion());
    Restart();
    Behave("ads", {{"consent_region", true}, {"consent_flow", {{"delay", 100}, {"script", {"ok", "fail"}}}}});
    EXPECT_TRUE(Mediation().IsUserInConsentRegion());
    std::vector<std::string> answers;
    // An empty optional means that the flow ended without an error.
    auto note = [&](const std::optional<ErrorInfo>& e) { answers.push_back(e ? "error" : "done"); };
    Mediation().ShowConsentFlowForExistingUser(GetEngine(), note);
    Mediation().ShowConsentFlowForExistingUser(GetEngine(), note);
    {
        // gone ends with this block, before the flow's 100 ms are over. Its answer is dropped,
        // which leaves two in the list, while ConsentFlowsShown still counts the flow as the
        // third.
        engine::Lifetime gone;
        Mediation().ShowConsentFlowForExistingUser(gone, note);
    }
    Step();
    EXPECT_TRUE(answers.empty()) << "answered after its delay";
    Step(30);
    EXPECT_EQ(answers, (std::vector<std::string>{"done", "error"}));
    EXPECT_EQ(Mediation().ConsentFlowsShown(), 3);
}

TEST_F(AdsTest, AShowWhoseOwnerEndedStillEndsButCallsNothing) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}});
    Record();
    StartLayer();
    int called = 0;
    {
        // owner ends before the first step, so the ad plays without it. The layer still has to
        // follow the ad to its end, or IsShowing would stay true and later shows would be refused.
        engine::Lifetime owner;
        ASSERT_TRUE(Layer().ShowRewarded(owner, "revive", [&] { ++called; }, [&] { ++called; }));
    }
    Step(5);
    EXPECT_EQ(called, 0);
    // Record's listeners belong to the engine and not to owner, so the journal goes on.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "rewarded hidden"), journal.end());
    EXPECT_FALSE(Layer().IsShowing());
    EXPECT_TRUE(Layer().IsRewardedReady()) << "loaded again after the show";
}

TEST_F(AdsTest, ClicksOnThePlaceholderCloseTheAdAndClosedEarlyPaysNothing) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 3}, {"focus_loss", true}});
    Record();
    StartLayer();
    std::vector<bool> focus;
    GetEngine().GetApplication().AddFocusListener(GetEngine(), [&](bool f) { focus.push_back(f); });

    ASSERT_TRUE(Layer().ShowRewarded(GetEngine(), "revive", Note("onRewarded"), Note("onHidden")));
    Step(2);
    ASSERT_TRUE(Mediation().IsShowing());
    EXPECT_FALSE(GetEngine().GetApplication().IsFocused()) << "the ad takes the window's focus";
    // Part of the ad's view, so it is read only while this ad is up.
    auto* seconds = engine::ui::FindInView<engine::ui::Text>(*Mediation().ShowingView(), "Seconds");
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(seconds->GetText(), "Reward in 3 s");
    // LearnMore raises the clicked event and leaves the ad open. After 2 + 30 steps about 0.53 s
    // of the 3 s are gone.
    Tap("LearnMore");
    Step(30);
    EXPECT_EQ(seconds->GetText(), "Reward in 3 s") << "2.5 s left count as 3";
    Tap("Close");
    Step(3);
    EXPECT_FALSE(Mediation().IsShowing());
    EXPECT_TRUE(GetEngine().GetApplication().IsFocused());
    // One loss and one return: the ad gives the focus back when it is closed.
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    std::erase_if(journal, [](const std::string& l) { return l.ends_with("loaded"); });
    // There is no reward line and no onRewarded, because the ad was closed before its three
    // seconds were over.
    EXPECT_EQ(journal, (Lines{"rewarded displayed", "rewarded revenue", "rewarded clicked", "rewarded hidden", "onHidden"}));

    journal.clear();
    ASSERT_TRUE(Layer().ShowInterstitial(GetEngine(), "game_win", Note("onHidden")));
    Step(2);
    Tap("Close");
    Step(3);
    std::erase_if(journal, [](const std::string& l) { return l.ends_with("loaded"); });
    // An interstitial has nothing to lose by an early close: its lines are those of one that ran
    // to its end.
    EXPECT_EQ(journal, (Lines{"inter displayed", "inter revenue", "inter hidden", "onHidden"}));
}

TEST_F(AdsTest, ReadinessChangesAreRaisedAndTheBannerShowsWhileAskedAndLoaded) {
    Behave("ads", {{"fill", "always"}, {"duration_s", 0}});
    std::vector<bool> rewarded;
    // Added before the start, so the first change to ready is seen.
    Layer().OnRewardedReadinessChanged.Add(GetEngine(), [&](bool r) { rewarded.push_back(r); });
    // The request is remembered: ShowBanner is not called again, and the banner appears once the
    // start has loaded it.
    Layer().ShowBanner();
    EXPECT_FALSE(Mediation().IsBannerShown()) << "not loaded yet";
    StartLayer();
    EXPECT_EQ(rewarded, (std::vector<bool>{true}));
    EXPECT_TRUE(Layer().IsBannerReady());
    EXPECT_TRUE(Mediation().IsBannerShown());
    ASSERT_TRUE(Layer().ShowRewarded(GetEngine(), "revive", {}));
    Step(5);
    // False when the show spends the loaded ad, true again when the layer's reload is answered.
    EXPECT_EQ(rewarded, (std::vector<bool>{true, false, true}));
    Layer().HideBanner();
    // Hiding takes effect inside the call, with no step in between.
    EXPECT_FALSE(Mediation().IsBannerShown());
    EXPECT_FALSE(Mediation().IsTablet());
    // The height is in dp: 50 at a density of 960 / 640 = 1.5 makes 75 px.
    EXPECT_EQ(Mediation().GetAdaptiveBannerHeight(), 50);
    EXPECT_EQ(Mediation().GetScreenDensity(), 1.5f) << "960 px for a phone 640 dp tall";
}

TEST_F(AdsTest, TheDebuggerListsTheUnitsAndTheirStatesAndClosesByItsButton) {
    // A fill object that leaves a format out gives it no fill, so the interstitial unit has a
    // failed load to list, although interstitials do fill when fill is not set at all.
    Behave("ads", {{"fill", {{"rewarded", "always"}}}});
    StartLayer();
    Mediation().ShowMediationDebugger();
    engine::SceneObject* view = Mediation().MediationDebuggerView();
    ASSERT_NE(view, nullptr);
    // A missing row gives an empty text, so the comparison fails and shows the expected line
    // instead of dereferencing null.
    auto row = [&](const std::string& unit) {
        auto* t = engine::ui::FindInView<engine::ui::Text>(*view, "Unit " + unit);
        return t ? t->GetText() : std::string();
    };
    EXPECT_EQ(row(Layer().RewardedUnit()), "REWARDED  " + Layer().RewardedUnit() + "  ready");
    EXPECT_EQ(row(Layer().InterstitialUnit()), "INTER  " + Layer().InterstitialUnit() + "  load failed");
    Tap(*view, "Close");
    Step(3);
    // Asked for anew, because view must not be used once the debugger has closed.
    EXPECT_EQ(Mediation().MediationDebuggerView(), nullptr);
}

TEST_F(AdsTest, ABadAdsSectionIsLoggedOnceAndTheDefaultsHold) {
    // Written straight into sdk.json before the restart, so the new start meets it. fill has the
    // wrong type, duration_s and focus_loss are texts, and the delay is negative.
    Write(dir / "sdk.json", R"({"ads": {"fill": 3, "duration_s": "long", "focus_loss": "yes", "load": {"delay": -1}}})");
    Restart();
    engine::LogCapture log;
    Record();
    StartLayer();
    // StartLayer has cleared the journal, so the three loads counted are these. Repeating them
    // would raise the counts below above 1 if the errors were logged at each use.
    for (int i = 0; i < 3; ++i) Mediation().LoadInterstitial("u" + std::to_string(i));
    Step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "inter loaded"), 3) << "the default fill";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ads.fill"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ads.load.delay"), 1);

    // Here the whole section has the wrong type, an array in place of an object, and the SDK must
    // still start.
    Write(dir / "sdk.json", R"({"ads": [1]})");
    engine::LogCapture wrong;
    Restart();
    Mediation().InitializeSdk();
    Step();
    EXPECT_TRUE(Mediation().IsInitialized());
    EXPECT_EQ(wrong.Count(engine::LogLevel::Error, "sdk.json ads"), 1);
}

}  // namespace
