#pragma once
#include <string>

#include "gameplay/FloatingEffect.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// A floating effect that carries a text.
class FloatingText : public FloatingEffect {
public:
    engine::Ref<engine::ui::Text> _text;
    void SetText(const std::string& text);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;
};

}  // namespace kinloom
