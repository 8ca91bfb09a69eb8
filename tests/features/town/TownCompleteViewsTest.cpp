/*
 * Drives the town completion views, the firework spawner and the recommend-play popup through
 * their real timelines and checks what each shows at chosen moments. The fixture builds a canvas
 * with a loaded town on it. Each test then builds or looks up its subject, starts an animation and
 * steps frames between checks, so the waits within a test add up and moving one shifts every later
 * check. Taps are button presses made in code, and results come back through callbacks, component
 * state, recorded sounds and haptic pulses, and screenshots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/HapticService.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "features/town/RecommendPlayPopup.h"
#include "features/town/Town.h"
#include "features/town/TownAsset.h"
#include "features/town/TownCompleteView.h"
#include "features/town/TownCompleteViewNew.h"
#include "features/town/TownFireworkSpawner.h"
#include "foundation/ui/OneShotAudioPlayer.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"
#include "game/GameFixture.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Vec2;
using engine::Vec3;

namespace {

// The completion views, the fireworks and the recommend-play popup on a 720x1280 overlay canvas, drawn off
// screen, over town1 as the town screens show it.
class TownCompleteViewsTest : public GameTest {
protected:
    // Build has to run before the Town lookup, because it is what fills the empty root object. The
    // town is initialized and given two frames before a test body starts.
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        canvasObject = &engine::SceneObject::CreateUI("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        // The backdrop fills the canvas but takes no raycasts, so it cannot catch input meant for
        // the views. It is created first, ahead of the town and whatever a test adds.
        engine::ui::ViewBuilder(*canvasObject).Panel("Backdrop", engine::Color::FromBytes(0xDA, 0xEE, 0xD6)).Stretch().RaycastTarget(false);
        std::vector<std::string> reasons;
        std::optional<TownAsset> asset = TownAsset::Load("Town_01", reasons);
        // A failed load leaves SetUp here, before the empty optional is dereferenced. GoogleTest
        // then skips the test body, so no test runs with a null town.
        ASSERT_TRUE(asset) << (reasons.empty() ? "" : reasons.front());
        auto& root = engine::SceneObject::CreateUI("Town_01", canvasObject);
        asset->Build(root);
        town = root.GetComponent<Town>();
        town->Initialize();
        Step(2);
    }

    // Converts seconds to whole frames at 60 per second. Adding 0.5 rounds to the nearest frame,
    // so 0.45 s is 27 frames and a product just under a whole number does not lose one.
    void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    // The two extra frames also move any running animation on by 1/30 s, which counts towards the
    // waits after a shot.
    void Shot(const std::string& name) {
        Step(2);
        testsupport::ExpectShot(GetEngine(), shots, name);
    }
    // Counts over the whole play record, not since the last call, so a test that compares exact
    // numbers must know what was played before or clear the record.
    static int Plays(const char* clip) {
        int n = 0;
        for (const auto& record : engine::Audio::Current().Played()) n += record.id == clip;
        return n;
    }
    static Vec3 ScaleOf(const engine::RectTransform* r) { return r->GetLocalScale(); }

    // Both pointers refer to objects living in the engine's world and are not owned here; SetUp
    // fills them for each test.
    engine::SceneObject* canvasObject = nullptr;
    Town* town = nullptr;
    testsupport::TempDir shots;
};

TEST_F(TownCompleteViewsTest, TheOldBoxShowsOnItsTimelineTakesOneTapAndOpensWithABurst) {
    TownCompleteView& view = TownCompleteView::Build(*canvasObject);
    Step();
    int requests = 0;
    // The view must hand back the same town that AnimateShow received; the counter shows how many
    // taps got through.
    view.RequestOpenCallback.Add(view, [&](Town* t) {
        EXPECT_EQ(t, town);
        ++requests;
    });
    view.AnimateShow(town, 250);
    EXPECT_EQ(view._hardCurrencyRewardText->GetText(), "250");
    // Times since AnimateShow add up from here: 0.45, 0.6, 0.95, 1.2 and 1.65 s, the last falling
    // just inside the pause before the bar.
    Seconds(0.45);
    EXPECT_NEAR(ScaleOf(view._ribbonRectTransform.Get()).x, 1.2f, 0.01f);
    EXPECT_NEAR(ScaleOf(view._ribbonRectTransform.Get()).y, 1.3f, 0.01f);
    Seconds(0.15);
    EXPECT_NEAR(ScaleOf(view._ribbonRectTransform.Get()).y, 1.3f, 0.01f) << "held 0.15 s";
    EXPECT_NEAR(ScaleOf(view._badgeRectTransform.Get()).x, 0, 0.05f) << "the badge starts with the ribbon's way back";
    Seconds(0.35);
    EXPECT_NEAR(ScaleOf(view._ribbonRectTransform.Get()).y, 1, 0.01f);
    EXPECT_GT(ScaleOf(view._badgeRectTransform.Get()).x, 1) << "out-back 2.5 overshoots";
    Seconds(0.25);
    EXPECT_NEAR(ScaleOf(view._badgeRectTransform.Get()).x, 1, 0.01f);
    EXPECT_NEAR(view._badgeRectTransform->GetAnchoredPosition().y, 470, 0.5f);
    Seconds(0.45);
    EXPECT_FALSE(view._rewardBoxAnimator->IsEnabled()) << "0.5 s pause before the bar";
    EXPECT_NEAR(ScaleOf(view._rewardBarRectTransform.Get()).y, 0, 0.01f);
    // This early press must leave no trace: the later count of exactly one request also proves
    // that it was not queued.
    view._button->Press();
    EXPECT_EQ(requests, 0) << "no taps before the bar is in";
    // Brings the total to 1.7 s, or 102 frames, so the pause is pinned to end between 1.65 and 1.7
    // s.
    Seconds(0.05);
    EXPECT_TRUE(view._rewardBoxAnimator->IsEnabled());
    Seconds(0.6);
    EXPECT_NEAR(ScaleOf(view._rewardBarRectTransform.Get()).y, 1, 0.01f);
    EXPECT_TRUE(view._canvasGroup->GetBlocksRaycasts());
    Seconds(0.5);
    EXPECT_NEAR(view._rewardBoxInstruction->GetColor().a, 0.5f, 0.05f) << "the hint fades in over 1 s";
    Seconds(0.5);
    EXPECT_NEAR(view._rewardBoxInstruction->GetColor().a, 1, 0.01f);
    Shot("town_complete_closed.png");

    // Two presses with no frame between them: the state must change within the first press, not on
    // the next update, for the second to be ignored.
    view._button->Press();
    view._button->Press();
    EXPECT_EQ(requests, 1) << "a second tap after the claim started is ignored";
    EXPECT_EQ(view.CurrentState(), TownCompleteView::State::Opened);

    // A tap only raises the request. The opening animation is a separate call, made here by the
    // test in the role of the view's owner.
    view.AnimateOpenRewardBox();
    Step();
    EXPECT_TRUE(view._rewardBoxAnimator->GetBool(TownCompleteView::AnimParamIsOpen));
    // One frame plus 0.85 s is 52 frames, still short of the 54 that 0.9 s takes; the next 0.1 s
    // passes it.
    Seconds(0.85);
    EXPECT_EQ(view._explodeParticle->ParticleCount(), 0) << "the burst waits 0.9 s";
    EXPECT_NEAR(ScaleOf(view._rewardGroupRectTranform.Get()).x, 0, 0.01f);
    Seconds(0.1);
    EXPECT_GT(view._explodeParticle->ParticleCount(), 0);
    Seconds(0.6);
    EXPECT_NEAR(ScaleOf(view._rewardGroupRectTranform.Get()).x, 1, 0.01f);
    Shot("town_complete_opened.png");

    view.AnimateHide();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(view._canvasGroup->GetAlpha(), 0);
    // The view is shown again after having been opened and hidden, so state left over from the
    // first round would be seen here.
    view.AnimateShow(town, 10);
    EXPECT_EQ(view.CurrentState(), TownCompleteView::State::Unopened) << "a new show resets it";
}

TEST_F(TownCompleteViewsTest, TheNewerBoxShowsAsManyRewardsAsItHasViewsOpensAndHandsTheTownOn) {
    auto& audio = engine::SceneObject::Create("Audio").AddComponent<AudioManager>();
    HapticService haptics;
    // Must be on for the haptic pulse expected after the open tap.
    haptics.IsHapticEnabled = true;
    engine::di::LifetimeScope scope("Test");
    scope.RegisterInstance(audio);
    scope.RegisterInstance(haptics);
    TownCompleteViewNew& view = TownCompleteViewNew::Build(*canvasObject);
    // The services are registered first, then injected by hand, before any call that shows rewards
    // or animates.
    view.Inject(scope);
    auto shown = [&view] {
        int n = 0;
        for (auto& r : view.rewards) n += r->GetSceneObject().IsActiveSelf();
        return n;
    };
    struct Case {
        int items, shown;
    };
    // The counts fall from case to case on the same view, so a reward view left active by an
    // earlier case would be counted. Five items fill the three views and the rest are dropped;
    // none hides all three.
    for (Case c : {Case{5, 3}, Case{2, 2}, Case{0, 0}}) {
        std::vector<SimpleGameItem> items;
        for (int i = 0; i < c.items; ++i) items.emplace_back(GameItemType::Coin, 100 * (i + 1));
        view.SetActive(true);
        view.SetRewards(items);
        EXPECT_EQ(shown(), c.shown) << c.items << " items";
        Step(5);  // the icons' loads end
    }
    // The second reward has no icon in any atlas: its count shows alone.
    view.SetActive(true);
    // The show is checked at about 0.5, 1 and 1.3 s: box in place, background dimmed, rays out.
    // The open button appears only one frame after that.
    view.AnimateStart({SimpleGameItem(GameItemType::Coin, 250), SimpleGameItem(GameItemType::Event, 3, std::nullopt, "no_such_icon")}, town);
    Step();
    EXPECT_NEAR(ScaleOf(view.boxParent.Get()).x, view.startScale, 0.05f);
    Seconds(0.5);
    EXPECT_NEAR(ScaleOf(view.boxParent.Get()).x, 1, 0.01f);
    EXPECT_NEAR(view.boxParent->GetAnchoredPosition().y, 0, 0.5f) << "at the centre";
    Seconds(0.5);
    EXPECT_NEAR(view.grayImg->GetColor().a, 0.6f, 0.01f);
    EXPECT_FALSE(view.actionBtn->GetSceneObject().IsActiveSelf());
    Seconds(0.3);
    EXPECT_NEAR(ScaleOf(view.rays.Get()).x, 1, 0.01f);
    Step();
    ASSERT_TRUE(view.actionBtn->GetSceneObject().IsActiveSelf()) << "then the open button";
    EXPECT_FALSE(view.claimBtn->GetSceneObject().IsActiveSelf());
    Shot("town_complete_new_closed.png");

    // Empties the record so that the comparison below sees only pulses from the open tap: exactly
    // one, and a light one.
    engine::Haptics::Current().ClearPulses();
    view.actionBtn->Press();
    EXPECT_FALSE(view.actionBtn->GetSceneObject().IsActiveSelf());
    Seconds(0.5);
    EXPECT_NEAR(ScaleOf(view.glow.Get()).x, 5, 0.05f);
    // The box is swapped for the rewards in the frame after the glow has reached its full scale.
    Step();
    EXPECT_TRUE(view.rewardsParent->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view.boxParent->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(engine::Haptics::Current().Pulses(), std::vector<engine::HapticKind>{engine::HapticKind::Light});
    Seconds(0.3);
    EXPECT_NEAR(ScaleOf(view.rewardsParent.Get()).x, 1, 0.01f);
    Step();
    EXPECT_TRUE(view.claimBtn->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(view.rewards[0]->gameItemIcon->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(view.rewards[1]->gameItemIcon->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(view.rewards[1]->amount->GetText(), "3");
    Shot("town_complete_new_opened.png");

    std::vector<Town*> claimed;
    view.ClaimCallback.Add(view, [&](Town* t) { claimed.push_back(t); });
    view.claimBtn->Press();
    EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
    // Comparing the whole list checks both that the claim fired once and that it carried the right
    // town.
    EXPECT_EQ(claimed, std::vector<Town*>{town});
}

TEST_F(TownCompleteViewsTest, TheNewerBoxPlaysTheCollectCue) {
    auto& audio = engine::SceneObject::Create("Audio").AddComponent<AudioManager>();
    HapticService haptics;
    engine::di::LifetimeScope scope("Test");
    scope.RegisterInstance(audio);
    scope.RegisterInstance(haptics);
    TownCompleteViewNew& view = TownCompleteViewNew::Build(*canvasObject);
    view.Inject(scope);
    view.SetActive(true);
    view.AnimateStart({SimpleGameItem(GameItemType::Coin, 10)}, town);
    // The previous test finds the open button active after 80 frames, about 1.33 s; 1.4 s is 84
    // frames, so the show is over before the action.
    Seconds(1.4);
    // Sounds from the show are dropped, so the final check can only be met by one played from the
    // action onwards. The log capture also has to exist before the action to see its messages.
    engine::Audio::Current().ClearPlayed();
    engine::LogCapture log;
    view.OnAction();
    Seconds(0.6);
    EXPECT_FALSE(log.Contains("No AudioData for TownCollect"));
    EXPECT_TRUE(StepUntil([] { return !engine::Audio::Current().Played().empty(); }, 30));
}

TEST_F(TownCompleteViewsTest, FireworksPlayAtMostThreeSoundsPerScheduleOnRealTimeAndStopCancelsTheNextLaunch) {
    auto* spawner = town->FireworkSpawner->GetSceneObject().GetComponent<TownFireworkSpawner>();
    ASSERT_NE(spawner, nullptr) << "every town has its spawner at its firework spot";
    // A fixed seed gives the spawner the same random draws on every run, which the exact counts
    // and the screenshot rely on.
    engine::Random random(7);
    spawner->SetRandom(random);
    auto fireworks = [this] {
        int n = 0;
        for (auto* p : GetWorld().FindObjectsOfType<engine::Particles>()) n += p->GetSceneObject().GetName() == "TownFirework";
        return n;
    };
    // At a quarter speed a scaled 3 s life would last 12 s, so the checks below would fail if the
    // fireworks followed game time.
    GetEngine().GetTime().SetTimeScale(0.25f);  // a slowed game does not slow the fireworks
    // The sparks are world renderers: the town is drawn through a camera, as the town screens draw it.
    auto& cameraObject = engine::SceneObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(6.4f);
    auto* canvas = canvasObject->GetComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::Camera);
    canvas->SetWorldCamera(&camera);
    canvas->SetSortingOrder(-100);
    Step(2);
    spawner->StartSchedule(false);
    Step();
    EXPECT_EQ(fireworks(), 1) << "one launch at once";
    Seconds(12);
    EXPECT_EQ(Plays("whoosh") + Plays("pop"), 0) << "started without sound";
    EXPECT_GE(fireworks(), 1);
    spawner->StopSchedule();
    // Slightly longer than one firework's life, so even one launched just before the stop is gone.
    Seconds(3.1);
    EXPECT_EQ(fireworks(), 0) << "each goes after 3 s and no launch is pending";

    // The silent schedule left both counts at zero, so the numbers from here on belong to this
    // schedule alone.
    spawner->StartSchedule(true);
    Step();
    EXPECT_EQ(Plays("whoosh"), 1);
    EXPECT_EQ(Plays("pop"), 0);
    // With the step before it this makes 55 frames; the next two reach 57, which is exactly 0.95
    // s.
    Seconds(0.9);
    EXPECT_EQ(Plays("pop"), 0);
    Step(2);
    EXPECT_EQ(Plays("pop"), 1) << "the explode 0.95 s after the shoot";
    Seconds(0.3);
    int sparks = 0;
    for (auto* p : GetWorld().FindObjectsOfType<engine::Particles>()) sparks += p->ParticleCount();
    EXPECT_GT(sparks, 0) << "the fireworks burst";
    Shot("fireworks_town1.png");
    // Runs to about 17.5 s after the start, time enough for more launches, yet each sound must
    // stop at three.
    Seconds(16.2);
    EXPECT_EQ(Plays("whoosh"), 3);
    EXPECT_EQ(Plays("pop"), 3);
    spawner->StopSchedule();
    Seconds(4);
    EXPECT_EQ(fireworks(), 0);
    GetEngine().GetTime().SetTimeScale(1);
}

TEST_F(TownCompleteViewsTest, TheRecommendPopupNamesTheNextLevelAndOnlyCloseHidesIt) {
    RecommendPlayPopup& popup = RecommendPlayPopup::Build(*canvasObject);
    Step();
    int plays = 0, closes = 0;
    popup.PlayCallback.Add(popup, [&] { ++plays; });
    // The alpha check sits inside the callback because the order matters: the popup has to be
    // fully hidden at the moment it reports the close.
    popup.CloseCallback.Add(popup, [&] {
        EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 0) << "hidden before it reports";
        ++closes;
    });
    popup.AnimateShow(12);
    EXPECT_EQ(popup._playButtonText->GetText(), "Lv. 12");
    Step();
    // One frame in, the popup must still be near its start; the wide tolerance allows for that
    // frame's movement towards 167.
    EXPECT_NEAR(popup._popupRectTransform->GetAnchoredPosition().y, 0, 30);
    Seconds(0.7);
    EXPECT_NEAR(popup._popupRectTransform->GetAnchoredPosition().y, 167, 0.5f);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1);
    Shot("recommend_play_popup.png");

    popup._playButton->Press();
    // The same wait is enough for a close to finish below, so a popup that wrongly hid on play
    // would be caught.
    Seconds(0.5);
    EXPECT_EQ(plays, 1);
    EXPECT_FLOAT_EQ(popup._canvasGroup->GetAlpha(), 1) << "play leaves it to its owner";
    popup._closeButton->Press();
    // Close reports only after its hide animation, not on the press itself.
    EXPECT_EQ(closes, 0);
    Seconds(0.5);
    EXPECT_EQ(closes, 1);

    // A translation with a broken placeholder is shown as it stands.
    popup._playButtonL10N._defValue = "Lv {0";
    // The text lacks its closing brace, so the level cannot be filled in: the 3 does not appear,
    // and showing the popup must still work.
    popup.AnimateShow(3);
    EXPECT_EQ(popup._playButtonText->GetText(), "Lv {0");
}

}  // namespace
