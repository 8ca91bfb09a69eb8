/*
 * Drives Input alone, with no engine around it. Events are queued through a script, by Push or as
 * SDL events, and Sample applies those due for the given frame; the getters then describe that
 * frame. Held state and positions carry over from one sample to the next, so each test samples its
 * frames in rising order.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

struct Seen {
    bool down, held, up;
    Vec2 pos;
};

// Samples frames first..last and records the primary pointer of each.
std::vector<Seen> SampleFrames(Input& in, int64_t first, int64_t last) {
    std::vector<Seen> out;
    for (int64_t f = first; f <= last; ++f) {
        // The getters show only the latest sample, so their values are copied out before the next
        // one.
        in.Sample(f);
        out.push_back({in.PointerDown(), in.PointerHeld(), in.PointerUp(), in.PointerPosition()});
    }
    return out;
}

}  // namespace

TEST(Input, ScriptedPressMoveReleaseGivesDownHeldUpOnTheirFrames) {
    Input in;
    // Frames 1 and 4 have no event, which shows the idle state and a pointer held still. On the
    // release frame held is already false, and the last position stays afterwards.
    in.Script().Press(2, {10, 20}).Move(3, {15, 25}).Release(5, {30, 40});
    auto seen = SampleFrames(in, 1, 6);
    struct Row { bool down, held, up; Vec2 pos; };
    const Row expected[] = {
        {false, false, false, {0, 0}},   // 1: nothing yet
        {true, true, false, {10, 20}},   // 2: press
        {false, true, false, {15, 25}},  // 3: move
        {false, true, false, {15, 25}},  // 4: held still
        {false, false, true, {30, 40}},  // 5: release
        {false, false, false, {30, 40}}, // 6: after
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        // Sampling began at frame 1, so index 0 is reported as frame 1.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].up, expected[i].up);
        EXPECT_EQ(seen[i].pos, expected[i].pos);
    }
}

TEST(Input, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
    Input in;
    // All four events are waiting before the first sample. The releases are put off to the next
    // sample, so a tap shorter than a frame still shows a down and then an up.
    in.Push(InputEvent::Down({1, 1}));
    in.Push(InputEvent::Up({2, 2}));
    in.Push(InputEvent::KeyPress(SDLK_a));
    in.Push(InputEvent::KeyRelease(SDLK_a));
    in.Sample(1);
    EXPECT_TRUE(in.PointerDown());
    EXPECT_FALSE(in.PointerUp());
    EXPECT_TRUE(in.KeyDown(SDLK_a));
    in.Sample(2);
    EXPECT_TRUE(in.PointerUp());
    // The position of the release is put off with it.
    EXPECT_EQ(in.PointerPosition(), Vec2(2, 2));
    EXPECT_TRUE(in.KeyUp(SDLK_a));
    EXPECT_FALSE(in.KeyHeld(SDLK_a));
}

TEST(Input, TouchesHaveFingerIdsAndTheFirstFingerIsPrimary) {
    Input in;
    // The last argument is the finger. On frame 3 finger 1 moves while finger 0 lifts, so one
    // sample has to report both.
    in.Script().Press(1, {5, 5}, 0).Press(2, {50, 50}, 1).Move(3, {60, 50}, 1).Release(3, {5, 5}, 0);
    in.Sample(1);
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.Sample(2);
    ASSERT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(1).fingerId, 1);
    // The second finger does not take over while the first is down.
    EXPECT_EQ(in.Pointer().id, 0);
    in.Sample(3);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);  // still counted on its up frame
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Moved);
    // Measured from the previous sample: 60 - 50 = 10.
    EXPECT_EQ(in.GetTouch(1).delta, Vec2(10, 0));
    EXPECT_TRUE(in.PointerUp());
    in.Sample(4);
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Pointer().id, 1);  // the remaining finger takes over
    EXPECT_TRUE(in.PointerHeld());
    // An index past the end gives a touch with finger -1 instead of an error.
    EXPECT_EQ(in.GetTouch(5).fingerId, -1);
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    Input in;
    in.SetMultiTouchEnabled(false);
    // Both fingers press on the same frame, and the second is ignored.
    in.Script().Press(1, {5, 5}, 0).Press(1, {9, 9}, 1);
    in.Sample(1);
    EXPECT_EQ(in.TouchCount(), 1);
}

TEST(Input, WheelMovementAddsUpWithinAFrame) {
    Input in;
    in.Script().Scroll(1, {0, 1}).Scroll(1, {0, 2});
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1.5f;
    // A flipped wheel has its sign turned, so the frame adds up to 1 + 2 - 1.5 = 1.5.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.HandleSdlEvent(e);
    in.Sample(1);
    EXPECT_EQ(in.ScrollDelta(), Vec2(0, 1.5f));
    // Scroll belongs to one frame and does not carry over.
    in.Sample(2);
    EXPECT_EQ(in.ScrollDelta(), Vec2(0, 0));
}

TEST(Input, ReleaseAllLetsGoOfHeldPointersAndKeys) {
    Input in;
    in.Script().Press(1, {3, 4}).KeyPress(1, SDLK_SPACE);
    in.Sample(1);
    // No release event was scripted. The up states come from this call and show on the next
    // sample.
    in.ReleaseAll();
    in.Sample(2);
    EXPECT_TRUE(in.PointerUp());
    EXPECT_TRUE(in.KeyUp(SDLK_SPACE));
}

TEST(Input, WorldPointsAreResolvedWhenTheEventIsApplied) {
    Input in;
    float offset = 0;
    // The callback reads offset by reference on frame 2, after it was set to 5, which gives 105.
    // Working the point out when it was scripted would give 100.
    in.Script().Press(2, [&]() -> std::optional<Vec2> { return Vec2{100 + offset, 10}; });
    in.Script().Move(3, []() -> std::optional<Vec2> { return std::nullopt; });  // cannot be placed: dropped
    in.Sample(1);
    offset = 5;
    in.Sample(2);
    EXPECT_EQ(in.PointerPosition(), Vec2(105, 10));
    in.Sample(3);
    EXPECT_EQ(in.PointerPosition(), Vec2(105, 10));
}

TEST(Input, SdlPointsAreFlippedToABottomLeftOrigin) {
    Input in;
    in.SetScreenSize({1080, 1920});
    // A 540x960 window drawn at twice its size: scaled, and y measured from the bottom.
    EXPECT_EQ(in.FromWindowPoint(0, 0, {540, 960}), Vec2(0, 1920));
    // The scale is 1080 / 540 = 2, so the point becomes (200, 1800) from the top, and y is 1920 -
    // 1800 = 120 from the bottom.
    EXPECT_EQ(in.FromWindowPoint(100, 900, {540, 960}), Vec2(200, 120));

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    EXPECT_TRUE(in.HandleSdlEvent(e));  // no such window: the screen size stands for it
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch: ignored
    in.HandleSdlEvent(e);
    in.Sample(1);
    EXPECT_TRUE(in.PointerDown());
    // Not scaled, only flipped: 1920 - 20 = 1900.
    EXPECT_EQ(in.PointerPosition(), Vec2(10, 1900));
    EXPECT_EQ(in.Pointers().size(), 1u);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids can be any number; the first finger down is reported as 0.
    f.tfinger.fingerId = 777;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    in.HandleSdlEvent(f);
    in.Sample(2);
    // The mouse button is still down, but the mouse does not count as a touch.
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // SDL gives finger positions as fractions of the window: 0.5 * 1080 = 540, and 1920 - 0.25 *
    // 1920 = 1440.
    EXPECT_EQ(in.GetTouch(0).position, Vec2(540, 1440));
}
