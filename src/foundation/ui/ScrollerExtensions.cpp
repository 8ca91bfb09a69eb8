/*
 * Moves a scroll view's content so that a child, or a given height, comes into view. The public
 * movers wrap the view in a Ref and hand it to a private coroutine, which waits a frame, stops the
 * view's own movement, finds the target and then sets it or glides there. GetElementPosition works
 * out a child's target from the layout at that moment, and ScrollLock holds the view's scroll
 * settings for the length of a glide.
 */
#include "foundation/ui/ScrollerExtensions.h"

#include <algorithm>

#include "engine/task/Awaitables.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/ScreenPoints.h"

namespace kinloom {

namespace tw = engine::tween;
using engine::Ref;
using engine::Vec2;
using engine::ui::ScrollView;

namespace {

// Turns dragging off and lets the content pass its ends while a mover glides; puts both back when it goes,
// whatever ends the mover. Touches the view only through its Ref.
class ScrollLock {
public:
    // The view must be alive, as it is dereferenced without a test; Glide and GlideTo check it
    // first. The settings are saved before they are overwritten.
    explicit ScrollLock(Ref<ScrollView> view) : view_(std::move(view)) {
        ScrollView& v = *view_;
        movement_ = v.GetMovementType();
        horizontal_ = v.IsHorizontal();
        vertical_ = v.IsVertical();
        v.SetMovementType(engine::ui::MovementType::Unrestricted);
        v.SetHorizontal(false).SetVertical(false);
    }
    ~ScrollLock() {
        if (auto* v = view_.Get()) {
            // An axis is switched back on only if it was on at the start, so a view that scrolls
            // one way does not gain the other.
            if (horizontal_) v->SetHorizontal(true);
            if (vertical_) v->SetVertical(true);
            v->SetMovementType(movement_);
        }
    }
    // A copy would put the settings back a second time, perhaps while a glide still runs.
    ScrollLock(const ScrollLock&) = delete;
    ScrollLock& operator=(const ScrollLock&) = delete;
    bool WasHorizontal() const { return horizontal_; }
    bool WasVertical() const { return vertical_; }

private:
    Ref<ScrollView> view_;
    engine::ui::MovementType movement_{};
    bool horizontal_ = false, vertical_ = false;
};

// Gives nullptr both for a destroyed view and for one without content, so callers need a single
// test.
engine::RectTransform* ContentOf(const Ref<ScrollView>& view) { return view ? view->GetContent() : nullptr; }

}  // namespace

std::optional<Vec2> ScrollerExtensions::GetElementPosition(const ScrollView& view, int index, FocusPosition focus) {
    engine::RectTransform* content = view.GetContent();
    engine::RectTransform* viewport = view.GetViewport();
    if (!content || !viewport || index < 0 || index >= content->ChildCount()) return std::nullopt;
    engine::RectTransform* element = content->GetChild(index)->AsRect();
    if (!element) return std::nullopt;
    Vec2 viewSize = viewport->GetRect().Size();
    Vec2 at = content->GetAnchoredPosition();
    if (view.IsVertical()) {
        float sh = element->GetSizeDelta().y;
        // With a viewport 600 high and an element 100 high at y -450, d is -450 + 50 + 300 = -100
        // and the content goes to y 100. Min gives 150 and Max gives 50. A positive d, for an
        // element near the start, gives 0.
        float d = element->GetAnchoredPosition().y + sh / 2 + viewSize.y / 2;
        if (focus == FocusPosition::Min) d -= sh / 2;
        if (focus == FocusPosition::Max) d += sh / 2;
        float max = std::max(viewSize.y + content->GetSizeDelta().y, 0.f);
        return Vec2{at.x, d > 0 ? 0 : std::min(-d, max)};
    }
    if (view.IsHorizontal()) {
        // Reached only when the view is not vertical, and `focus` plays no part. With a viewport
        // 400 wide and content 1000 wide, an element at x 700 gives 200 - 700 = -500. One at 950
        // gives -750, held to the limit of -600, and one at 100 gives 100, held to 0.
        float w = viewSize.x / 2 - element->GetAnchoredPosition().x;
        float min = std::min(viewSize.x - content->GetSizeDelta().x, 0.f);
        return Vec2{w < min ? min : (w > 0 ? 0 : w), at.y};
    }
    return std::nullopt;
}

bool ScrollerExtensions::RectContains(const engine::RectTransform& rect, Vec2 screenPoint) {
    Vec2 local;
    if (!engine::ui::ScreenPointToLocal(rect, screenPoint, local)) return false;
    engine::Rect r = rect.GetRect();
    // With half-open edges, a point on the border of two touching rects belongs to just one of
    // them.
    return r.xMin() <= local.x && local.x < r.xMin() + r.width && r.yMin() <= local.y && local.y < r.yMin() + r.height;
}

engine::Task<> ScrollerExtensions::Focus(ScrollView& view, int index, engine::CancelToken token) {
    // The view is passed twice: as the task's owner, and as a Ref that the coroutine can test
    // after its wait, when a plain reference might dangle.
    return FocusAtOnce(view, Ref<ScrollView>(view), index, std::move(token));
}

engine::Task<> ScrollerExtensions::FocusWithScroll(ScrollView& view, int index, float scrollTime, FocusPosition focus,
                                                   engine::CancelToken token) {
    return Glide(view, Ref<ScrollView>(view), index, scrollTime, focus, false, std::move(token));
}

engine::Task<> ScrollerExtensions::FocusWithOffsetScroll(ScrollView& view, int index, float scrollTime,
                                                         FocusPosition focus, engine::CancelToken token) {
    return Glide(view, Ref<ScrollView>(view), index, scrollTime, focus, true, std::move(token));
}

engine::Task<> ScrollerExtensions::ScrollTo(ScrollView& view, float y, float scrollTime, engine::CancelToken token) {
    return GlideTo(view, Ref<ScrollView>(view), y, scrollTime, std::move(token));
}

engine::Task<> ScrollerExtensions::FocusAtOnce(engine::TaskOwner owner, Ref<ScrollView> view, int index,
                                               engine::CancelToken token) {
    co_await engine::NextFrame(token);
    if (!view) co_return;
    view->StopMovement();
    auto target = GetElementPosition(*view, index, FocusPosition::Center);
    // Without a target the content stays put, though the view's movement has been stopped. No
    // ScrollLock is needed, as nothing glides.
    if (auto* content = ContentOf(view); content && target) content->SetAnchoredPosition(*target);
}

engine::Task<> ScrollerExtensions::Glide(engine::TaskOwner owner, Ref<ScrollView> view, int index, float scrollTime,
                                         FocusPosition focus, bool offset, engine::CancelToken token) {
    co_await engine::NextFrame(token);
    if (!view) co_return;
    view->StopMovement();
    auto target = GetElementPosition(*view, index, focus);
    engine::RectTransform* content = ContentOf(view);
    if (!target || !content) co_return;
    // Taken after the early returns, so settings change only when a glide follows. As a local of
    // the coroutine it is released however the coroutine ends.
    ScrollLock lock(view);
    if (offset) {
        // The viewport exists here, because GetElementPosition gives no target without one.
        Vec2 half = view->GetViewport()->GetRect().Size() / 2;
        // The lock's saved flags are asked because the view's own are off by now. On a vertical
        // view with a viewport 600 high and a target y of 100, the glide starts at y 400.
        if (lock.WasHorizontal()) content->SetAnchoredPosition({target->x - half.x, target->y});
        if (lock.WasVertical()) content->SetAnchoredPosition({target->x, target->y + half.y});
    }
    auto glide = tw::AnchorPos(*content, *target, scrollTime).SetEase(tw::Ease::OutSine).SetOwner(*view);
    // Cleared before the wait, so that no code after it can use a content that may have been
    // destroyed meanwhile.
    content = nullptr;
    co_await tw::Await(glide, token);
}

engine::Task<> ScrollerExtensions::GlideTo(engine::TaskOwner owner, Ref<ScrollView> view, float y, float scrollTime,
                                           engine::CancelToken token) {
    co_await engine::NextFrame(token);
    if (!view) co_return;
    view->StopMovement();
    engine::RectTransform* content = ContentOf(view);
    if (!content) co_return;
    ScrollLock lock(view);
    // The height is used as given, without clamping to the content's ends.
    auto glide = tw::AnchorPos(*content, {content->GetAnchoredPosition().x, y}, scrollTime)
                     .SetEase(tw::Ease::OutSine)
                     .SetOwner(*view);
    content = nullptr;
    co_await tw::Await(glide, token);
}

}  // namespace kinloom
