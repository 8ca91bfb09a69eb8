#include "platform/QuickBreakWindow.h"

namespace kinloom {

QuickBreakWindow& QuickBreakWindow::Build(engine::SceneObject& parent) {
    return MakeActionPopup<QuickBreakWindow>(parent, {"QuickBreakWindow", "☕", "quick_break.title", "Quick break", "quick_break.content", "A short ad is coming up.", "quick_break.button", "OK"});
}

}  // namespace kinloom
