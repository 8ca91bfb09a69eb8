/*
 * Checks how a follower component moves a camera rig after a target. The fixture puts camera and
 * follower on one object and a recording followable on another; the test then takes the pair
 * through smoothed following, an instant jump and letting go. The recorder passes each call on to
 * its base class, so the motion under test is the real one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/CameraFollower.h"
#include "gameplay/PosDispFixAngleCamFollowable.h"
#include "support/GameEngineFixture.h"

using namespace kinloom;

namespace {

// Remembers in which phase of the frame each step came.
class PhaseRecordingFollowable : public PosDispFixAngleCamFollowable {
public:
    // One entry per call, so the sizes count the calls as well as naming their phases.
    std::vector<engine::FramePhase> physics, afterFrame;
    void FollowAfterFrame(engine::Camera& c, engine::Transform& t) override {
        afterFrame.push_back(GetEngine().GetCurrentPhase());
        PosDispFixAngleCamFollowable::FollowAfterFrame(c, t);
    }
    void FollowOnPhysicsStep(engine::Camera& c, engine::Transform& t) override {
        physics.push_back(GetEngine().GetCurrentPhase());
        PosDispFixAngleCamFollowable::FollowOnPhysicsStep(c, t);
    }
};

class CameraFollowTest : public testsupport::GameEngineFixture {
protected:
    void SetUp() override {
        auto& rig = Create("Rig");
        camera = &rig.AddComponent<engine::Camera>();
        follower = &rig.AddComponent<CameraFollower>();
        follower->_camera = camera;
        follower->_followTransform = &rig.GetTransform();
        auto& target = Create("Target");
        target.GetTransform().SetPosition({4, 2, 0});
        followable = &target.AddComponent<PhaseRecordingFollowable>();
        // With the target at (4, 2, 0) this puts the rig's goal at (4, 3, -10).
        followable->_posDisplacement = {0, 1, -10};
        followable->_eulerAngle = {0, 0, 30};
        // Nothing is followed during this frame, so both records are still empty when the test
        // starts.
        Step();
    }
    engine::Vec3 Rig() const { return camera->GetSceneObject().GetTransform().GetPosition(); }

    engine::Camera* camera = nullptr;
    CameraFollower* follower = nullptr;
    PhaseRecordingFollowable* followable = nullptr;
};

TEST_F(CameraFollowTest, TheRigEasesToTheOffsetOnThePhysicsStepAndTurnsToItsAngle) {
    follower->SetFollowable(followable);
    Step();
    ASSERT_EQ(followable->physics.size(), 1u);
    EXPECT_EQ(followable->physics[0], engine::FramePhase::Physics);
    ASSERT_EQ(followable->afterFrame.size(), 1u);
    EXPECT_EQ(followable->afterFrame[0], engine::FramePhase::LateUpdate);
    const engine::Vec3 first = Rig();
    EXPECT_GT(first.x, 0);
    EXPECT_LT(first.x, 4) << "smoothed, not put there";

    Step(59);
    EXPECT_NEAR(Rig().x, 4, 0.01f);
    EXPECT_NEAR(Rig().y, 3, 0.01f);
    EXPECT_NEAR(Rig().z, -10, 0.03f);
    EXPECT_NEAR(camera->GetSceneObject().GetTransform().GetEulerAngles().z, 30, 1e-3f);

    followable->GetSceneObject().GetTransform().SetPosition({-2, 0, 0});
    // No frame runs before the check: the jump itself must land on -2 + 0.
    follower->FollowInstant();
    EXPECT_FLOAT_EQ(Rig().x, -2);
    follower->Unfollow();
    followable->GetSceneObject().GetTransform().SetPosition({8, 0, 0});
    Step(10);
    EXPECT_FLOAT_EQ(Rig().x, -2) << "nothing follows once unfollowed";
    // 1 + 59 frames of following; neither the instant jump nor the ten frames after letting go
    // added a physics step.
    EXPECT_EQ(followable->physics.size(), 60u);
}

}  // namespace
