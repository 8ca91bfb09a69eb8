#pragma once
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace engine::ui {

// Screen points (pixels, bottom-left origin, y up) against a UI rect, through the mapping of the canvas the
// rect is drawn on. False when the rect is on no canvas, or its canvas cannot map the point (no camera).
bool ScreenPointToLocal(const RectTransform& rect, Vec2 screen, Vec2& local);
bool RectContainsScreenPoint(const RectTransform& rect, Vec2 screen);
// The screen point of a local point of the rect; false as above.
bool LocalToScreenPoint(const RectTransform& rect, Vec2 local, Vec2& screen);

}  // namespace engine::ui
