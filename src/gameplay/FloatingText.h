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
    // A copy of `source` beside it, shown and floated away, then destroyed; an empty sequence of `owner`
    // when there is nothing to copy.
    static engine::tween::Sequence FloatCopy(engine::Component& owner, const engine::Ref<FloatingText>& source);

    bool CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const override;
};

}  // namespace kinloom
