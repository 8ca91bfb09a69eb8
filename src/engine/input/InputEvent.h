#pragma once
#include <cstdint>

#include <SDL2/SDL_keycode.h>

#include "engine/Math.h"

namespace engine {

// Keys are SDL key codes (SDLK_ESCAPE, SDLK_a, ...).
using Key = SDL_Keycode;

// The mouse is pointer -1; touches are 0, 1, 2... (the lowest id free when the finger went down).
inline constexpr int kMousePointer = -1;

// One raw input event, from SDL or from a script. Positions are screen pixels with the origin at the
// bottom-left corner and y going up (SDL's top-left origin is converted before an event is made).
struct InputEvent {
    enum class Kind : uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    Kind kind = Kind::PointerMove;
    int pointerId = kMousePointer;
    Vec2 position;  // for Scroll: the wheel's movement (y > 0 away from the user)
    Key key = 0;

    static InputEvent Down(Vec2 p, int id = kMousePointer) { return {Kind::PointerDown, id, p, 0}; }
    static InputEvent Move(Vec2 p, int id = kMousePointer) { return {Kind::PointerMove, id, p, 0}; }
    static InputEvent Up(Vec2 p, int id = kMousePointer) { return {Kind::PointerUp, id, p, 0}; }
    static InputEvent KeyPress(Key k) { return {Kind::KeyDown, kMousePointer, {}, k}; }
    static InputEvent KeyRelease(Key k) { return {Kind::KeyUp, kMousePointer, {}, k}; }
    static InputEvent Scroll(Vec2 wheel) { return {Kind::Scroll, kMousePointer, wheel, 0}; }
};

}  // namespace engine
