/*
 * Drives the camera panner with scripted pointer input and checks when a drag pans, how far, and
 * what stops it. The first tests use a small hand-built scene with a counter on the panner's
 * callback; the last one plays a real level, where card dragging and panning share the same
 * pointer. Input is queued for the coming frame and then stepped, so the panner has handled each
 * event before the next check.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ViewBuilder.h"
#include "gameplay/CameraXYPanner.h"
#include "gameplay/GameplaySceneFixture.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;
using engine::Vec2;
using gameplaytest::GameplaySceneTest;

namespace {

// A 720 x 1280 screen over a camera at the origin; a card at the centre, the tray low, a button at the top.
class CameraPanTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
        auto& cameraObject = Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        // Half the view's height in world units: 12.8 units over 1280 pixels makes 100 pixels a
        // unit, so world (3, 3) lies 300 pixels right of and above the centre, clear of both
        // blockers and the button.
        camera->SetOrthographicSize(6.4f);
        Blocker("Person", {0, 0});
        Blocker("PersonDrawer", {0, -5});

        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder b(canvas);
        b.Root().GetRectTransform()->SetAnchors({0, 0}, {1, 1});
        b.Button("Home", "⌂").Anchor({0, 1}).Pivot({0, 1}).Size({200, 200});

        panner = &cameraObject.AddComponent<CameraXYPanner>();
        panner->_mainCamera = camera;
        // Counts the pan steps the panner reports, which tells a held pointer that did nothing
        // from one that moved the camera.
        panner->CameraPanCallback.Add(*panner, [this](engine::Camera&) { ++pans; });
        Step();
    }

    // The tag names what the collider stands for, and the 2 x 2 box reaches one unit each way from
    // its centre.
    void Blocker(const std::string& tag, Vec2 at) {
        auto& o = Create(tag);
        o.SetTag(tag);
        o.GetTransform().SetPosition({at.x, at.y, 0});
        o.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
    }

    Vec2 ScreenOf(Vec2 world) const {
        const engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    engine::InputScript& Script() { return GetEngine().Module<engine::Input>().Script(); }
    int64_t Next() { return GetEngine().Module<engine::Input>().NextFrame(); }
    // The event is scripted for the next frame, so the step must come after it; the other two
    // helpers work the same way.
    void Press(Vec2 screen) {
        Script().Press(Next(), screen);
        Step();
    }
    void Move(Vec2 screen) {
        Script().Move(Next(), screen);
        Step();
    }
    void Release(Vec2 screen) {
        Script().Release(Next(), screen);
        Step();
    }
    float CameraX() const { return camera->GetSceneObject().GetTransform().GetPosition().x; }

    engine::Camera* camera = nullptr;
    CameraXYPanner* panner = nullptr;
    int pans = 0;
};

TEST_F(CameraPanTest, PressesOnACardTheTrayOrAButtonNeverPan) {
    // The last point is in screen pixels, 60 in from the left and top edges, inside the 200 x 200
    // button.
    for (Vec2 at : {ScreenOf({0, 0}), ScreenOf({0, -5}), Vec2{60, 1220}}) {
        SCOPED_TRACE(at.x);
        Press(at);
        EXPECT_FALSE(panner->IsPanning());
        // A hundred pixels is far more than a pan step needs, so a count of zero comes from where
        // the press began, not from a short drag.
        Move({at.x + 100, at.y});
        Release({at.x + 100, at.y});
        EXPECT_EQ(pans, 0);
        EXPECT_FLOAT_EQ(CameraX(), 0);
    }
}

TEST_F(CameraPanTest, SmallMovesAddUpAndTheBoardFollowsTheFinger) {
    const Vec2 start = ScreenOf({3, 3});
    Press(start);
    ASSERT_TRUE(panner->IsPanning());
    Move({start.x + 3, start.y});  // 3/720 of the screen: below the step
    EXPECT_EQ(pans, 0);
    EXPECT_FLOAT_EQ(CameraX(), 0);
    Move({start.x + 6, start.y});  // 6/720 from the pivot: a step
    EXPECT_EQ(pans, 1);
    EXPECT_NEAR(CameraX(), -6 / 720.f * 8, 1e-4f) << "flipped: the camera goes against the finger";
    // Nine pixels from the press but three from the last step, so again too little; measured from
    // the press it would have counted.
    Move({start.x + 9, start.y});
    EXPECT_EQ(pans, 1) << "the pivot moved to the last step";
    Release({start.x + 9, start.y});
    EXPECT_FALSE(panner->IsPanning());
}

TEST_F(CameraPanTest, BoundsInEitherOrderClampThePanAndEitherSwitchEndsIt) {
    // The larger value is passed first; the limits must still come out as -0.1 and 0.2.
    panner->SetBoundHorizontal(0.2f, -0.1f);
    EXPECT_FLOAT_EQ(panner->MinLimit().x, -0.1f);
    EXPECT_FLOAT_EQ(panner->MaxLimit().x, 0.2f);
    const Vec2 start = ScreenOf({3, 3});
    Press(start);
    // Unclamped, 100 / 720 * 8 would take the camera about 1.1 units left, well past the limit of
    // -0.1.
    Move({start.x + 100, start.y});
    EXPECT_FLOAT_EQ(CameraX(), -0.1f);

    for (bool hard : {true, false}) {
        SCOPED_TRACE(hard);
        // The pointer is still down from the drag above, or from the previous round, and a pan
        // needs a fresh press to begin.
        Release(start);
        Press(start);
        ASSERT_TRUE(panner->IsPanning());
        if (hard) panner->SetIsPanHardEnabled(false);
        else panner->SetIsPanSoftEnabled(false);
        EXPECT_FALSE(panner->IsPanning());
        // The other switch is still on here, so panning needs both.
        EXPECT_FALSE(panner->IsPanEnabled());
        panner->SetIsPanHardEnabled(true);
        panner->SetIsPanSoftEnabled(true);
        // Taken after both switches are back on with the pointer still held, so a pan step from
        // the next move would show.
        const int before = pans;
        Move({start.x - 50, start.y});
        EXPECT_EQ(pans, before) << "a held pointer does not start a pan again";
    }
}

// In a level that may be panned: drags on cards stay card drags, also after a wrong drop broke a heart, and a
// drag on the open board moves the camera.
TEST_F(GameplaySceneTest, InAPannableLevelCardsStillDragAndTheOpenBoardPans) {
    StartCore();
    UseLevel(gameplaytest::AssetOf(gameplaytest::kTwoSublevels), true);
    engine::SceneManager::Current().LoadScene(GameplayScene::kSceneName);
    // This wait ends as soon as the manager exists, which leaves room to change its zoom target
    // before the second wait sees the level through to play.
    ASSERT_TRUE(StepUntil([&] { return Find<GameplayManager>() != nullptr; }));
    manager = Find<GameplayManager>();
    manager->_camOrthoTarget = 1;  // this small tree then needs more room than the target
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentLevel() && Find<PersonDragger>()->IsEnabled(); }));
    camera = engine::Camera::Main();
    auto* panner = Find<CameraXYPanner>();
    ASSERT_TRUE(manager->CanZoomPan());
    ASSERT_TRUE(panner->IsPanEnabled());
    int pans = 0;
    panner->CameraPanCallback.Add(*panner, [&](engine::Camera&) { ++pans; });
    // Noted once the level is open and before the first drag, so that the exact comparison below
    // covers both the wrong drop and the right one.
    const engine::Vec3 home = camera->GetSceneObject().GetTransform().GetPosition();

    DragWrong();
    // Picked after the wrong drop, from what the tray holds by then.
    Person& card = *Tray().DrawerPersons().front();
    PersonSlot& slot = *SlotOf(card.ID());
    Drag(card, slot);
    EXPECT_EQ(card.Slot().Get(), &slot);
    EXPECT_EQ(pans, 0);
    EXPECT_EQ(camera->GetSceneObject().GetTransform().GetPosition(), home);

    // An empty spot of the board beside the slot the card now fills: over no interface and no collider, wherever
    // this run's layout put the slot.
    auto isOpen = [&](engine::Vec3 at) {
        // The interface is tested in screen pixels and the colliders in world units, so the same
        // point is needed in both forms.
        const engine::Vec3 s = camera->WorldToScreenPoint(at);
        std::array<engine::RaycastHit2D, 4> hits;
        return engine::ui::EventSystem::Current().RaycastAll({s.x, s.y}).empty() &&
               engine::Physics2D::Current().OverlapPoint({at.x, at.y}, hits) == 0;
    };
    engine::Vec3 open{};
    bool found = false;
    // The first offset that passes is kept. The point one unit to its right must be open too,
    // because the drag below ends there.
    for (engine::Vec3 offset : {engine::Vec3{0.5f, 2.5f, 0}, engine::Vec3{-0.5f, 2.5f, 0}, engine::Vec3{0.5f, -2.5f, 0}, engine::Vec3{-1.5f, 0, 0},
                                engine::Vec3{1.5f, 0, 0}, engine::Vec3{0, 1.5f, 0}})
        if (!found && isOpen(slot.GetTransform().GetPosition() + offset) && isOpen(slot.GetTransform().GetPosition() + offset + engine::Vec3{1, 0, 0})) {
            open = slot.GetTransform().GetPosition() + offset;
            found = true;
        }
    ASSERT_TRUE(found);
    Do(&engine::InputScript::Press, open);
    ASSERT_TRUE(panner->IsPanning());
    Do(&engine::InputScript::Move, open + engine::Vec3{1, 0, 0});
    Do(&engine::InputScript::Release, open + engine::Vec3{1, 0, 0});
    EXPECT_GT(pans, 0);
    // The finger went one unit right, so the camera must end left of where it began.
    EXPECT_LT(camera->GetSceneObject().GetTransform().GetPosition().x, home.x) << "the board follows the finger";
}

}  // namespace
