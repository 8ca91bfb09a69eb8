#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "../app/TestScenes.h"
#include "analytics/AnalyticService.h"
#include "app/CurrencyService.h"
#include "app/ProductService.h"
#include "app/ProgressService.h"
#include "app/signals/BannerShowChangedSignal.h"
#include "app/signals/LoadGameplaySignal.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/SceneChangedSignal.h"
#include "engine/MessageBus.h"
#include "game/manager/RootFixture.h"
#include "lobby/MenuButton.h"
#include "platform/BannerAdService.h"
#include "platform/SafeAreaService.h"
#include "sdk/ads/AdLayer.h"
#include "sdk/ads/AdMediation.h"
#include "sdk/core/SdkSettings.h"
#include "support/GameEngineFixture.h"

namespace {

using namespace kinloom;
using Section = SectionWindow::SectionType;
using Scene = SceneLoader::SceneType;

// The run's global scope with the ad stand-in; its banner fills unless a test says otherwise.
class BannerAdServiceTest : public testsupport::GameEngineFixture {
protected:
    void Boot(engine::Json load = engine::Json::object()) {
        sdk::SdkSettings::Current().SetSection("ads", {{"fill", "always"}, {"duration_s", 0}, {"load", std::move(load)}});
        global = apptest::LoadTestBootAlone(GetEngine().GetRegistry());
        sdk::ads::AdMediation::Current().InitializeSdk();
        // Level 2 is the lowest level at which these tests see a banner; at level 1 the service
        // hides it.
        Progress().SetLevelNumber(2, false);
    }
    // The boot's own loading screen for the lobby that a test without scenes never takes down.
    static void EndBootLoading() { engine::MessageBus::Current().Publish(LoadingSceneSignal(false, LoadingType::GameTransition)); }
    // A failed ASSERT returns from this helper only; the calling test goes on after it.
    void WaitForBanner() { ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsBannerReady(); })); }

    BannerAdService& Banner() { return global->Resolve<BannerAdService>(); }
    ProgressService& Progress() { return global->Resolve<ProgressService>(); }
    ProductService& Product() { return global->Resolve<ProductService>(); }
    // A service of its own, deaf to the bus, for a test that sets its state case by case.
    std::unique_ptr<BannerAdService> Fresh() {
        return std::make_unique<BannerAdService>(engine::MessageBus::Current(), &Product(), &Progress());
    }
    // A fresh service with its banner shown in the lobby's Play section.
    std::unique_ptr<BannerAdService> ShownInLobby() {
        auto service = Fresh();
        service->OnToggleSection(Section::Play);
        service->OnSceneChanged(Scene::Lobby);
        EXPECT_TRUE(service->IsShow());
        return service;
    }
    // The mediation's count of show requests, whichever service made them, so tests compare
    // differences and not totals.
    static int LayerShows() { return sdk::ads::AdMediation::Current().BannerShowRequests(); }

    engine::di::LifetimeScope* global = nullptr;
};

// Each row gives one state and the expected answer. An open shop wins over both the section and
// the level: Town with the shop open gives "Shop", and so does a default level. In the lobby a
// missing section means no banner, while in a level the mode alone picks the placement.
TEST_F(BannerAdServiceTest, DecisionTable) {
    Boot();
    WaitForBanner();
    struct Case {
        const char* name;
        Scene scene;
        Section section;
        bool shopOpen;
        GameplayMode mode;
        // Empty leaves the decision to scene and section; true or false overrides them, as the
        // last two rows show.
        std::optional<bool> debug;
        bool shown;
        // Compared only when a banner is expected. The Challenge row is shown with an empty
        // placement, so an empty placement does not mean a hidden banner.
        const char* placement;
    };
    const GameplayMode D = GameplayMode::Default;
    for (const Case& c : {
             Case{"lobby Skins", Scene::Lobby, Section::Skins, false, D, {}, true, "Skins"},
             Case{"lobby Story", Scene::Lobby, Section::Story, false, D, {}, true, "Story"},
             Case{"lobby Play", Scene::Lobby, Section::Play, false, D, {}, true, "Home"},
             Case{"lobby Calendar", Scene::Lobby, Section::Calendar, false, D, {}, true, "DailyChallenge"},
             Case{"lobby Town", Scene::Lobby, Section::Town, false, D, {}, true, "Town"},
             Case{"lobby without a section", Scene::Lobby, Section::None, false, D, {}, false, ""},
             Case{"lobby shop open over Town", Scene::Lobby, Section::Town, true, D, {}, true, "Shop"},
             Case{"level Default", Scene::Game, Section::Play, false, D, {}, true, "game"},
             Case{"level StoryClassic", Scene::Game, Section::Play, false, GameplayMode::StoryClassic, {}, true, "story"},
             Case{"level StoryGraph", Scene::Game, Section::Play, false, GameplayMode::StoryGraph, {}, true, "story_graph"},
             Case{"level DailyChallenge", Scene::Game, Section::Play, false, GameplayMode::DailyChallenge, {}, true, "daily_challenge"},
             Case{"level Challenge", Scene::Game, Section::Play, false, GameplayMode::Challenge, {}, true, ""},
             Case{"level with the shop open", Scene::Game, Section::Play, true, D, {}, true, "Shop"},
             Case{"no scene", Scene::None, Section::Play, false, D, {}, false, ""},
             Case{"debug true with no scene", Scene::None, Section::None, false, D, true, true, "debug"},
             Case{"debug false in the lobby", Scene::Lobby, Section::Play, false, D, false, false, ""},
         }) {
        auto service = Fresh();
        service->OnToggleSection(c.section);
        service->OnLoadGameplay(c.mode);
        service->OnShopOpenChanged(c.shopOpen);
        // The handler is called only for rows with an override, so the other rows run with the
        // service's own starting value.
        if (c.debug) service->OnDebugSetBannerState(c.debug);
        // The scene comes last, so that section, mode and shop are already in place when the
        // service evaluates it.
        service->OnSceneChanged(c.scene);
        EXPECT_EQ(service->IsShow(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(service->CurrentPlacement(), c.placement) << c.name;
            EXPECT_TRUE(SafeAreaService::Banner()) << c.name;
        }
        // The next row uses a new service but the same ad layer and safe area, so this banner must
        // not stay up.
        service->Hide();
    }
}

// Through the bus, as the lobby and the loader report it: the signal, the shop toggle that keeps the
// section, the loading curtain that keeps the room, and permanent no-ads that releases it.
TEST_F(BannerAdServiceTest, FollowsTheRunsSignals) {
    Boot();
    WaitForBanner();
    auto& bus = engine::MessageBus::Current();
    // Collects each published change in order; the last check compares the whole sequence, so a
    // repeated or extra signal fails as well.
    std::vector<bool> changes;
    auto sub = bus.Subscribe<BannerShowChangedSignal>([&](const BannerShowChangedSignal& s) { changes.push_back(s.Active); });

    // A game transition in progress keeps the banner hidden, so the boot's own one has to end
    // before the lobby is reported.
    EndBootLoading();
    bus.Publish(SceneChangedSignal(Scene::Lobby));
    bus.PublishAsync(MenuButton::ToggleSection(Section::Play));
    ASSERT_TRUE(Banner().IsShow());
    EXPECT_EQ(Banner().CurrentPlacement(), "Home");
    EXPECT_TRUE(SafeAreaService::Banner());
    EXPECT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsBannerShown(); }));

    bus.PublishAsync(MenuButton::ToggleSection(Section::Shop));
    EXPECT_EQ(Banner().ActiveSection(), Section::Play) << "the shop tab keeps the section under it";

    bus.Publish(LoadingSceneSignal(true, LoadingType::TransparentLoading));
    EXPECT_TRUE(Banner().IsShow()) << "only a game transition counts as loading";
    bus.Publish(LoadingSceneSignal(true, LoadingType::GameTransition));
    EXPECT_FALSE(Banner().IsShow());
    EXPECT_TRUE(SafeAreaService::Banner()) << "the room stays under the curtain";
    // Mode and scene change while the curtain is still down. The service takes them in without
    // showing, and lifting the curtain then shows the banner with the new placement "story".
    bus.Publish(LoadGameplaySignal(GameplayMode::StoryClassic));
    bus.Publish(SceneChangedSignal(Scene::Game));
    EXPECT_FALSE(Banner().IsShow());
    bus.Publish(LoadingSceneSignal(false, LoadingType::GameTransition));
    ASSERT_TRUE(Banner().IsShow());
    EXPECT_EQ(Banner().CurrentPlacement(), "story");

    global->Resolve<CurrencyService>().AddTemporaryNoAdsDays(1);
    // Evaluated by hand, so the check holds whether or not adding the days makes the service
    // evaluate by itself.
    Banner().TrySetBannerAd();
    EXPECT_TRUE(Banner().IsShow()) << "temporary no-ads leaves banners";

    Product().SetNoAds(true, false);
    EXPECT_FALSE(Banner().IsShow()) << "bought no-ads hides it at once";
    EXPECT_FALSE(SafeAreaService::Banner());
    // The service's own state changes at once, but the mediation is given steps to take the banner
    // off the screen.
    EXPECT_TRUE(StepUntil([] { return !sdk::ads::AdMediation::Current().IsBannerShown(); }));
    // Lobby shown, curtain down, level shown, no-ads bought. The transparent loading and the
    // temporary no-ads changed nothing and so add no entry.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST_F(BannerAdServiceTest, BelowLevelTwoHidesAndReleasesTheRoom) {
    Boot();
    WaitForBanner();
    auto service = ShownInLobby();
    Progress().SetLevelNumber(1, false);
    // This service does not hear the bus, so the section change is what makes it look at level 1.
    service->OnToggleSection(Section::Skins);
    EXPECT_FALSE(service->IsShow());
    EXPECT_FALSE(SafeAreaService::Banner());
}

// The layer is asked once per placement; a banner re-evaluated while shown keeps its placement.
TEST_F(BannerAdServiceTest, AsksTheLayerOncePerPlacement) {
    Boot();
    WaitForBanner();
    auto service = Fresh();
    service->OnToggleSection(Section::Play);
    // The global service may already have asked the layer, so the expected counts are relative to
    // this one.
    const int before = LayerShows();
    service->Show("Home");
    service->Show("Home");
    EXPECT_EQ(LayerShows(), before + 1);
    // A different placement is a new request even though the banner is up: two calls for "Home"
    // add one, and this one makes it two.
    service->Show("Skins");
    EXPECT_EQ(LayerShows(), before + 2);

    // Play in the lobby would normally give "Home", but the evaluation finds a banner already
    // shown and leaves "Skins" in place.
    service->OnSceneChanged(Scene::Lobby);
    EXPECT_EQ(service->CurrentPlacement(), "Skins") << "a placement change alone does not show again";
    EXPECT_EQ(LayerShows(), before + 2);
}

// A debug override and a covering view hide a shown banner; uncovering evaluates again.
TEST_F(BannerAdServiceTest, DebugOverrideAndVisibility) {
    Boot();
    WaitForBanner();
    auto service = ShownInLobby();
    service->OnDebugSetBannerState(false);
    EXPECT_FALSE(service->IsShow());
    EXPECT_FALSE(SafeAreaService::Banner());
    // Clearing the override evaluates at once from the remembered scene and section, which is why
    // "Home" returns without another scene change.
    service->OnDebugSetBannerState(std::nullopt);
    EXPECT_TRUE(service->IsShow());
    EXPECT_EQ(service->CurrentPlacement(), "Home");

    // True means that a view covers the banner, false that it is uncovered.
    service->OnVisibilityChanged(true);
    EXPECT_FALSE(service->IsShow());
    service->OnVisibilityChanged(false);
    EXPECT_TRUE(service->IsShow());
}

// With no banner loaded nothing shows and nothing is left pending: the next change tries again.
TEST_F(BannerAdServiceTest, NotReadyStaysHiddenUntilTheNextChange) {
    // The scripted failure makes the boot's banner load fail; the banner created further down is
    // then able to load.
    Boot({{"script", {"fail"}}});
    Step(30);
    // Without this the test could pass for the wrong reason, with a banner ready and hidden by
    // some other rule.
    ASSERT_FALSE(sdk::ads::AdLayer::Current().IsBannerReady());
    auto service = Fresh();
    service->OnToggleSection(Section::Play);
    service->OnSceneChanged(Scene::Lobby);
    EXPECT_FALSE(service->IsShow());
    EXPECT_FALSE(SafeAreaService::Banner()) << "no room kept for a banner the layer has none of";

    sdk::ads::AdMediation::Current().CreateBanner(sdk::ads::AdLayer::Current().BannerUnit());
    WaitForBanner();
    // A few more steps give a late reaction the chance to show itself before the service is
    // expected to be still hidden.
    Step(5);
    EXPECT_FALSE(service->IsShow()) << "a banner that loads later waits for a change";
    service->OnToggleSection(Section::Skins);
    EXPECT_TRUE(service->IsShow());
    EXPECT_EQ(service->CurrentPlacement(), "Skins");
}

// The banner's revenue reaches analytics once per banner put on screen.
TEST_F(BannerAdServiceTest, RevenueReachesAnalytics) {
    Boot();
    WaitForBanner();
    RecordingClient recorder;
    // The client joins before the banner is shown, so the revenue event cannot be missed.
    global->Resolve<AnalyticService>().AddClient(&recorder);
    auto& bus = engine::MessageBus::Current();
    EndBootLoading();
    bus.Publish(SceneChangedSignal(Scene::Lobby));
    bus.PublishAsync(MenuButton::ToggleSection(Section::Play));
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdMediation::Current().IsBannerShown(); }));
    // Exactly one, so that a revenue reported twice for the same banner fails too.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(), [](const AnalyticEvent& e) { return e.name == "TrackAdRevenue"; }), 1);
}

}  // namespace
