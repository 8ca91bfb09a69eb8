/*
 * Builds the screen that entrance tests animate: a camera, an interface canvas with HUD pieces and
 * several timers, and, on request, a level. SetUp runs Started and then BuildScene, which creates
 * the objects and leaves pointers to them in the protected fields for derived tests to wire into
 * an entrancer. MakeLevel uses the builder, manager and arranger from BuildScene, so it can run
 * only after it. Run then plays the sequence an entrancer returns and measures its length in game
 * time.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "features/challenges/ChallengeLevel.h"
#include "features/challenges/DailyChallengeLevel.h"
#include "features/stories_skins_shop/StoryPlayLevel.h"
#include "foundation/ui/WorldToViewportTransformer.h"
#include "game/CurrencyView.h"
#include "game/manager/RootFixture.h"
#include "game/progress/LevelAsset.h"
#include "gameplay/CountdownTimer.h"
#include "gameplay/GameplayDrawerDockView.h"
#include "gameplay/GameplaySceneParts.h"
#include "gameplay/HardLevelIntroView.h"
#include "gameplay/HintView.h"
#include "gameplay/LevelView.h"
#include "gameplay/ZoomSliderView.h"
#include "gameplay/modes/ChallengeIntroPopup.h"
#include "gameplay/modes/CountdownBar.h"
#include "gameplay/modes/GameplayTimerBox.h"
#include "gameplay/modes/ICamOrthoLimits.h"
#include "level/build/BuildTemplates.h"
#include "level/build/LevelBuilder.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/manager/LevelManager.h"
#include "level/model/Level.h"
#include "support/TwoStageLevel.h"

namespace modetest {

using testsupport::kTwoStages;

// A play loop that only has zoom limits.
class LimitsLoop : public engine::Component, public kinloom::ICamOrthoLimits {
public:
    // With these limits an orthographic size of 20 is out of range and clamps to 16, while 12 lies
    // exactly in the middle. Tests that expect a slider value of 0.5 at size 12 depend on both
    // numbers.
    float min = 8, max = 16;
    float CamOrthoMin() const override { return min; }
    float CamOrthoMax() const override { return max; }
};

// The pieces the mode entrances move, on a canvas over one camera, with a two-sublevel level of a chosen kind.
class ModeEntranceTest : public RootTest {
protected:
    // MakeLevel turns the kind into the level component placed on the template's root. The kind
    // describes the level, not the entrance, so a test may pair an entrance with a differently
    // named kind.
    enum class Kind { Plain, Challenge, Daily, Story };

    void SetUp() override {
        Started();
        BuildScene();
    }

    void BuildScene() {
        // The hold lives until BuildScene returns, so it spans the adding of the components and
        // the wiring of their fields below.
        engine::BuildHold hold;
        camera = &kinloom::GameplaySceneParts::BuildMainCamera(6.4f, engine::Color::White());
        auto& levelObject = engine::SceneObject::Create("Level");
        builder = &levelObject.AddComponent<kinloom::LevelBuilder>();
        levelManager = &levelObject.AddComponent<kinloom::LevelManager>();
        arranger = &levelObject.AddComponent<kinloom::BottomLevelArranger>();
        loop = &engine::SceneObject::Create("Loop").AddComponent<LimitsLoop>();
        kinloom::WorldToViewportTransformer* viewporter = nullptr;
        canvas = &kinloom::GameplaySceneParts::BuildInterfaceCanvas("Canvas", *camera, viewporter);
        engine::ui::ViewBuilder b(*canvas);
        hints = &kinloom::GameplaySceneParts::BuildHintView(b, {0, 0.7f}, {1, 0.88f}).view;
        // The panel is given its group here because the dock's _canvasGroup is fetched from this
        // same object two lines down. The group starts at alpha 0.
        b.Panel("Dock").Bottom(8).Group(0, false, false);
        dock = &b.Last().AddComponent<kinloom::GameplayDrawerDockView>();
        dock->_canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
        b.End();
        // The header stays open across the home button, level view, coins and real timer, which
        // makes them its children. The End after the real timer closes it, so the order of the End
        // calls decides the hierarchy.
        b.Panel("Header").Top(130);
        b.Button("HomeButton", "H").Anchor({0, 0.5f}).Pos({70, 0}).Size({96, 96}).Bind(homeButton);
        b.Panel("LevelView").Anchor({0.5f, 0.5f}).Size({240, 120});
        levelView = &kinloom::GameplaySceneParts::BuildLevelView(b);
        b.End();
        b.Panel("Coins").Anchor({1, 0.5f}).Pos({-80, 0}).Size({150, 80});
        coins = &kinloom::GameplaySceneParts::BuildCoinCounter(b);
        b.End();
        // The real timer stands smaller than the card's, so a flight that stops short shows.
        realTimer = &Timer(b, "RealTimer", {120, -20}, 0.75f);
        b.End();
        b.Panel("TimerBox").Anchor({1, 1}).Pos({-100, -200}).Size({168, 60});
        // The box carries a timer of its own at full scale. It is a different landing place from
        // realTimer in the header, and the entrancer under test decides which of the two is wired.
        timerBox = &b.Last().AddComponent<kinloom::GameplayTimerBox>();
        timerBox->_timer = &Timer(b, "BoxTimer", {0, 0}, 1);
        b.End();
        // Built after the header and the box are closed, so this timer belongs to neither and can
        // travel between the card and a landing place.
        dummyTimer = &Timer(b, "DummyTimer", {0, 0}, 1);
        b.Panel("Zoom").Anchor({1, 0.5f}).Size({72, 360});
        zoom = &b.Last().AddComponent<kinloom::ZoomSliderView>();
        // Bind fills the zoom view's own _slider field, so the view must already be on the panel
        // when the slider is built.
        b.Slider("Slider", 0).Stretch().Bind(zoom->_slider);
        b.End();
        b.Panel("HardIntro").Stretch().Group(0, false, false);
        hardIntro = &b.Last().AddComponent<kinloom::HardLevelIntroView>();
        hardIntro->_canvasGroup = b.Last().GetComponent<engine::CanvasGroup>();
        b.End();
        bar = &kinloom::CountdownBar::Build(*canvas);
        // A known resting place for the bar: an entrance that lifts it by 120 puts it at 620 and
        // has to bring it back to 500.
        bar->GetSceneObject().GetRectTransform()->SetAnchoredPosition({0, 500});
        popup = &kinloom::ChallengeIntroPopup::Build(*canvas);
    }

    // Opens a panel and closes it again, so the caller's current parent is unchanged afterwards.
    // The component and the scale are applied through b.Last() before the text is added, while the
    // panel is still the last object built.
    kinloom::CountdownTimer& Timer(engine::ui::ViewBuilder& b, const std::string& name, engine::Vec2 pos, float scale) {
        b.Panel(name).Anchor({0.5f, 1}).Pos(pos).Size({160, 60});
        auto& timer = b.Last().AddComponent<kinloom::CountdownTimer>();
        b.Last().GetTransform().SetLocalScale(scale);
        b.Text("Time", "0:00", 34).Stretch().Bind(timer._timeText);
        b.End();
        return timer;
    }

    // The first sublevel framed at `subOrtho` (the arranger searches no further); the whole tree needs more
    // room than the stage, so its size differs.
    kinloom::Level& MakeLevel(Kind kind, float subOrtho) {
        arranger->_minOrthoSize = arranger->_maxOrthoSize = subOrtho;
        arranger->_levelRectGapUIPct = {0, 0, 0.45f, 0.3f};
        // An owned copy, which the build function below captures by value. The string_view made
        // there then points at text held by the function itself and not at a local of MakeLevel.
        const std::string text = kTwoStages;
        engine::Prefab levelTemplate{"FixtureLevel", [kind](engine::SceneObject& r) {
                                         switch (kind) {
                                             case Kind::Challenge: r.AddComponent<kinloom::ChallengeLevel>(); break;
                                             case Kind::Daily: r.AddComponent<kinloom::DailyChallengeLevel>(); break;
                                             case Kind::Story: r.AddComponent<kinloom::StoryPlayLevel>(); break;
                                             case Kind::Plain: r.AddComponent<kinloom::Level>(); break;
                                         }
                                         kinloom::BuildTemplates::AddPersonFactory(r);
                                     }};
        auto asset = std::make_shared<kinloom::LevelAsset>();
        asset->prefab.key = "fixture_mode_level";
        asset->prefab.build = [this, text, levelTemplate](engine::SceneObject& root) {
            auto result = builder->BuildLevelFrom(std::string_view{text}, levelTemplate);
            // The lambda returns nothing, so a failed ASSERT_TRUE leaves it here, before
            // result.level is touched, and reports the builder's error text.
            ASSERT_TRUE(result.ok) << result.error;
            result.level->GetSceneObject().GetTransform().SetParent(&root.GetTransform(), false);
        };
        levelManager->SetCurrentLevelAsset(asset->prefab);
        // The build function above supplies the object that CreateLevel yields. The cast brings it
        // to Level, the common type through which the four kinds are returned.
        auto* level = dynamic_cast<kinloom::Level*>(levelManager->CreateLevel().Get());
        EXPECT_NE(level, nullptr);
        // The arranger's fields were set at the top of this method, so the level is initialized
        // with the framing asked for by subOrtho.
        level->Initialize(*arranger);
        return *level;
    }

    // Runs the entrance tween to its end; its length in seconds.
    float Run(engine::tween::Sequence entrance) {
        // The completion callback holds a reference to this local, so the stepping has to finish
        // inside this method. The sequence is bound to the camera, which outlives the entrancers
        // that tests remove.
        bool done = false;
        entrance.OnComplete(*camera, [&done] { done = true; });
        const float start = Now();
        EXPECT_TRUE(StepUntil([&] { return done; }));
        return Now() - start;
    }
    // Engine time, not wall-clock time, so measured durations follow the frames stepped and not
    // the speed of the machine.
    float Now() { return static_cast<float>(GetEngine().GetTime().TimeSeconds()); }
    engine::Vec2 Anchored(engine::Component& c) { return c.GetSceneObject().GetRectTransform()->GetAnchoredPosition(); }

    // These pointers own nothing: the objects belong to the scene. They are null until BuildScene
    // has run.
    engine::Camera* camera = nullptr;
    kinloom::LevelBuilder* builder = nullptr;
    kinloom::LevelManager* levelManager = nullptr;
    kinloom::BottomLevelArranger* arranger = nullptr;
    LimitsLoop* loop = nullptr;
    engine::SceneObject* canvas = nullptr;
    kinloom::HintView* hints = nullptr;
    kinloom::GameplayDrawerDockView* dock = nullptr;
    // A Ref and not a raw pointer because the view builder's Bind fills it when the button is
    // made.
    engine::Ref<engine::ui::Button> homeButton;
    kinloom::LevelView* levelView = nullptr;
    kinloom::CurrencyView* coins = nullptr;
    // Landing place of the challenge flight, at scale 0.75. The dummy timer starts at scale 1, so
    // a flight that moves without resizing is noticed.
    kinloom::CountdownTimer* realTimer = nullptr;
    kinloom::CountdownTimer* dummyTimer = nullptr;
    kinloom::GameplayTimerBox* timerBox = nullptr;
    kinloom::ZoomSliderView* zoom = nullptr;
    kinloom::HardLevelIntroView* hardIntro = nullptr;
    kinloom::CountdownBar* bar = nullptr;
    kinloom::ChallengeIntroPopup* popup = nullptr;
};

}  // namespace modetest
