/*
 * Feeds scripted pointer events to a CoupleConnector on a small board and compares the callbacks
 * it fires, frame by frame. Press, MoveTo and Release all go through Do, which returns the log of
 * a single frame, so each expectation covers exactly one event. The test of hidden persons also
 * asks the connector's hit functions directly, and the last test checks CoupleLine without any
 * connector.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Line.h"
#include "engine/render/RenderSystem.h"
#include "gameplay/modes/CoupleConnector.h"
#include "gameplay/modes/CoupleLine.h"
#include "gameplay/modes/CoupleTemplates.h"
#include "level/BoardFixture.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// Three cards in a row, A - B - C, a fourth D above, and the connector writing what it reports.
class CoupleConnectorTest : public leveltest::BoardFixture {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
        camera = &MakeMainCamera(6.4f);
        a = &MakePerson("A", {-3, 0, 0});
        b = &MakePerson("B", {0, 0, 0});
        c = &MakePerson("C", {3, 0, 0});
        d = &MakePerson("D", {0, 4, 0});
        connector = &Create("CoupleConnector").AddComponent<CoupleConnector>();
        connector->_camera = camera;
        // The log spells each callback as a short word and the IDs it was given: "p1 A" for a
        // first person, "p2 AB" for a connection, "off AB" for its loss. The order of entries is
        // the order of the calls, and the expectations depend on it.
        connector->P1ConnectedCallback.Add(*connector, [this](Person& p) { log.push_back("p1 " + p.ID()); });
        connector->P2ConnectedCallback.Add(*connector, [this](Person& p1, Person& p2) {
            log.push_back("p2 " + p1.ID() + p2.ID());
        });
        connector->P2DisconnectedCallback.Add(*connector, [this](Person& p1, Person& p2) {
            log.push_back("off " + p1.ID() + p2.ID());
        });
        connector->ConnectDragCallback.Add(*connector, [this](Vec3 end) {
            log.push_back("drag");
            lastEnd = end;
        });
        // Either person may be missing at the end of a drag, so this callback passes pointers and
        // the log writes "-" for a null one: "end A-" means that only the first was picked.
        connector->ConnectEndCallback.Add(*connector, [this](Person* p1, Person* p2) {
            log.push_back("end " + (p1 ? p1->ID() : std::string("-")) + (p2 ? p2->ID() : std::string("-")));
        });
        Step();
    }

    // Each applies at the next frame and runs it; the log of that frame.
    std::vector<std::string> Press(Vec3 at) { return Do(&engine::InputScript::Press, at); }
    std::vector<std::string> MoveTo(Vec3 at) { return Do(&engine::InputScript::Move, at); }
    std::vector<std::string> Release(Vec3 at) { return Do(&engine::InputScript::Release, at); }
    // The event is scheduled for the coming frame, then the log is cleared and one frame runs.
    // Clearing before the step keeps callbacks of earlier frames out of the result.
    std::vector<std::string> Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, Vec3, int),
                                Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        log.clear();
        Step();
        return log;
    }
    using Log = std::vector<std::string>;

    engine::Camera* camera = nullptr;
    Person *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    CoupleConnector* connector = nullptr;
    std::vector<std::string> log;
    // The end point given by the latest drag callback; it keeps its old value through frames
    // without one.
    Vec3 lastEnd;
};

TEST_F(CoupleConnectorTest, APressOnGroundThenASlideOntoAPersonPicksTheFirstPerson) {
    EXPECT_EQ(Press({-3, -3, 0}), Log{});
    EXPECT_TRUE(connector->IsDragging());
    EXPECT_EQ(MoveTo({-3, -1.5f, 0}), Log{});
    EXPECT_EQ(MoveTo({-3, 0, 0}), Log{"p1 A"});  // no drag callback in that frame
    EXPECT_EQ(MoveTo({-3, 2, 0}), Log{"drag"});
    EXPECT_EQ(Release({-3, 2, 0}), Log{"end A-"});
}

// The end is reported even when the drag never touched a person.
TEST_F(CoupleConnectorTest, APressAndReleaseOnGroundEndsWithNobody) {
    EXPECT_EQ(Press({2, -4, 0}), Log{});
    EXPECT_EQ(Release({2, -4, 0}), Log{"end --"});
    EXPECT_FALSE(connector->IsDragging());
}

TEST_F(CoupleConnectorTest, TheLineSnapsToTheNearestPersonOnTheWay) {
    EXPECT_EQ(Press({-3, 0, 0}), Log{"p1 A"});
    // The pointer jumps from A to C in one frame, yet B at x = 0 lies between them and is the one
    // connected. The line's end then sits on B's position and not under the pointer.
    EXPECT_EQ(MoveTo({3, 0, 0}), (Log{"p2 AB", "drag"}));  // the pointer is on C
    EXPECT_EQ(lastEnd, b->GetTransform().GetPosition());
    EXPECT_EQ(Release({3, 0, 0}), Log{"end AB"});
}

TEST_F(CoupleConnectorTest, MovingWithinTheSecondPersonConnectsOnceAndSlidingOffDisconnectsOnce) {
    Press({-3, 0, 0});
    EXPECT_EQ(MoveTo({0, 0.1f, 0}), (Log{"p2 AB", "drag"}));
    EXPECT_EQ(MoveTo({0.2f, -0.2f, 0}), Log{"drag"});
    EXPECT_EQ(MoveTo({0.3f, 0.3f, 0}), Log{"drag"});
    // Losing the second person does not end the drag: A stays picked, and the same frame already
    // reports the new free end.
    EXPECT_EQ(MoveTo({-1.5f, -3, 0}), (Log{"off AB", "drag"}));
    // The free end follows the pointer at the first person's depth.
    EXPECT_NEAR(lastEnd.x, -1.5f, 1e-4f);
    EXPECT_NEAR(lastEnd.y, -3, 1e-4f);
    EXPECT_FLOAT_EQ(lastEnd.z, 0);
    EXPECT_EQ(MoveTo({-1, -3.5f, 0}), Log{"drag"});
    EXPECT_EQ(Release({-1, -3.5f, 0}), Log{"end A-"});
}

TEST_F(CoupleConnectorTest, DisablingTheConnectorMidDragEndsItWithoutACallback) {
    Press({-3, 0, 0});
    MoveTo({0, 0, 0});
    connector->SetConnectEnabled(false);
    EXPECT_FALSE(connector->IsDragging());
    // The drag was dropped when the connector was disabled, so neither this release nor the frame
    // after enabling it again may report an end.
    EXPECT_EQ(Release({0, 0, 0}), Log{});
    connector->SetConnectEnabled(true);
    log.clear();
    Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(CoupleConnectorTest, PersonsWithTheirColliderOffOrHiddenAreNeverFound) {
    b->SetColliderEnabled(false);
    d->GetSceneObject().SetActive(false);
    EXPECT_EQ(connector->ProcessHitFromCamera({0, 0, 0}), nullptr);
    EXPECT_EQ(connector->ProcessHitFromCamera({0, 4, 0}), nullptr);
    EXPECT_EQ(connector->ProcessHitFromCamera({3, 0, 0}), c);
    // With B matched the line from A reaches C; towards D it ends at the pointer.
    EXPECT_EQ(connector->ProcessHitFromPerson(*a, {3, 0, 0}).second, c);
    // The pointer is given at depth -10 and the end comes back at 0, the depth of A.
    auto [end, hit] = connector->ProcessHitFromPerson(*a, {0, 4, -10});
    EXPECT_EQ(hit, nullptr);
    EXPECT_EQ(end, (Vec3{0, 4, 0}));
    // The press lands on B and the move on D, but neither can be hit, so the drag goes on without
    // a first person and nothing is reported.
    EXPECT_EQ(Press({0, 0, 0}), Log{});
    EXPECT_EQ(MoveTo({0, 4, 0}), Log{});
}

TEST_F(CoupleConnectorTest, TheLineRunsBetweenItsEndsSolidOrDashed) {
    engine::SceneObject* object = engine::Instantiate(engine::Prefab{CoupleTemplates::kCoupleLineKey, CoupleTemplates::BuildLine},
                                                      static_cast<engine::SceneObject*>(nullptr));
    auto& line = *object->GetComponent<CoupleLine>();
    line.SetLineStartPos({-2, 1, 0});
    line.SetLineEndPos({4, -3, 0});
    // The centre is the midpoint of the two ends: (-2 + 4) / 2 = 1 and (1 - 3) / 2 = -1.
    EXPECT_EQ(line.GetCenterPos(), (Vec3{1, -1, 0}));
    EXPECT_EQ(line.Line()->GetPoints(), (std::vector<Vec3>{{-2, 1, 0}, {4, -3, 0}}));
    line.SetLineDashed(true);
    EXPECT_TRUE(line.Line()->GetDashed());
    line.SetLineDashed(false);
    EXPECT_FALSE(line.Line()->GetDashed());
    line.SetLineEnabled(false);
    EXPECT_FALSE(line.Line()->IsEnabled());
    // A copy for a finished connection draws its own line.
    engine::SceneObject* copy = engine::Instantiate(*object);
    auto& copied = *copy->GetComponent<CoupleLine>();
    EXPECT_NE(copied.Line(), line.Line());
    EXPECT_EQ(copied.GetCenterPos(), (Vec3{1, -1, 0}));
    // Removing the original's line must leave the copy's alone. A frame runs before the check, so
    // a removal that takes effect later would show as well.
    line.DestroyLine();
    Step();
    EXPECT_NE(copied.Line(), nullptr);
}

}  // namespace
