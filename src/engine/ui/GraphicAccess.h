#pragma once
#include "engine/Math.h"

namespace engine {
class Graphic;
class SceneObject;
}  // namespace engine

// What the widgets ask of graphics and canvas groups, in one place.
namespace engine::ui {

// The selectable's tint, multiplied with the graphic's own colour when drawn.
void SetTransitionTint(Graphic& g, Color tint);
void SetGraphicShown(Graphic& g, bool shown);
// Every canvas group from `o` up (to one that ignores its parents) is interactable.
bool GroupsAllowInteraction(const SceneObject& o);
// Every canvas group from `o` up (to one that ignores its parents) blocks raycasts.
bool GroupsBlockRaycasts(const SceneObject& o);

}  // namespace engine::ui
