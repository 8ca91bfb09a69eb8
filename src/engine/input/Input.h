#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"

union SDL_Event;

namespace engine {

class Engine;

// One pointer as sampled this frame. `held` is true from the frame it went down (`down`) up to the frame
// before it went up (`up`, where `held` is false again). A pointer never goes down and up in one frame: a
// release that arrives in the frame of its press is applied at the next sampling, so every press is seen.
struct PointerState {
    int id = kMousePointer;
    Vec2 position;       // screen pixels, bottom-left origin
    Vec2 delta;          // movement since the previous frame
    Vec2 pressPosition;  // where it last went down
    bool down = false;
    bool held = false;
    bool up = false;
    bool present = false;  // the mouse once it has been seen; a touch while it lasts (and on its up frame)
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 delta;
    TouchPhase phase = TouchPhase::Ended;
};

// The engine's input (a module: engine.Module<Input>()): sampled once per frame, in the SampleInput phase,
// from SDL's events (polled there while SDL video is up) and from the scripted feed. SDL's quit goes to
// Application::Quit, window focus to NotifyFocus (losing it releases everything held), minimising and
// restoring to NotifyPause. Screen points are pixels with the origin at the bottom-left corner, y going up
// (as the camera's screen points): an SDL window point (x, y) becomes (x, height - y), scaled to the screen
// size when the window and the drawn screen differ in size.
class Input {
public:
    // Standalone: sampled by the caller (tests of the state itself).
    Input() = default;
    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // The current engine's.
    static Input& Current();

    // The primary pointer: the first finger still down (or up this frame), else the mouse's left button.
    const PointerState& Pointer() const { return primary_; }
    bool PointerDown() const { return primary_.down; }
    bool PointerHeld() const { return primary_.held; }
    bool PointerUp() const { return primary_.up; }
    Vec2 PointerPosition() const { return primary_.position; }

    // Every pointer present this frame: the mouse first (once seen), then the touches in the order they began.
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    const PointerState* FindPointer(int id) const;

    // Touches only (the mouse is not a touch), in the order they began; one that ended this frame still counts.
    int TouchCount() const { return int(touches_.size()); }
    // Out of range: an ended touch with finger id -1.
    Touch GetTouch(int index) const;
    // With multi-touch off only the first finger is seen. In an engine the Application's switch decides.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool MultiTouchEnabled() const { return multiTouch_; }

    bool KeyDown(Key key) const { return keysDown_.count(key) > 0; }
    bool KeyHeld(Key key) const { return keysHeld_.count(key) > 0; }
    bool KeyUp(Key key) const { return keysUp_.count(key) > 0; }
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // The mouse wheel's movement this frame, in wheel steps (y > 0 away from the user).
    Vec2 ScrollDelta() const { return scroll_; }

    InputScript& Script() { return script_; }
    // The frame number the next sampling applies (what scripted events are scheduled against): the frame
    // count of the next frame, or of this one while its input has not been sampled yet.
    int64_t NextFrame() const;

    // Queues an event for the next sampling.
    void Push(const InputEvent& event) { queue_.push_back(event); }
    // Releases every pointer and key at the next sampling (focus lost).
    void ReleaseAll();

    // The size of the drawn screen, in pixels; the y flip of SDL points uses its height.
    void SetScreenSize(Vec2 size) { screenSize_ = size; screenSizeSet_ = true; }
    // Until SetScreenSize is called: the render module's screen, or else the size of the window the last SDL
    // event came from.
    Vec2 ScreenSize() const { return screenSize_; }
    // A point of an SDL window of the given size, as a screen point.
    Vec2 FromWindowPoint(float x, float y, Vec2 windowSize) const;

    // Turns an SDL input event into queued events; other events are ignored. False when it was not an input event.
    bool HandleSdlEvent(const SDL_Event& event);

    // Applies the queued events and the scripted ones due at `frame`.
    void Sample(int64_t frame);
    // Polls SDL's event queue: input events are queued, quit/focus/pause go to the Application.
    void PollSdlEvents();

private:
    bool Apply(const InputEvent& e, std::unordered_set<int>& changedPointers, std::unordered_set<Key>& changedKeys);
    PointerState* Find(int id);
    int FingerFor(int64_t sdlFinger, bool create);

    void SampleFrame();
    bool HandleWindowEvent(const SDL_Event& event);

    Engine* engine_ = nullptr;
    InputScript script_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> carried_;
    std::vector<PointerState> pointers_;
    std::vector<Touch> touches_;
    PointerState primary_;
    Vec2 scroll_;
    std::unordered_set<Key> keysDown_, keysHeld_, keysUp_;
    std::unordered_map<int64_t, int> sdlFingers_;
    Vec2 screenSize_{540, 960};
    bool screenSizeSet_ = false;
    bool renderSized_ = false;
    int64_t lastFrame_ = 0;
    bool multiTouch_ = true;
};

}  // namespace engine
