#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace kinloom {

// A text over a copy of itself that serves as its shadow.
class ShadowText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _shadowText;
    engine::Ref<engine::ui::Text> _contentText;

    void SetText(const std::string& text);
    // The shadow keeps its colour.
    void SetContentColor(engine::Color color);
};

}  // namespace kinloom
