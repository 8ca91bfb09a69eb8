#pragma once
#include <optional>

#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "engine/ui/ScrollView.h"

namespace kinloom {

// Which part of an element lines up with the viewport (vertical lists).
enum class FocusPosition { Min = 0, Center = 1, Max = 2 };

// Brings the n-th child of a scroll view's content into view, at once or gliding, or glides the content to
// a height. Each mover waits for the next frame first, so this frame's layout has settled; each is owned by
// the scroll view. While a mover glides, dragging is off and the content may pass its ends; both come back
// when it ends, however it ends (done, cancelled, failed, or the view destroyed).
class ScrollerExtensions {
public:
    static engine::Task<> Focus(engine::ui::ScrollView& view, int index, engine::CancelToken token = {});
    static engine::Task<> FocusWithScroll(engine::ui::ScrollView& view, int index, float scrollTime,
                                          FocusPosition focus, engine::CancelToken token = {});
    // Starts half a viewport away from the element, then glides in.
    static engine::Task<> FocusWithOffsetScroll(engine::ui::ScrollView& view, int index, float scrollTime,
                                                FocusPosition focus, engine::CancelToken token = {});
    // Glides the content to anchored y (x unchanged); cancelling stops the glide where it is.
    static engine::Task<> ScrollTo(engine::ui::ScrollView& view, float y, float scrollTime,
                                   engine::CancelToken token = {});

    // The content position that shows the element; nothing for an index past the last child or a view that
    // scrolls in neither direction.
    static std::optional<engine::Vec2> GetElementPosition(const engine::ui::ScrollView& view, int index,
                                                          FocusPosition focus);
    // Whether a screen point lies in the rect (lower edges in, upper edges out); false when it cannot be mapped.
    static bool RectContains(const engine::RectTransform& rect, engine::Vec2 screenPoint);

private:
    static engine::Task<> Glide(engine::TaskOwner owner, engine::Ref<engine::ui::ScrollView> view, int index,
                                float scrollTime, FocusPosition focus, bool offset, engine::CancelToken token);
    static engine::Task<> FocusAtOnce(engine::TaskOwner owner, engine::Ref<engine::ui::ScrollView> view, int index,
                                      engine::CancelToken token);
    static engine::Task<> GlideTo(engine::TaskOwner owner, engine::Ref<engine::ui::ScrollView> view, float y,
                                  float scrollTime, engine::CancelToken token);
};

}  // namespace kinloom
