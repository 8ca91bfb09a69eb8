#pragma once
// What a view's header needs to name its parts: the component it is, references to the engine's views, the
// callback lists it reports through and its tweens. The views themselves are only declared.
#include <functional>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
class Toggle;
class ViewBuilder;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class LocalizerService;
class SimpleGameItemView;

}  // namespace kinloom
