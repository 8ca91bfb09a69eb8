#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "app/AppRegistration.h"
#include "app/FullLoadingView.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "foundation/ui/AnimEventReceiver.h"
#include "game/BootManager.h"
#include "game/OldBootScene.h"
#include "game/manager/RootFixture.h"
#include "game/progress/LevelAsset.h"
#include "platform/NotifManager.h"

using namespace kinloom;

namespace {

// What the screen showed when a stand-in first scene was built.
struct Arrival {
    std::string scene;
    // Stays at -1 when the scene came with no game manager or no loading view, so a check for 0
    // also proves that the view was there.
    float loadingAlpha = -1;
    bool curtainShown = false;
};

class BootTest : public RootTest {
protected:
    // The first scenes the boot may open, as stand-ins that note what covered the screen when they came.
    void RegisterStandIns() {
        // The builder keeps the pointer to the literal, which outlives the loop, and writes into
        // this fixture when the scene is built, not when it is registered.
        for (const char* name : {"GameplayScene", "MainMenuScene"})
            GetEngine().GetRegistry().AddScene(name, [this, name](engine::Scene&) {
                engine::SceneObject::Create(std::string("StandIn") + name);
                GameManager* gm = GameManager::Current();
                arrival.scene = name;
                if (gm && gm->LoadingView())
                    arrival.loadingAlpha = gm->LoadingView()->GetSceneObject().GetComponent<engine::CanvasGroup>()->GetAlpha();
                arrival.curtainShown = gm && gm->IsScreenTransitionActive();
            });
    }
    BootManager& Boot() {
        RegisterStandIns();
        GetEngine().GetScenes().LoadScene(OldBootScene::kSceneName);
        auto* boot = GetWorld().FindFirstObjectOfType<BootManager>();
        if (!boot) throw std::runtime_error("no boot manager");
        return *boot;
    }
    bool Arrived(int maxFrames = 900) {
        return StepUntil([&] { return !arrival.scene.empty(); }, maxFrames);
    }
    Arrival arrival;
};

TEST_F(BootTest, ANewPlayerGetsLevelOnesSceneThroughItsAssetAndALaterOneTheMenu) {
    struct Case {
        int level;
        const char* scene;
    };
    for (const Case& c : {Case{1, "GameplayScene"}, Case{2, "MainMenuScene"}}) {
        Restart();
        arrival = {};
        // Level 1 runs first and writes no key, so it takes the path of a player with nothing
        // stored.
        if (c.level != 1) engine::Prefs::Current().SetInt("PrefKey_LevelLinear", c.level);
        Boot();
        ASSERT_TRUE(Arrived()) << c.level;
        EXPECT_EQ(arrival.scene, c.scene);
    }
    // Level 1's asset is the one of its record: its own scene and time limit.
    auto asset = engine::Assets::Current().Load<LevelAsset>("level_1");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->sceneName, "GameplayScene");
    EXPECT_EQ(asset->levelDuration, 55);
    EXPECT_TRUE(asset->prefab.IsValid());
}

TEST_F(BootTest, TheNewSceneWaitsAtPointNineUntilTheLoadingViewFadedAndTheCurtainCovers) {
    BootManager& boot = Boot();
    // Validity is asked first: until the flow has begun loading there is no operation whose
    // progress could be read.
    ASSERT_TRUE(StepUntil([&] { return boot.SceneOperation().IsValid() && boot.SceneOperation().Progress() >= 0.9f; }, 900));
    EXPECT_FLOAT_EQ(boot.SceneOperation().Progress(), 0.9f);
    EXPECT_TRUE(arrival.scene.empty());
    ASSERT_TRUE(Arrived());
    EXPECT_EQ(arrival.loadingAlpha, 0.f);
    EXPECT_TRUE(arrival.curtainShown);
}

TEST_F(BootTest, EachBootCountsOnceAndNotificationsStartFromTheirThreshold) {
    for (int boot = 1; boot <= 3; ++boot) {
        if (boot > 1) {
            // The count goes from run to run through the prefs, so they are written before the
            // restart.
            engine::Prefs::Current().Save();
            Restart();
            arrival = {};
        }
        Boot();
        ASSERT_TRUE(Arrived()) << boot;
        GameManager* gm = GameManager::Current();
        EXPECT_EQ(engine::Prefs::Current().GetInt("PrefKey_BootCount", 0), boot);
        // The expectation follows the manager's own threshold: were it 2, boot 1 would give false
        // and boots 2 and 3 true.
        EXPECT_EQ(gm->NotifManager()->IsInitialized(), boot >= gm->NotifManager()->_bootStartCount) << boot;
    }
}

TEST_F(BootTest, AnySplashEventNameEndsTheSplashWait) {
    for (const char* name : {"SplashDone", "anything", ""}) {
        Restart();
        BootManager& boot = Boot();
        Step(2);
        // Still waiting after two frames, so the change below comes from the event and not from
        // time passing.
        EXPECT_FALSE(boot.IsAnimDone());
        boot._splashAnimReceiver->ReceiveAnimEvent(name);
        EXPECT_TRUE(boot.IsAnimDone()) << name;
    }
    // The splash's own clip sends its event within its length.
    Restart();
    BootManager& boot = Boot();
    // The clip's length in frames at 60 a second, plus five to spare: a splash of 2 seconds would
    // get 125.
    EXPECT_TRUE(StepUntil([&] { return boot.IsAnimDone(); }, static_cast<int>(OldBootScene::kSplashSeconds * 60) + 5));
}

TEST_F(BootTest, ASilentSdkIsLoggedAndTheBootGoesOn) {
    Behave("ads", {{"init", {{"delay", "never"}}}});
    Behave("publisher", {{"init", {{"delay", "never"}}}});
    engine::LogCapture log;
    Boot();
    ASSERT_TRUE(Arrived());
    EXPECT_TRUE(log.Contains("did not answer in time"));
}

TEST_F(BootTest, ALevelOneAssetThatCannotLoadOpensTheMenu) {
    // Replaces the level's loader with one that yields a null pointer, so the load fails without
    // an exception.
    engine::Assets::Current().Add<LevelAsset>("level_1", [] { return std::shared_ptr<LevelAsset>(); });
    engine::LogCapture log;
    Boot();
    ASSERT_TRUE(Arrived());
    EXPECT_EQ(arrival.scene, "MainMenuScene");
    EXPECT_TRUE(log.Contains("Level 1 could not be loaded"));
}

TEST_F(BootTest, AFailureInTheFlowEndsInTheErrorStateNotOnTheSplash) {
    // Takes the place of the root's template under its own key, so the exception is thrown inside
    // the boot flow when the root is built.
    GetEngine().GetRegistry().AddPrefab({.key = GameManager::kPrefabPath, .build = [](engine::SceneObject&) {
                                             throw std::runtime_error("the root's template is broken");
                                         }});
    engine::LogCapture log;
    BootManager& boot = Boot();
    ASSERT_TRUE(StepUntil([&] { return boot.IsInErrorState(); }, 600));
    EXPECT_TRUE(log.Contains("the root's template is broken"));
    EXPECT_TRUE(boot._errorText->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(arrival.scene.empty());
}

TEST_F(BootTest, AFirstSceneThatIsNotThereIsTheErrorState) {
    GetEngine().GetRegistry().RemoveScene("GameplayScene");  // the game's own scene, and no stand-ins
    GetEngine().GetScenes().LoadScene(OldBootScene::kSceneName);
    auto* boot = GetWorld().FindFirstObjectOfType<BootManager>();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(StepUntil([&] { return boot->IsInErrorState(); }, 900));
    EXPECT_NE(boot->ErrorReason().find("GameplayScene"), std::string::npos);
}

}  // namespace
