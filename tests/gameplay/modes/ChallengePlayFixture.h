#pragma once
#include <gtest/gtest.h>

#include "support/CoreLevelPlay.h"
#include "support/FindActive.h"
#include "support/TwoStageLevel.h"

#include <memory>
#include <string>

#include "engine/Assets.h"
#include "engine/Registry.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "features/challenges/ChallengeLevel.h"
#include "features/challenges/ChallengePersonalData.h"
#include "features/challenges/GameChallengeManager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/Countdowner.h"
#include "gameplay/FailResultView.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/GameplayChallengeManager.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/BuildTemplates.h"
#include "level/build/LevelBuilder.h"
#include "level/drag/PersonDragger.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "sdk/ads/AdLayer.h"
#include "level/generator/PlayLevel.h"

namespace challengetest {

using testsupport::kTwoStages;

// Challenge 1 is a two-stage fixture with the limits 60, 90 and 120 s and a coin reward of 90, played in the
// gameplay scene's challenge group; the menu it goes back to is a bare scene.
class ChallengePlayTest : public testsupport::CoreLevelPlay {
protected:
    void SetUp() override {
        GetEngine().GetRegistry().AddScene("MainMenuScene", [](engine::Scene&) { engine::SceneObject::Create("Menu"); });
        if (offscreen) GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        // Before the start, so the ad layer loads by them.
        Ads(adFill, adScript);
        auto& gm = StartRecorded();
        if (shipped) return;
        engine::Assets::Current().Add<kinloom::LevelAsset>("challenge_level_1", [] {
            auto asset = std::make_shared<kinloom::LevelAsset>();
            asset->levelDuration = 120;
            asset->prefab.key = "challenge_level_1";
            asset->prefab.build = [](engine::SceneObject& root) {
                auto result = kinloom::LevelBuilder::Instance()->BuildLevelFrom(std::string_view{kTwoStages},
                                                                                {"ChallengeLevel", [](engine::SceneObject& r) {
                                                                                     r.AddComponent<kinloom::ChallengeLevel>();
                                                                                     kinloom::BuildTemplates::AddPersonFactory(r);
                                                                                 }});
                ASSERT_TRUE(result.ok) << result.error;
                result.level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
            };
            return asset;
        });
        gm.ChallengeManager()->SetLevels({{"fixture", 60, 90, 120}});
        gm.ChallengeManager()->SetHardCurrencyRewards({90});
    }
    // Ads of that fill, shown for no time, answering the show script.
    static void Ads(const std::string& fill, std::vector<std::string> show = {}) {
        engine::Json ads{{"fill", fill}, {"duration_s", 0}};
        if (!show.empty()) ads["show"] = {{"script", show}};
        Behave("ads", ads);
    }
    // The scene loaded for challenge 1, stepped until its intro card is up.
    void Open(int challenge = 1) {
        Root().SetGameplayModeChallenge(challenge);
        engine::SceneManager::Current().LoadScene(kinloom::GameplayScene::kSceneName);
        ASSERT_TRUE(StepUntil([&] {
            loop = Find<kinloom::GameplayChallengeManager>();
            return loop && loop->CurrentLevel() && Find<kinloom::ChallengeIntroPopup>()->IsShown();
        }, 60 * 20));
        camera = engine::Camera::Main();
        clock = Find<kinloom::Countdowner>();
        Step(30);
    }
    // Open, the start pressed, stepped until the player has the board.
    void Play() {
        Open();
        if (HasFatalFailure()) return;
        Find<kinloom::ChallengeIntroPopup>()->_button->Press();
        ASSERT_TRUE(StepUntil([&] { return Find<kinloom::PersonDragger>()->IsEnabled(); }, 60 * 10));
    }
    // The one of the group that plays first.
    template <class T>
    T* Find() {
        T* found = testsupport::FindActive<T>(GetEngine().GetWorld());
        return found ? found : GetEngine().GetWorld().FindFirstObjectOfType<T>(true);
    }
    kinloom::ChallengeLevel& Lvl() { return *loop->CurrentLevel(); }
    kinloom::Level* BoardLevel() override { return loop ? loop->CurrentLevel() : nullptr; }
    // Every card of the active stage but the last onto its slot; then the last one, settled by `lastSettle`.
    void SolveStage(int lastSettle = 60) {
        kinloom::Sublevel* active = Lvl().ActiveSublevel().Get();
        while (Lvl().ActiveSublevel().Get() == active && !Tray().DrawerPersons().empty()) {
            kinloom::Person& card = *Tray().DrawerPersons().front();
            const bool last = Tray().DrawerPersons().size() == 1;
            Drag(card, *SlotOf(card.ID()), last ? lastSettle : 60);
        }
    }
    // Both stages solved, the clock set to `timeLeft` just before the last drop.
    void WinWith(float timeLeft) {
        SolveStage();
        FinishWith(timeLeft);
    }
    // The second stage solved after the first, the clock set to `timeLeft` just before its last drop.
    void FinishWith(float timeLeft) {
        ASSERT_TRUE(StepUntil([&] { return Lvl().ActiveSublevel()->SublevelNumber() == 2 && !clock->IsPaused(); }, 60 * 10))
            << "the stage change ends";
        kinloom::Sublevel* active = Lvl().ActiveSublevel().Get();
        ASSERT_FALSE(Tray().DrawerPersons().empty());
        while (Tray().DrawerPersons().size() > 1) Drag(*Tray().DrawerPersons().front(), *SlotOf(Tray().DrawerPersons().front()->ID()));
        ASSERT_EQ(Lvl().ActiveSublevel().Get(), active);
        // The drag's own 6 frames run first, so `timeLeft` is what is left at the drop.
        clock->SetTimeLeft(timeLeft + 6 / 60.f);
        kinloom::Person& card = *Tray().DrawerPersons().front();
        Drag(card, *SlotOf(card.ID()), 0);
    }
    kinloom::WinChallengeResultView& Win() { return *Find<kinloom::WinChallengeResultView>(); }
    kinloom::BaseReviveView& Revive() { return *Find<kinloom::BaseReviveView>(); }
    kinloom::FailResultView& Fail() { return *Find<kinloom::FailResultView>(); }
    bool WinButtonsUp() { return Win().IsButtonShown(Win()._actionButton); }
    static kinloom::ChallengeData Saved() {
        kinloom::PersonalDataManager::ResetInstance();
        return kinloom::PersonalDataManager::Instance().GetPersonalData<kinloom::ChallengePersonalData>().GetOrCreateData("challenge1");
    }
    static std::string ActiveScene() {
        auto* scene = engine::SceneManager::Current().GetActiveScene();
        return scene ? scene->GetName() : std::string();
    }
    int Coins() { return Root().CurrencyManager()->HardCurrency(); }

    bool offscreen = false;
    // The shipped challenges instead of the fixture.
    bool shipped = false;
    std::string adFill = "none";
    std::vector<std::string> adScript;
    kinloom::GameplayChallengeManager* loop = nullptr;
    kinloom::Countdowner* clock = nullptr;
};

}  // namespace challengetest
