/*
 * Builds the loading views in a headless engine, steps it frame by frame and compares visibility,
 * text, input blocking and rendered pixels with what is expected. The fixture subscribes to
 * LoadingSceneSignal when it is constructed, so an announcement made while Boot assembles the
 * scene would be recorded too. Boot has to run before a test touches splash, game or cover,
 * because it fills them. The lobby test and the old cover test use no boot scene and build their
 * own service or view instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/BootView.h"
#include "app/FullLoadingView.h"
#include "app/LoadingStateService.h"
#include "app/LoadingTransition.h"
#include "app/RuntimeData.h"
#include "app/signals/HeaderSetSignal.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/SectionSetSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "foundation/assets/FillObject.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/transitions/GameLoadingTransition.h"
#include "foundation/ui/transitions/RegularTransition.h"
#include "support/GameEngineFixture.h"
#include "support/PngImage.h"

using namespace kinloom;
using engine::SceneObject;

namespace {

// Defaulted equality lets a test compare a whole sequence of announcements at once, so an extra,
// lost or reordered one fails.
struct Shown {
    bool loading;
    LoadingType type;
    bool operator==(const Shown&) const = default;
};

// Sets the flag once the awaited show has completed, which gives a test something to poll while
// the task runs detached. The caller's bool is written through a pointer, so it has to outlive the
// coroutine.
engine::Task<> ShowGame(engine::TaskOwner owner, engine::Ref<LoadingTransition> loading, bool* shown) {
    (void)owner;
    engine::Task<> show = loading->AnimateShow(LoadingType::GameTransition);
    co_await show;
    *shown = true;
}

class LoadingTransitionTest : public testsupport::GameEngineFixture {
protected:
    LoadingTransitionTest()
        : announced(engine::MessageBus::Current().Subscribe<LoadingSceneSignal>(
              [this](const LoadingSceneSignal& s) { signals.push_back({s.Loading, s.Type}); })) {}

    // The boot scene's pieces: the boot view with its title view as the splash, and the transitions over it.
    LoadingTransition& Boot() {
        SceneObject& camera = SceneObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        splash = &app::BuildBootView(camera);
        // The splash is handed over here and is switched off by the transition later, so it has to
        // be built first.
        LoadingTransition& loading = LoadingTransition::Build(SceneObject::Create("Boot"), splash.Get());
        game = loading.gameLoadingTransition.Get();
        cover = loading.transparentLoading.Get();
        return loading;
    }

    std::vector<Shown> signals;
    // Declared after signals, so it is destroyed first and its handler cannot append to a vector
    // that is gone.
    engine::Subscription announced;
    engine::Ref<SceneObject> splash;
    engine::Ref<GameLoadingTransition> game;
    engine::Ref<RegularTransition> cover;
};

TEST_F(LoadingTransitionTest, TheGameTransitionIsUpFromTheStartAndTheSplashGoesAfterTwoAndAHalfSeconds) {
    LoadingTransition& loading = Boot();
    ASSERT_TRUE(game && cover);
    EXPECT_TRUE(game->IsActive());
    EXPECT_FALSE(cover->IsActive());
    EXPECT_TRUE(loading.AnyActive());
    EXPECT_TRUE(signals.empty()) << "the first state is not announced";
    const double start = GetTime().TimeSeconds();
    ASSERT_TRUE(StepUntil([&] { return loading.SplashDone; }, 300));
    // 1.5 / 60 is 0.025 s, one and a half frames at 60 a second: the flag is seen between steps,
    // so the measured time may lie anywhere from 2.475 to 2.525 s.
    EXPECT_NEAR(GetTime().TimeSeconds() - start, 2.5, 1.5 / 60);
    EXPECT_FALSE(splash->IsActiveSelf());
    EXPECT_TRUE(game->IsActive()) << "the loading screen stays until a scene is shown";
    EXPECT_TRUE(signals.empty());
}

TEST_F(LoadingTransitionTest, EachTypeReachesItsOwnTransitionAndEveryChangeIsAnnounced) {
    LoadingTransition& loading = Boot();
    Step();
    loading.ImmediateHide(LoadingType::GameTransition);
    loading.ImmediateShow(LoadingType::EventTransition);
    EXPECT_FALSE(game->IsActive());
    EXPECT_FALSE(cover->IsActive());
    EXPECT_FALSE(loading.AnyActive()) << "an event transition shows nothing here";
    loading.ImmediateShow(LoadingType::TransparentLoading);
    EXPECT_TRUE(cover->IsActive());
    EXPECT_TRUE(loading.AnyActive());
    loading.ImmediateHide(LoadingType::TransparentLoading);
    EXPECT_FALSE(loading.AnyActive());
    // No Step lies between the calls and this check, so each immediate call has to publish before
    // it returns. The event transition is announced although it shows nothing.
    EXPECT_EQ(signals, (std::vector<Shown>{{false, LoadingType::GameTransition},
                                           {true, LoadingType::EventTransition},
                                           {true, LoadingType::TransparentLoading},
                                           {false, LoadingType::TransparentLoading}}));

    // An animated show is announced once it has finished.
    signals.clear();
    bool shown = false;
    // Forget lets the task run on by itself, so the flag is the test's sign that it has finished.
    ShowGame(GetEngine().GetLifetime(), &loading, &shown).Forget();
    EXPECT_TRUE(signals.empty());
    ASSERT_TRUE(StepUntil([&] { return shown; }));
    EXPECT_EQ(signals, (std::vector<Shown>{{true, LoadingType::GameTransition}}));
    EXPECT_TRUE(loading.AnyActive());
}

TEST_F(LoadingTransitionTest, TheLoadingAreaAndBarAnswerOnlyToTheGameTransition) {
    LoadingTransition& loading = Boot();
    Step();
    // Sets a baseline of false and 0.2, which differs from the true and 0.5 sent to the other
    // types, so a value that reached the game transition by mistake would change the pair.
    loading.SetLoading(LoadingType::GameTransition, false);
    loading.SetLoadingBar(LoadingType::GameTransition, 0.2f);
    auto state = [&] { return std::pair{game->loadingArea->IsActiveSelf(), game->fillObject->fillAmount}; };
    const auto before = state();
    loading.SetLoadingBar(LoadingType::TransparentLoading, 0.5f);
    loading.SetLoading(LoadingType::TransparentLoading, true);
    loading.SetLoadingBar(LoadingType::EventTransition, 0.5f);
    loading.SetLoading(LoadingType::EventTransition, true);
    EXPECT_EQ(state(), before);
    loading.SetLoading(LoadingType::GameTransition, true);
    loading.SetLoadingBar(LoadingType::GameTransition, 0.5f);
    EXPECT_EQ(state(), (std::pair{true, 0.5f}));
    EXPECT_TRUE(signals.empty());
}

TEST_F(LoadingTransitionTest, TheLobbyIsReadyOnceTownSectionAndHeaderHaveReportedInAnyOrder) {
    auto& bus = engine::MessageBus::Current();
    LoadingStateService state(bus);
    state.Initialize();
    const std::array<std::function<void()>, 3> reports = {
        [&] { bus.Publish(TownInitializedSignal{}); },
        [&] { bus.Publish(SectionSetSignal(SectionWindow::SectionType::Play)); },
        [&] { bus.PublishEmpty<HeaderSetSignal>(); },
    };
    // next_permutation stops after the last sorted order, so the array has to start ascending for
    // the loop to visit 3! = 6 orders.
    std::array<int, 3> order = {0, 1, 2};
    do {
        state.ClearLobbyState();
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_FALSE(state.IsLobbyReady()) << "after " << i << " reports";
            reports[order[i]]();
        }
        EXPECT_TRUE(state.IsLobbyReady());
    } while (std::next_permutation(order.begin(), order.end()));
    state.ClearLobbyState();
    EXPECT_FALSE(state.IsLobbyReady());
    // Three reports but two kinds: the town twice and the header, with the section left out. A
    // plain counter would reach three and call the lobby ready.
    reports[0]();
    reports[0]();
    reports[2]();
    EXPECT_FALSE(state.IsLobbyReady()) << "a report twice is still one";
}

TEST_F(LoadingTransitionTest, TheOldCoverShowsTheTranslatedTitleOrItsDefaultAndBlocksInputWhileShown) {
    FullLoadingView& view = FullLoadingView::Build(SceneObject::Create("Root"));
    auto text = [&] { return view._loadingText1->GetText(); };
    auto& group = *view._canvasGroup;
    view.AnimateShow();
    EXPECT_EQ(text(), "Please wait...") << "no translation table";
    Step(30);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 1);
    EXPECT_TRUE(group.GetBlocksRaycasts() && group.GetInteractable());

    RuntimeData::SetRedesign(true);
    engine::Prefs::Current().SetInt("PrefKey_SelectedLanguage", static_cast<int>(Language::German));
    LocalizerService localizer(nullptr, &engine::MessageBus::Current());
    localizer.Initialize();
    // The same view showed the English default before the localizer existed, so the title is
    // looked up again on a show without a text.
    view.AnimateShow();
    EXPECT_EQ(text(), "Bitte warten...");
    view.AnimateShow(std::string("Restoring purchases"));
    EXPECT_EQ(text(), "Restoring purchases");

    view.AnimateHide();
    Step();
    EXPECT_FALSE(group.GetBlocksRaycasts()) << "input goes through from the start of a hide";
    EXPECT_GT(group.GetAlpha(), 0.5f);
    Step(30);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0);
}

TEST_F(LoadingTransitionTest, PictureOfTheLoadingScreenOverTheBootView) {
    auto& render = GetEngine().Module<engine::RenderSystem>();
    // Size checks and pixel coordinates below rely on this 540 by 960 target, which is set before
    // the scene is built.
    render.SetBackend(engine::MakeOffscreenBackend({540, 960}));
    LoadingTransition& loading = Boot();
    Step();
    loading.SetLoading(LoadingType::GameTransition, true);
    loading.SetLoadingBar(LoadingType::GameTransition, 0.3f);
    loading.SetNoInternet(true);
    Step(3);
    std::string path = (std::filesystem::path(::testing::TempDir()) / "kinloom_loading_screen.png").string();
    ASSERT_TRUE(render.SaveScreenshot(path));
    auto png = testsupport::PngImage::Load(path);
    ASSERT_FALSE(png.Empty());
    EXPECT_EQ(png.Width(), 540);
    EXPECT_GT(png.ColourCount(3), 20u) << "the bar, the icons and the notice, not a flat fill";
    // The warm halves cover the whole boot view, down to its bottom corners.
    for (auto [x, y] : {std::pair{20, 940}, {520, 940}, {270, 860}}) {
        // Red is taken from bit 16 up and green from the byte below: 0xC86432 gives r = 200 and g
        // = 100, and 200 > 140 passes. Points at y = 940 of 960 lie close to the bottom edge.
        uint32_t p = png.Pixel(x, y);
        int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF);
        EXPECT_GT(r, g + 40) << x << "," << y;
    }
}

}  // namespace
