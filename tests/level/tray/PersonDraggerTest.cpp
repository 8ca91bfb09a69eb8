/*
 * Drives the card dragger with pointer input, one frame at a time, and checks which cards move,
 * which slots become selected and which callbacks fire. Tests start from the scene built in SetUp,
 * send presses, moves and releases through the input module, then read live positions, sorting
 * layers, the scroll offset and the log filled by the callbacks. A gesture on a card starts
 * undecided and turns into a card drag or a tray scroll. Both branches are followed to their ends:
 * a drop on a slot, a flight home, lost window focus, or dragging switched off.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/ViewBuilder.h"
#include "level/drag/PersonDragger.h"
#include "level/drag/PersonToSlotAssigner.h"
#include "level/tray/TrayFixture.h"

using namespace kinloom;
using engine::Vec3;

namespace {

// A phone-shaped screen, 100 pixels a world unit; a tray of six cards at the bottom (it scrolls), two slots
// above it, and the dragger recording what it reports.
class PersonDraggerTest : public traytest::TrayFixture {
protected:
    void SetUp() override {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
        // The orthographic size is half the height of the view: 2 x 6.4 = 12.8 units over 1280
        // pixels, hence 100 pixels a unit.
        camera = &MakeMainCamera(6.4f);

        tray = &MakeTray(7.2f, {0, -5, 0});
        cards = Fill(*tray, {"M1", "M2", "M3", "M4", "M5", "M6"});
        // Finishing the rearrangement at once sets the scroll bounds and puts the row at rest, so
        // positions read by a test are not those of a running tween.
        tray->AnimateRearrangePerson().Complete();
        slotA = &MakeSlot("A", {-1.5f, 2, 0});
        slotB = &MakeSlot("B", {1.5f, 2, 0});

        dragger = &Create("PersonDragger").AddComponent<PersonDragger>();
        dragger->_camera = camera;
        dragger->HitCallback.Add(*dragger, [this] { log.push_back("hit"); });
        dragger->StartDragPersonCallback.Add(*dragger, [this](Person& p) { log.push_back("drag " + p.ID()); });
        dragger->PutCallback.Add(*dragger, [this](PersonDrawer& d, Person& p, PersonSlot& s) {
            // The suffix appears only when the reported drawer is not this tray, so an expected
            // "put" entry without it checks the drawer argument too.
            log.push_back("put " + p.ID() + " " + s.GetSceneObject().GetName() + (&d == tray ? "" : " elsewhere"));
        });
        Step();
    }

    // Each applies at the next frame and runs it.
    void Press(Vec3 at) { Do(&engine::InputScript::Press, at); }
    void MoveTo(Vec3 at) { Do(&engine::InputScript::Move, at); }
    void Release(Vec3 at) { Do(&engine::InputScript::Release, at); }
    // Queues one scripted pointer action for the coming frame, then runs that frame. Scripting has
    // to come before Step(), or the checks after the call would see the state from before the
    // action. The action is picked by member pointer, so the three wrappers share the frame,
    // camera and pointer id.
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, Vec3, int), Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        Step();
    }

    // Reads where the card is now, not its place in the row. A test that needs the resting place
    // must copy the result before the card moves.
    Vec3 Home(int i) const { return cards[i]->GetTransform().GetPosition(); }
    int LayerOf(int i) const { return cards[i]->CurrentSortingLayer(); }
    static int Layer(const char* name) { return engine::SortingLayers::IndexOf(name); }
    float ContentX() const { return tray->ContentTransform()->GetLocalPosition().x; }
    // The caller passes the place it stored earlier; the card's live position is compared with it
    // after each step, within a limit of 60.
    bool ReachesHome(int i, Vec3 home) {
        return StepUntil([&] { return Vec3::Distance(Home(i), home) < 1e-4f; }, 60);
    }

    engine::Camera* camera = nullptr;
    PersonDrawer* tray = nullptr;
    std::vector<Person*> cards;
    PersonSlot* slotA = nullptr;
    PersonSlot* slotB = nullptr;
    PersonDragger* dragger = nullptr;
    std::vector<std::string> log;
};

// Follows one drag from touch to lift. Foreground1 is the card's layer in the row and Foreground2
// its layer while carried, so the layer shows which state the card is in.
TEST_F(PersonDraggerTest, AnUpwardMoveLiftsTheCardWhichFollowsThePointer) {
    const Vec3 home = Home(2);
    Press(home);
    EXPECT_EQ(LayerOf(2), Layer("Foreground1"));
    MoveTo(home + Vec3{0, 0.2f, 0});
    // IsDragPerson() is an optional: empty while undecided, true for a card drag, false for a
    // scroll. An empty optional equals neither bool, so this comparison also fails if no decision
    // was made.
    EXPECT_EQ(dragger->IsDragPerson(), true);
    // The sideways 0.4 comes after the lift, so it moves the card and no longer turns the gesture
    // into a scroll. The path ends at y = -2, below the slots at y = 2, so no snapping disturbs
    // the position checks.
    for (float y : {0.5f, 1.5f, 3.0f}) MoveTo(home + Vec3{0.4f, y, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M3"}));
    EXPECT_NEAR(Home(2).x, home.x + 0.4f, 1e-3f);  // the centre under the pointer, no offset
    EXPECT_NEAR(Home(2).y, home.y + 3, 1e-3f);
    EXPECT_FLOAT_EQ(Home(2).z, home.z);
    EXPECT_EQ(LayerOf(2), Layer("Foreground2"));
}

TEST_F(PersonDraggerTest, SidewaysOrDownwardMovesScrollTheTrayInstead) {
    struct Case {
        const char* name;
        std::vector<Vec3> moves;  // from the press; the last one decides
    };
    const Case cases[] = {
        {"sideways with a little up", {{0.35f, 0.1f, 0}}},
        {"down, then sideways", {{0, -0.5f, 0}, {-0.3f, -0.5f, 0}}},
    };
    // Both cases share one tray, so the start offset and the card's place are read anew in each
    // round; the first round leaves the row 0.5 further right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        const Vec3 home = Home(2);
        const float x0 = ContentX();
        Press(home);
        for (Vec3 m : c.moves) MoveTo(home + m);
        EXPECT_EQ(dragger->IsDragPerson(), false);
        EXPECT_FLOAT_EQ(ContentX(), x0);  // deciding moves nothing
        // Scrolling is measured from the point where the gesture was decided, not from the press.
        // In the first case that point is 0.35 right of the press, yet only the further 0.5
        // reaches the content.
        Vec3 last = home + c.moves.back();
        MoveTo(last + Vec3{0.5f, 0, 0});
        EXPECT_NEAR(ContentX(), x0 + 0.5f, 1e-3f);
        Release(last + Vec3{0.5f, 0, 0});
        EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
        EXPECT_EQ(cards[2]->GetTransform().GetParent(), tray->ContentTransform().Get());
        EXPECT_NE(LayerOf(2), Layer("Foreground2"));
        EXPECT_FALSE(dragger->IsDragging());
    }
}

// After the decision at -0.4, a step of 0.03 is too small to scroll, but the reference point stays
// at -0.4. At -0.46 the distance from it is 0.06, which is applied whole. Were the reference moved
// on every frame, a slow finger would never scroll the row.
TEST_F(PersonDraggerTest, ScrollStepsBelowTheThresholdAddUp) {
    const Vec3 home = Home(2);
    Press(home);
    MoveTo(home + Vec3{-0.4f, 0, 0});
    ASSERT_EQ(dragger->IsDragPerson(), false);
    const float x0 = ContentX();
    MoveTo(home + Vec3{-0.43f, 0, 0});
    EXPECT_FLOAT_EQ(ContentX(), x0);
    MoveTo(home + Vec3{-0.46f, 0, 0});
    EXPECT_NEAR(ContentX(), x0 - 0.06f, 1e-3f);
    MoveTo(home + Vec3{-9, 0, 0});
    EXPECT_FLOAT_EQ(ContentX(), tray->MinScrollX());  // never past the end of the row
}

TEST_F(PersonDraggerTest, ReleaseWhileUndecidedReportsNothing) {
    const Vec3 home = Home(0);
    Press(home);
    MoveTo(home + Vec3{0.1f, 0.1f, 0});
    Release(home + Vec3{0.1f, 0.1f, 0});
    // Extra frames give a wrongly started return flight time to show itself in the exact position
    // check below.
    Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
    EXPECT_EQ(Home(0), home);
    EXPECT_EQ(LayerOf(0), Layer("Foreground1"));
    EXPECT_FALSE(dragger->IsDragging());

    // A press between the cards holds the tray but lifts nothing.
    log.clear();
    // The midpoint of two neighbouring cards lies on the tray but on no card. "hit" is still
    // logged, so that callback reports a touch on the tray, not on a card, and the 0.5 upward move
    // finds nothing to lift.
    const Vec3 gap = (Home(3) + Home(4)) * 0.5f;
    Press(gap);
    MoveTo(gap + Vec3{0, 0.5f, 0});
    Release(gap + Vec3{0, 0.5f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
}

TEST_F(PersonDraggerTest, TheDropGoesToTheLastSlotPassedEvenWhenReleasedBesideIt) {
    const Vec3 home = Home(1);
    Press(home);
    MoveTo(home + Vec3{0, 0.3f, 0});
    // The pointer is 0.2 and 0.1 off the slot's centre; the card takes the centre itself, so its x
    // is -1.5 and not -1.3.
    MoveTo(slotA->GetTransform().GetPosition() + Vec3{0.2f, 0.1f, 0});
    EXPECT_TRUE(slotA->IsSelected());
    EXPECT_NEAR(Home(1).x, -1.5f, 1e-4f);  // snapped onto the slot
    MoveTo(slotB->GetTransform().GetPosition() + Vec3{-0.2f, 0, 0});
    EXPECT_FALSE(slotA->IsSelected());
    EXPECT_TRUE(slotB->IsSelected());
    // The release comes 1.2 above the centre with no move there first, so slot B is still the
    // selected one and receives the card. A move off the slot before the release would have
    // cleared the selection.
    Release(slotB->GetTransform().GetPosition() + Vec3{0, 1.2f, 0});  // off the slot
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M2", "put M2 PersonSlotB"}));
    EXPECT_FALSE(slotA->IsSelected());
    EXPECT_FALSE(slotB->IsSelected());
    EXPECT_NEAR(Home(1).x, 1.5f, 1e-4f);
    EXPECT_NEAR(Home(1).y, 2, 1e-4f);
}

TEST_F(PersonDraggerTest, LosingWindowFocusOverASlotIsNoDrop) {
    const Vec3 home = Home(1);
    Press(home);
    MoveTo(home + Vec3{0, 0.3f, 0});
    MoveTo(slotA->GetTransform().GetPosition());
    ASSERT_TRUE(slotA->IsSelected());
    // Focus goes first, then the forced release, both before the next frame. The dragger thus
    // meets a release that came with lost focus and must send the card home, although a slot is
    // selected and an ordinary release here would report "put".
    GetEngine().GetApplication().NotifyFocus(false);
    GetEngine().Module<engine::Input>().ReleaseAll();  // what the window's focus loss does
    Step();
    EXPECT_FALSE(slotA->IsSelected());
    EXPECT_FALSE(dragger->IsDragging());
    EXPECT_TRUE(ReachesHome(1, home));
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M2"}));
}

TEST_F(PersonDraggerTest, ADropAwayFromEverySlotFliesHome) {
    const Vec3 home = Home(4);
    Press(home);
    MoveTo(home + Vec3{0, 0.5f, 0});
    MoveTo({-3, 5, 0});  // far above the tray
    MoveTo({-3, 5.5f, 0});
    EXPECT_FALSE(slotA->IsSelected());  // followed the pointer off the slot
    Release({-3, 5.5f, 0});
    // The card keeps the carried layer during the flight, so it passes over the row, and drops to
    // Foreground1 on arrival.
    EXPECT_EQ(LayerOf(4), Layer("Foreground2"));
    // 48 frames at 60 a second are 0.8 s, the longest a return flight may take.
    Step(48);  // home within 0.8 s
    EXPECT_NEAR(Vec3::Distance(Home(4), home), 0, 1e-4f);
    EXPECT_EQ(LayerOf(4), Layer("Foreground1"));
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M5"}));
}

// On a tray the arranger scaled up to keep its cards readable, a lifted card takes a slot's size, so over the
// board it covers one slot and no more; on its way home it grows back to the row's size.
TEST_F(PersonDraggerTest, ACardLiftedOffAScaledTrayIsSlotSizedUntilItIsHomeAgain) {
    tray->GetTransform().SetLocalScale(1.6f);
    // Read after the scaling, because enlarging the tray also moves its cards in world space.
    const Vec3 home = Home(1);
    Press(home);
    EXPECT_NEAR(cards[1]->GetTransform().GetLossyScale().x, 1.6f, 1e-4f) << "a touch alone leaves it in the row";
    MoveTo(home + Vec3{0, 0.5f, 0});
    MoveTo(slotA->GetTransform().GetPosition());
    EXPECT_NEAR(cards[1]->GetTransform().GetLossyScale().x, 1.f, 1e-4f) << "over a slot, a slot's size";
    MoveTo({-3, 5.5f, 0});
    Release({-3, 5.5f, 0});
    Step(48);
    EXPECT_NEAR(Vec3::Distance(Home(1), home), 0, 1e-4f);
    EXPECT_NEAR(cards[1]->GetTransform().GetLossyScale().x, 1.6f, 1e-4f) << "home at the row's size";
}

TEST_F(PersonDraggerTest, ACardCaughtOnItsWayHomeFollowsThePointer) {
    const Vec3 home = Home(4);
    Press(home);
    MoveTo(home + Vec3{0, 0.5f, 0});
    MoveTo({-3, 5.5f, 0});
    Release({-3, 5.5f, 0});
    // Six frames are 0.1 s, enough to leave the release point but not to arrive; the distance
    // check below guards that the card is really caught in the air.
    Step(6);  // the flight home is under way
    const Vec3 caught = Home(4);
    ASSERT_GT(Vec3::Distance(caught, home), 1);
    Press(caught);
    MoveTo(caught + Vec3{0, 0.3f, 0});
    // Two further moves, each checked at once: a return tween still running would pull the card
    // off the pointer towards the tray.
    for (Vec3 at : {Vec3{-2, 4, 0}, Vec3{-2.5f, 4.5f, 0}}) {
        MoveTo(at);
        EXPECT_NEAR(Home(4).x, at.x, 1e-3f);
        EXPECT_NEAR(Home(4).y, at.y, 1e-3f);
    }
    Release({-2.5f, 4.5f, 0});
    // The second flight must end at the place in the row, not at the point in the air where the
    // card was caught.
    EXPECT_TRUE(ReachesHome(4, home));
    EXPECT_EQ(LayerOf(4), Layer("Foreground1"));
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M5", "hit", "drag M5"}));
}

// The flight the play loop starts after a wrong drop stops as well when the card is picked up again, so a
// right drop then is not pulled off its slot by the old flight.
TEST_F(PersonDraggerTest, ACardCaughtOnItsWayHomeAfterAWrongDropFollowsThePointer) {
    const Vec3 home = Home(1);
    Press(home);
    MoveTo(home + Vec3{0, 0.3f, 0});
    MoveTo(slotA->GetTransform().GetPosition());
    Release(slotA->GetTransform().GetPosition());
    ASSERT_EQ(log.back(), "put M2 PersonSlotA");
    // A drop on a slot leaves the card there until a return is asked for. The tween handle is kept
    // so that its end can be checked after the second lift.
    const engine::tween::Tween flight = dragger->AnimateReturnCurrPerson();
    ASSERT_TRUE(flight.IsValid());
    Step(6);
    const Vec3 caught = Home(1);
    ASSERT_GT(Vec3::Distance(caught, home), 0.5f);
    Press(caught);
    MoveTo(caught + Vec3{0, 0.3f, 0});
    EXPECT_FALSE(flight.IsActive());
    const Vec3 at{-2, 4, 0};
    MoveTo(at);
    // Waiting matters here: a flight that was only delayed, or still held the card, would show as
    // a shift from the pointer within these frames.
    Step(60);  // long past the old flight's end
    EXPECT_NEAR(Home(1).x, at.x, 1e-3f);
    EXPECT_NEAR(Home(1).y, at.y, 1e-3f);
}

TEST_F(PersonDraggerTest, SwitchingDraggingOffEndsTheGesture) {
    // Mid card drag: the card flies home and the slot lets go.
    const Vec3 home = Home(0);
    Press(home);
    MoveTo(home + Vec3{0, 0.3f, 0});
    MoveTo(slotA->GetTransform().GetPosition());
    ASSERT_TRUE(slotA->IsSelected());
    // The checks right after this call run without a frame in between, so the slot must be
    // released and the gesture ended inside the call itself.
    dragger->SetDragEnabled(false);
    EXPECT_FALSE(slotA->IsSelected());
    EXPECT_FALSE(dragger->IsDragging());
    MoveTo(slotB->GetTransform().GetPosition());
    // The pointer is still down and now lets go over slot B. With the gesture already ended this
    // must not count as a drop, so the log gains no "put".
    Release(slotB->GetTransform().GetPosition());
    EXPECT_TRUE(ReachesHome(0, home));
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M1"}));

    // Mid scroll: the scroll just ends where it is.
    dragger->SetDragEnabled(true);
    Press(Home(2));
    MoveTo(Home(2) + Vec3{0.4f, 0, 0});
    // Home(2) is live, but deciding on a scroll moves nothing, so this is still measured from the
    // pressed place and scrolls the row by 0.1.
    MoveTo(Home(2) + Vec3{0.5f, 0, 0});
    float x = ContentX();
    dragger->SetDragEnabled(false);
    MoveTo(Home(2) + Vec3{2, 0, 0});
    EXPECT_FLOAT_EQ(ContentX(), x);
    Release(Home(2));
    EXPECT_FALSE(dragger->IsDragging());
    EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M1", "hit"}));
}

// The sheet covers the whole 720 x 1280 screen. Not even "hit" may be logged, so the press has to
// be refused before the tray is looked at.
TEST_F(PersonDraggerTest, APressOnUiCoveringTheBoardIsIgnored) {
    engine::SceneObject& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::ui::ViewBuilder(canvas).Image("Sheet", engine::Color::Black()).Size({720, 1280}).Group();
    Step();
    Press(Home(2));
    MoveTo(Home(2) + Vec3{0, 0.5f, 0});
    Release(Home(2) + Vec3{0, 0.5f, 0});
    EXPECT_TRUE(log.empty());

    // The same press works once the sheet is inactive, which shows that the sheet blocked it and
    // not something else in the canvas.
    engine::ui::FindInView(canvas, "Sheet")->SetActive(false);
    Step();
    Press(Home(2));
    EXPECT_EQ(log, (std::vector<std::string>{"hit"}));
}

// The mouse as a window reports it (pixels, top-left origin, y down) rather than scripted world points, so
// the whole road from window point to world point is under test, in a tall and a wide window.
TEST_F(PersonDraggerTest, TheMouseInARealWindowLiftsSnapsFliesHomeAndScrolls) {
    struct Window {
        int width, height;
    };
    for (Window w : {Window{720, 1280}, Window{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({w.width, w.height}));
        camera->SetOrthographicSize(8);  // the smallest framing of a sublevel
        // An off-centre camera makes a conversion that forgets the camera's position fail.
        camera->GetTransform().SetPosition({0.7f, -1.3f, -10});
        Step();
        // 1280 / 16 gives 80 pixels a unit in the tall window, 720 / 16 gives 45 in the wide one.
        const float ppu = float(w.height) / 16;  // window pixels per world unit
        const Vec3 cam = camera->GetTransform().GetPosition();
        auto pixelOf = [&](Vec3 world) {
            return std::pair<int, int>{int(std::lround(w.width / 2.f + (world.x - cam.x) * ppu)),
                                       int(std::lround(w.height / 2.f - (world.y - cam.y) * ppu))};
        };
        // Turns a whole pixel back into the world point it stands for. Rounding can shift a point
        // by half a pixel, about 0.011 units at 45 pixels a unit, which is more than the 1e-3
        // tolerance, so expectations are computed from the pixel sent.
        auto worldOf = [&](std::pair<int, int> px) {
            return Vec3{cam.x + (float(px.first) - w.width / 2.f) / ppu, cam.y + (w.height / 2.f - float(px.second)) / ppu, 0};
        };
        // One event, one frame. Motion and button events keep their coordinates in different
        // members of the SDL union, so the type decides which to fill.
        auto send = [&](Uint32 type, std::pair<int, int> px) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = px.first;
                e.motion.y = px.second;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = px.first;
                e.button.y = px.second;
            }
            GetEngine().Module<engine::Input>().HandleSdlEvent(e);
            Step();
        };
        auto offset = [](std::pair<int, int> px, float dx, float dy) {
            return std::pair<int, int>{px.first + int(std::lround(dx)), px.second + int(std::lround(dy))};
        };
        log.clear();

        // Up in the window is down in its pixel rows.
        const Vec3 home = Home(2);
        const auto press = pixelOf(home);
        send(SDL_MOUSEBUTTONDOWN, press);
        send(SDL_MOUSEMOTION, offset(press, 0, -0.1f * ppu));
        EXPECT_FALSE(dragger->IsDragPerson().has_value());
        // 0.2 units are 16 pixels in the tall window and 9 in the wide one; the same world
        // distance lifts the card in both, so the threshold does not depend on window size.
        send(SDL_MOUSEMOTION, offset(press, 0, -0.2f * ppu));
        EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M3"}));

        send(SDL_MOUSEMOTION, offset(pixelOf(slotA->GetTransform().GetPosition()), 4, -3));
        EXPECT_TRUE(slotA->IsSelected());
        EXPECT_NEAR(Home(2).x, slotA->GetTransform().GetPosition().x, 1e-4f);
        EXPECT_NEAR(Home(2).y, slotA->GetTransform().GetPosition().y, 1e-4f);

        const auto away = pixelOf({3.5f, 5, 0});
        send(SDL_MOUSEMOTION, away);
        EXPECT_FALSE(slotA->IsSelected());
        EXPECT_NEAR(Home(2).x, worldOf(away).x, 1e-3f);
        EXPECT_NEAR(Home(2).y, worldOf(away).y, 1e-3f);
        send(SDL_MOUSEBUTTONUP, away);
        EXPECT_TRUE(ReachesHome(2, home));
        EXPECT_EQ(LayerOf(2), Layer("Foreground1"));

        // Sideways: the row follows the mouse once the gesture is a scroll.
        const float x0 = ContentX();
        send(SDL_MOUSEBUTTONDOWN, press);
        send(SDL_MOUSEMOTION, offset(press, -0.4f * ppu, 0));
        EXPECT_EQ(dragger->IsDragPerson(), false);
        const auto scrolled = offset(press, -0.9f * ppu, 0);
        send(SDL_MOUSEMOTION, scrolled);
        // Taken as the difference of the two sent pixels in world units, since rounding makes it
        // not exactly -0.5.
        EXPECT_NEAR(ContentX(), x0 + worldOf(scrolled).x - worldOf(offset(press, -0.4f * ppu, 0)).x, 1e-3f);
        send(SDL_MOUSEBUTTONUP, scrolled);
        EXPECT_EQ(log, (std::vector<std::string>{"hit", "drag M3", "hit"}));
        EXPECT_FALSE(dragger->IsDragging());
        // Undoes the scroll, so the second window starts with the row where the first one did.
        tray->Scroll(x0 - ContentX());
    }
}

TEST_F(PersonDraggerTest, ReturnNeedsARecordedPress) {
    // Without a press there is no recorded place to fly back to. Both calls answer with an invalid
    // tween, which a caller can detect with IsValid().
    EXPECT_FALSE(dragger->AnimateReturnPerson(*tray, *cards[0]).IsValid());
    EXPECT_FALSE(dragger->AnimateReturnCurrPerson().IsValid());
}

TEST_F(PersonDraggerTest, AssignerMovesTheCardOntoTheSlotAndFreesTheOldOne) {
    auto& assigner = cards[0]->GetSceneObject().AddComponent<PersonToSlotAssigner>();
    assigner._person = cards[0];
    // Two assignments in a row: the second has to free slot A, or it would stay occupied by a card
    // that has left.
    assigner.AssignToSLot(*slotA);
    assigner.AssignToSLot(*slotB);
    EXPECT_TRUE(slotA->IsPuttable());
    EXPECT_FALSE(slotB->IsPuttable());
    EXPECT_EQ(cards[0]->Slot(), slotB);
    EXPECT_NEAR(Home(0).x, 1.5f, 1e-4f);
    // A placed card has its collider off and its border on, the reverse of its look in the tray.
    EXPECT_FALSE(cards[0]->_collider->IsEnabled());
    EXPECT_TRUE(cards[0]->_borderRenderer->IsEnabled());
}

}  // namespace
