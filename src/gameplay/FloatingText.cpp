#include "gameplay/FloatingText.h"

#include "engine/Prefab.h"
#include "engine/ui/Text.h"

namespace kinloom {

void FloatingText::SetText(const std::string& text) {
    if (auto* t = _text.Get()) t->SetText(text);
}

bool FloatingText::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    auto& c = copy.AddComponent<FloatingText>();
    CopySettingsTo(c, remap);
    c._text = _text;
    remap.Remap(c._text);
    return true;
}

}  // namespace kinloom
