/*
 * Writes each text to both labels so the shadow matches the content; an empty reference is
 * skipped.
 */
#include "foundation/ui/ShadowText.h"

namespace kinloom {

void ShadowText::SetText(const std::string& text) {
    if (auto* t = _shadowText.Get()) t->SetText(text);
    if (auto* t = _contentText.Get()) t->SetText(text);
}

void ShadowText::SetContentColor(engine::Color color) {
    if (auto* t = _contentText.Get()) t->SetColor(color);
}

}  // namespace kinloom
