#pragma once
#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Component;
class RectTransform;
}  // namespace engine

namespace kinloom {

class L10NData;
class LocalizerBase;

// What the egg hunt's window and popup share: their texts through the old localiser, and the same fade and
// scale in and out.
namespace EasterViewParts {

// The old generation's localiser, none before the game core runs.
LocalizerBase* OldLocalizer();
// Translated, or its English default without a localiser.
std::string Translate(LocalizerBase* localizer, const L10NData& text);
// Our text layout has no no-break groups and breaks lines with a newline: those tags are dropped or turned.
std::string Printable(std::string value);

// Touch-blocking and interactable, the owner's object on, then the group to 1 and the content to scale 1
// (out-back) in `duration`.
engine::tween::Tween AnimateShow(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content, float duration);
// Not interactable, then the group to 0 and the content to scale 0 in `duration`; then the owner's object
// off and `hidden`.
engine::tween::Tween AnimateHide(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content, float duration,
                                 std::function<void()> hidden = {});
// All of the hide at once.
void ImmediateHide(engine::Component& owner, engine::CanvasGroup* group, engine::RectTransform* content);

}  // namespace EasterViewParts

}  // namespace kinloom
