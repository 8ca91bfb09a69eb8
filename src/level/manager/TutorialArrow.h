#pragma once
#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine::ui {
class Text;
}

namespace kinloom {

// An arrow that points at the end of a text: its horizontal place follows the text's width, from the side the
// text starts at.
class TutorialArrow : public engine::Component {
public:
    void SetRefText(engine::Ref<engine::ui::Text> text) { _refText = std::move(text); }
    // Places the arrow once the text is laid out (at the end of this frame).
    void HandleReady() { RepositionArrow().Forget(); }
    engine::Task<> RepositionArrow();

    engine::Ref<engine::RectTransform> _rectTransform;
    float _widthAdjustment = 0;
    engine::Ref<engine::ui::Text> _refText;
};

}  // namespace kinloom
