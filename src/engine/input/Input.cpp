/*
 * Turns SDL events, queued events and scripted events into one stable picture of pointers,
 * touches, keys and scroll per frame. The engine's SampleInput phase runs SampleFrame(), which
 * refreshes the screen size, drains SDL into the queue and then calls Sample(). Sample() clears
 * last frame's edges and feeds the events to Apply(), which accepts at most one press or release
 * per pointer or key. What Apply() refuses is carried to the next sample, so a press and release
 * arriving together are still seen as two separate frames.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The hook is bound to the engine's lifetime and captures `this`, so sampling happens once per
// SampleInput phase without further calls.
Input::Input(Engine& engine) : engine_(&engine) {
    engine.AddPhaseHook(FramePhase::SampleInput, engine.GetLifetime(), [this] { SampleFrame(); });
}

Input& Input::Current() { return Engine::Current().Module<Input>(); }

void Input::SampleFrame() {
    Application& app = engine_->GetApplication();
    multiTouch_ = app.IsMultiTouchEnabled();
    // The drawn screen's size flips SDL's y axis, unless someone set it explicitly.
    if (!screenSizeSet_)
        if (RenderSystem* render = engine_->FindModule<RenderSystem>()) {
            // Must precede the polling below: FromWindowPoint() scales and flips with screenSize_
            // while events are being translated. Setting renderSized_ also stops HandleSdlEvent()
            // from replacing this size with the window's.
            PixelSize size = render->ScreenSize();
            screenSize_ = {float(size.width), float(size.height)};
            renderSized_ = true;
        }
    // Without SDL video nothing is polled, yet Sample() still runs, so queued and scripted events
    // work headless.
    if (SDL_WasInit(SDL_INIT_VIDEO)) PollSdlEvents();
    Sample(engine_->GetTime().FrameCount());
}

// The frame whose sampling will take an event pushed now. With the clock at 12, it is 12 while
// frame 12 is unsampled and 13 once lastFrame_ is 12. Without an engine the frames simply count on
// from the last sample.
int64_t Input::NextFrame() const {
    if (!engine_) return lastFrame_ + 1;
    int64_t frame = engine_->GetTime().FrameCount();
    return lastFrame_ >= frame ? frame + 1 : frame;
}

void Input::PollSdlEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (HandleSdlEvent(e)) continue;
        HandleWindowEvent(e);
    }
}

bool Input::HandleWindowEvent(const SDL_Event& e) {
    if (!engine_) return false;
    Application& app = engine_->GetApplication();
    if (e.type == SDL_QUIT) {
        app.Quit();
        return true;
    }
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: app.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Key and button releases may go to another window once focus is lost, so whatever is
            // held is let go here.
            ReleaseAll();
            app.NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED: app.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: app.NotifyPause(false); break;
        default: return false;
    }
    return true;
}

// The result points into pointers_, which Sample() erases from and Apply() inserts into, so it
// must not be kept across a sampling.
const PointerState* Input::FindPointer(int id) const {
    for (const PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

PointerState* Input::Find(int id) {
    for (PointerState& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= int(touches_.size())) return Touch{-1, {}, {}, TouchPhase::Ended};
    return touches_[size_t(index)];
}

// Queues releases instead of changing state, so they pass through Apply() and show up as ordinary
// `up` edges at the next Sample(). With the finger map emptied, later motion or lift events of
// those fingers get -1 from FingerFor() and are ignored until a new press.
void Input::ReleaseAll() {
    for (const PointerState& p : pointers_)
        if (p.held) queue_.push_back(InputEvent::Up(p.position, p.id));
    for (Key k : keysHeld_) queue_.push_back(InputEvent::KeyRelease(k));
    sdlFingers_.clear();
}

// Applies one event; false when it would change a pointer or key a second time this frame, so it waits
// for the next sampling.
bool Input::Apply(const InputEvent& e, std::unordered_set<int>& changedPointers, std::unordered_set<Key>& changedKeys) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown: {
            if (changedPointers.count(e.pointerId)) return false;
            PointerState* p = Find(e.pointerId);
            if (!p) {
                bool isTouch = e.pointerId != kMousePointer;
                // With multi-touch off, a further finger is consumed without a pointer; its moves
                // and release then find none and do nothing.
                if (isTouch && !multiTouch_ &&
                    std::any_of(pointers_.begin(), pointers_.end(), [](auto& q) { return q.id != kMousePointer; }))
                    return true;
                PointerState fresh;
                fresh.id = e.pointerId;
                fresh.position = fresh.pressPosition = e.position;
                fresh.present = true;
                // The mouse goes to the front and touches to the back, so touches stay in the
                // order they were pressed.
                p = isTouch ? &pointers_.emplace_back(fresh) : &*pointers_.insert(pointers_.begin(), fresh);
            }
            p->position = e.position;
            if (p->held) return true;
            p->pressPosition = e.position;
            p->held = p->down = true;
            changedPointers.insert(e.pointerId);
            return true;
        }
        case K::PointerMove: {
            PointerState* p = Find(e.pointerId);
            if (!p && e.pointerId == kMousePointer) {
                PointerState fresh;
                fresh.position = fresh.pressPosition = e.position;
                fresh.present = true;
                p = &*pointers_.insert(pointers_.begin(), fresh);
            }
            if (p) p->position = e.position;
            return true;
        }
        case K::PointerUp: {
            PointerState* p = Find(e.pointerId);
            // A release without a press makes no `up` edge; it only moves a pointer that exists.
            if (!p || !p->held) {
                if (p) p->position = e.position;
                return true;
            }
            if (changedPointers.count(e.pointerId)) return false;
            p->position = e.position;
            p->held = false;
            p->up = true;
            changedPointers.insert(e.pointerId);
            return true;
        }
        case K::KeyDown:
            // Tested before changedKeys, so a repeat is swallowed instead of being carried to the
            // next frame.
            if (keysHeld_.count(e.key)) return true;  // key repeat
            if (changedKeys.count(e.key)) return false;
            keysHeld_.insert(e.key);
            keysDown_.insert(e.key);
            changedKeys.insert(e.key);
            return true;
        case K::Scroll:
            scroll_ += e.position;
            return true;
        case K::KeyUp:
            if (!keysHeld_.count(e.key)) return true;
            if (changedKeys.count(e.key)) return false;
            keysHeld_.erase(e.key);
            keysUp_.insert(e.key);
            changedKeys.insert(e.key);
            return true;
    }
    return true;
}

void Input::Sample(int64_t frame) {
    lastFrame_ = frame;
    // A touch that went up last frame is gone now.
    std::erase_if(pointers_, [](const PointerState& p) { return p.id != kMousePointer && !p.held; });
    for (PointerState& p : pointers_) p.down = p.up = false;
    keysDown_.clear();
    keysUp_.clear();
    scroll_ = {};

    // Carried events go first because they are older than anything in the queue; swapping also
    // empties carried_ for this round's leftovers.
    std::vector<InputEvent> events;
    events.swap(carried_);
    events.insert(events.end(), queue_.begin(), queue_.end());
    queue_.clear();
    script_.TakeDue(frame, events);

    // Positions before any event is applied, for the deltas below. A pointer created this frame
    // has no entry and gets a zero delta.
    std::unordered_map<int, Vec2> before;
    for (const PointerState& p : pointers_) before[p.id] = p.position;
    std::unordered_set<int> changedPointers;
    std::unordered_set<Key> changedKeys;
    // Once an event of a pointer or key waits, the later ones of that pointer or key wait behind it.
    std::unordered_set<int> waitingPointers;
    std::unordered_set<Key> waitingKeys;
    // Down, Up, Down of one pointer in a single batch takes three samples: the first applies Down,
    // the second Up, the third the last Down. Moves behind a waiting event wait too, so a later
    // position never overtakes an earlier release.
    for (const InputEvent& e : events) {
        bool isKey = e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp;
        bool waiting = isKey ? waitingKeys.count(e.key) > 0 : waitingPointers.count(e.pointerId) > 0;
        if (waiting || !Apply(e, changedPointers, changedKeys)) {
            carried_.push_back(e);
            if (isKey) waitingKeys.insert(e.key);
            else waitingPointers.insert(e.pointerId);
        }
    }

    touches_.clear();
    primary_ = PointerState{};
    for (PointerState& p : pointers_) {
        auto it = before.find(p.id);
        p.delta = it == before.end() ? Vec2{} : p.position - it->second;
        if (p.id == kMousePointer) continue;
        TouchPhase phase = p.down ? TouchPhase::Began
                           : p.up ? TouchPhase::Ended
                           : (p.delta == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved);
        touches_.push_back(Touch{p.id, p.position, p.delta, phase});
    }
    // The primary pointer is the oldest touch still listed, including one that ended this frame,
    // else the mouse, else a default state.
    const PointerState* first = nullptr;
    for (const PointerState& p : pointers_)
        if (p.id != kMousePointer) { first = &p; break; }
    if (!first) first = FindPointer(kMousePointer);
    if (first) primary_ = *first;
}

// Scales window units to screen pixels and turns SDL's downward y upward. In a 400x300 window on
// an 800x600 screen, (100, 75) becomes (200, 450). An empty window dimension scales by 1.
Vec2 Input::FromWindowPoint(float x, float y, Vec2 windowSize) const {
    float sx = windowSize.x > 0 ? screenSize_.x / windowSize.x : 1.f;
    float sy = windowSize.y > 0 ? screenSize_.y / windowSize.y : 1.f;
    return {x * sx, screenSize_.y - y * sy};
}

// Maps SDL's finger ids to the lowest free small number: with 0 and 1 down, lifting 0 gives the
// next finger 0 again. Only a press creates an entry; otherwise an unknown finger yields -1.
int Input::FingerFor(int64_t sdlFinger, bool create) {
    auto it = sdlFingers_.find(sdlFinger);
    if (it != sdlFingers_.end()) return it->second;
    if (!create) return -1;
    int id = 0;
    auto used = [&](int v) {
        return std::any_of(sdlFingers_.begin(), sdlFingers_.end(), [v](auto& kv) { return kv.second == v; });
    };
    while (used(id)) ++id;
    sdlFingers_[sdlFinger] = id;
    return id;
}

bool Input::HandleSdlEvent(const SDL_Event& e) {
    auto windowSize = [this](uint32_t windowId) {
        Vec2 size = screenSize_;
        if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
            int ww = 0, wh = 0;
            SDL_GetWindowSize(w, &ww, &wh);
            if (ww > 0 && wh > 0) size = {float(ww), float(wh)};
        }
        // Until a size is set or the renderer supplies one, the window's size serves as the
        // screen's. This runs before FromWindowPoint() reads screenSize_, since it is evaluated as
        // an argument.
        if (!screenSizeSet_ && !renderSized_) screenSize_ = size;
        return size;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches come as finger events; SDL's mouse copies of them would double every press.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 p = FromWindowPoint(float(e.button.x), float(e.button.y), windowSize(e.button.windowID));
            Push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down(p) : InputEvent::Up(p));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            Push(InputEvent::Move(FromWindowPoint(float(e.motion.x), float(e.motion.y), windowSize(e.motion.windowID))));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            Vec2 win = windowSize(e.tfinger.windowID);
            // Finger positions are 0..1 across the window.
            Vec2 p = FromWindowPoint(e.tfinger.x * win.x, e.tfinger.y * win.y, win);
            if (e.type == SDL_FINGERDOWN) Push(InputEvent::Down(p, id));
            else if (e.type == SDL_FINGERMOTION) Push(InputEvent::Move(p, id));
            else {
                Push(InputEvent::Up(p, id));
                // Erased only after the release is queued under its id. If a new finger takes that
                // id in the same frame, Apply() holds its press back until the next sample.
                sdlFingers_.erase(e.tfinger.fingerId);
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL reports flipped wheels with reversed signs; multiplying by -1 restores the usual
            // direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            Push(InputEvent::Scroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
            return true;
        }
        case SDL_KEYDOWN:
            if (!e.key.repeat) Push(InputEvent::KeyPress(e.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            Push(InputEvent::KeyRelease(e.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

}  // namespace engine
