/*
 * Provides the shared base for daily-challenge tests: it boots the game with scripted
 * advertisements, a haptics journal and one fixture level registered as the daily challenge, then
 * offers steps that play it through. A test normally calls OpenDaily first, which loads the
 * gameplay scene and fills in the pointers the other helpers work with. From there WinDaily runs
 * to the win buttons, while LoseDaily followed by Decline runs to the fail buttons. Both endings
 * share the handling of the pass popup, which can appear before the result buttons.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "engine/Assets.h"
#include "engine/DateTime.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/challenges/DailyChallengeMonthProgress.h"
#include "features/challenges/DailyChallengePassPopup.h"
#include "engine/render/Canvas.h"
#include "features/challenges/GameDailyChallengeManager.h"
#include "foundation/config/DataEditor.h"
#include "foundation/config/EconomySchema.h"
#include "foundation/ui/BaseHapticManager.h"
#include "game/GameCurrencyManager.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/PreIntAdView.h"
#include "gameplay/WinResultView.h"
#include "gameplay/modes/GameplayDailyChallengeManager.h"
#include "level/build/BuildTemplates.h"
#include "platform/IntAdManager.h"
#include "support/OfferPopupRoad.h"

namespace dailytest {

// Every haptic by kind, in order.
class KindJournalHaptics : public kinloom::BaseHapticManager {
public:
    // Grows for the life of the component and is not reset by the fixture, so a test interested in
    // one action should clear it or note its size beforehand.
    std::vector<std::string> kinds;

protected:
    void DoHapticSuccess() override { kinds.push_back("success"); }
    void DoHapticFailure() override { kinds.push_back("failure"); }
    void DoHapticLight() override { kinds.push_back("light"); }
    void DoHapticMedium() override { kinds.push_back("medium"); }
};

// Today's daily challenge is a two-sublevel fixture (number 7, no card pre-placed, so every stage has a wrong
// drop) played in the gameplay
// scene's daily-challenge group; the menu it goes back to is a bare scene. Advertisements fill as `adFill`
// says and show for no time.
class DailyLoopTest : public gameplaytest::GameplaySceneTest {
protected:
    // Used both in the asset path and in the level lists; the two must agree for the manager to
    // find the fixture level.
    static constexpr const char* kKey = "fixture_daily";
    static constexpr int kNumber = 7;

    void SetUp() override { Boot(); }
    // Reads adFill and adScript as it runs, so changing them afterwards has no effect until Boot
    // runs again on a fresh engine.
    void Boot() {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
        engine::Json ads{{"fill", adFill}, {"duration_s", 0}};
        // The "show" entry is added only for a non-empty script; otherwise the advertisement
        // settings hold just the fill and the duration.
        if (!adScript.empty()) ads["show"] = {{"script", adScript}};
        Behave("ads", ads);
        auto& gm = Root();
        haptics = &gm.GetSceneObject().AddComponent<KindJournalHaptics>();
        // Installed before StartCore, so whatever starts there already finds the journal as the
        // haptic manager.
        gm._hapticManager = haptics;
        StartCore();
        haptics->SetHapticEnabled(true);
        engine::Assets::Current().Add<kinloom::LevelAsset>(std::string("daily_challenge/") + kKey, [] {
            auto asset = std::make_shared<kinloom::LevelAsset>();
            asset->prefab.key = std::string("daily_challenge/") + kKey;
            // Runs when the prefab is built, not while Boot registers it, so a broken fixture
            // level shows up as a failure on opening the level.
            asset->prefab.build = [](engine::SceneObject& root) {
                auto result = kinloom::LevelBuilder::Instance()->BuildLevelFrom(std::string_view{gameplaytest::kTwoSublevels},
                                                                                {"DailyChallengeLevel", [](engine::SceneObject& r) {
                                                                                     auto& level = r.AddComponent<kinloom::DailyChallengeLevel>();
                                                                                     level._dailyChallengeNumber = kNumber;
                                                                                     level._slottedPersonRange = {0, 0, 1};
                                                                                     kinloom::BuildTemplates::AddPersonFactory(r);
                                                                                 }});
                // On failure this leaves the lambda before result.level is dereferenced below.
                ASSERT_TRUE(result.ok) << result.error;
                // Passing false keeps the level's local transform, so it is placed relative to the
                // prefab's root.
                result.level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
            };
            return asset;
        });
        // Both lists hold just the fixture key and the overriders are emptied, so the choice of
        // level does not depend on the date.
        Daily().SetLevelLists({kKey}, {kKey});
        Daily().SetLevelOverriders({});
    }
    // Past the interstitials' unlock level, with the cooldowns out of the way for the modes other than Default.
    void OpenInterstitialGate() { kinloom::DataEditor::Economy::General->IntCDDefaultsOnly = true; }

    kinloom::GameDailyChallengeManager& Daily() { return *Root().DailyChallengeManager(); }
    // The mode has to be set before the scene loads. The wait allows up to 600 steps and needs
    // both a current level and an enabled dragger, because a level that exists may not take drags
    // yet.
    kinloom::GameplayDailyChallengeManager& OpenDaily() {
        Root().SetGameplayModeDailyChallenge(kinloom::Clock::Now());
        engine::SceneManager::Current().LoadScene(kinloom::GameplayScene::kSceneName);
        EXPECT_TRUE(StepUntil([&] {
            auto* l = GetEngine().GetWorld().FindFirstObjectOfType<kinloom::GameplayDailyChallengeManager>(false);
            return l && l->CurrentLevel() && Find<kinloom::PersonDragger>()->IsEnabled();
        }, 60 * 10));
        // Fetched anew on each opening, since the manager and camera belong to the scene just
        // loaded and pointers from an earlier opening would be stale.
        loop = GetEngine().GetWorld().FindFirstObjectOfType<kinloom::GameplayDailyChallengeManager>(false);
        manager = loop;
        camera = engine::Camera::Main();
        Step(30);
        return *loop;
    }
    // These views are looked up on every call instead of being kept, so they stay right across
    // scene loads. The result is dereferenced directly, so call them only while the view's scene
    // is loaded.
    kinloom::WinResultView& Win() { return *Find<kinloom::WinResultView>(); }
    kinloom::FailResultView& Fail() { return *Find<kinloom::FailResultView>(); }
    kinloom::BaseReviveView& Revive() { return *Find<kinloom::BaseReviveView>(); }
    kinloom::PreIntAdView& Overlay() { return *Find<kinloom::PreIntAdView>(); }
    kinloom::GameCurrencyManager& Wallet() { return *Root().CurrencyManager(); }
    const kinloom::DailyChallengeMonthProgress& Today() { return Daily().GetMonthProgress(kinloom::Clock::Now()); }
    bool WinButtonsUp() { return Win().IsButtonShown(Win()._actionButton); }

    // Both sublevels solved by drags; stepped until the win view is up (its buttons come after).
    void SolveAll() {
        // Two sublevels normally take two rounds; the limit of four keeps a level that never
        // completes from looping forever. The 150 steps give the next sublevel time to come in
        // before it is solved.
        for (int stage = 0; stage < 4 && !Lvl().IsCompleted; ++stage) {
            SolveSublevel();
            Step(150);
        }
    }
    void WinDaily() {
        SolveAll();
        // The first wait ends either when the pass popup has been told to hide or when the buttons
        // are already up. The second then waits for the buttons themselves, and passes at once if
        // they were there.
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return PassOfferedAndHidden() || WinButtonsUp(); }, 60 * 20));
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20)) << "the win's buttons";
    }
    kinloom::DailyChallengePassPopup& PassPopup() { return *Find<kinloom::DailyChallengePassPopup>(); }
    // Counts as shown only once the fade-in is practically over: an alpha of 0.5 is still false.
    bool PassShown() { return PassPopup()._canvasGroup->GetAlpha() > 0.99f; }
    // The month's pass offered (once the store is ready) before the result buttons: declined.
    bool PassOfferedAndHidden() {
        // This is a condition with a side effect: the call that finds the popup fully shown also
        // starts hiding it, and its true result ends the caller's wait.
        if (!PassShown()) return false;
        PassPopup().AnimateHide();
        return true;
    }
    // Wrong drops until the hearts are out, stepped until the revive offer is up.
    void LoseDaily() {
        // Ends as soon as the hearts reach zero, with ten drops as the upper limit. The
        // fatal-failure check is needed because an ASSERT inside a helper does not stop this loop.
        for (int drops = 0; drops < 10 && Lvl().LifeCount() > 0 && !HasFatalFailure(); ++drops) DragWrong();
        ASSERT_EQ(Lvl().LifeCount(), 0) << "the hearts run out";
        // Both conditions are required, so that a button is not pressed while the view is still
        // fading in or not yet accepting input.
        ASSERT_TRUE(StepUntil([&] { return Revive().TakesInput() && Revive().GroupAlpha() > 0.99f; }, 60 * 10));
        Step(30);
    }
    // The revive declined, stepped until the fail view's buttons are up.
    void Decline() {
        (Revive().IsCancelUseEnergy() ? Revive()._cancelEnergyButton : Revive()._cancelButton)->Press();
        // Waits in two stages as WinDaily does, because the pass may also be offered ahead of the
        // fail buttons.
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return PassOfferedAndHidden() || Fail().ButtonsShown(); }, 60 * 10));
        ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return Fail().ButtonsShown(); }, 60 * 10));
    }
    // Gives an empty string when no scene is active, so comparing with a scene name simply fails
    // instead of dereferencing null.
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        return scene ? scene->GetName() : std::string();
    }
    // Looks at the latest event of that name and returns null when none was recorded, so check the
    // pointer before reading parameters.
    const engine::Json* Event(const std::string& name) const {
        const auto* e = recorder.Last(name);
        return e ? &e->params : nullptr;
    }
    int IntShows() { return Root().IntAdManager()->ShowCount(); }
    std::string IntPlacement() { return Root().IntAdManager()->CurrentPlacement(); }

    std::string adFill = "none";
    std::vector<std::string> adScript;
    KindJournalHaptics* haptics = nullptr;
    // Null until OpenDaily has run.
    kinloom::GameplayDailyChallengeManager* loop = nullptr;
};

}  // namespace dailytest
