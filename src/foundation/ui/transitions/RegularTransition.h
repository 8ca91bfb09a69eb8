#pragma once
#include <string>

#include "engine/Ref.h"
#include "foundation/ui/transitions/Transition.h"

namespace engine {
class CanvasGroup;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom {

// A see-through loading overlay that fades a canvas group in game time: with the time scale at 0 its fades
// stand still until time runs again.
class RegularTransition : public Transition {
public:
    float fadeTime = 0.3f;
    float fadeDelay = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::Text> loadingText;

    void ImmediateShow() override;
    engine::Task<> AnimateShow() override;
    // After fadeDelay (whole milliseconds).
    engine::Task<> AnimateHide() override;
    void ImmediateHide() override;
    bool IsActive() override;
    void SetText(std::string text);

private:
    void SetState(float alpha, bool on);
    // Opacity by the share of fadeTime gone since the start, once a frame, until it has all gone.
    engine::Task<> Fade(bool in);
};

}  // namespace kinloom
