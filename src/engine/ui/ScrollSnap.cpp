/*
 * Watches a scroll view each LateUpdate for the frame in which a drag ends, picks a page and eases
 * the view's normalized position towards it. GoTo sets the target page and LateUpdate closes in on
 * it until it is reached or a new drag cancels it. The selection is reported when the target is
 * chosen, before the content has settled.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

ScrollSnap& ScrollSnap::SetScrollView(ScrollView* view) {
    view_ = view;
    return *this;
}

int ScrollSnap::PageCount() const {
    const ScrollView* view = view_.Get();
    const RectTransform* content = view ? view->GetContent() : nullptr;
    if (!content) return 0;
    int count = 0;
    for (const Transform* child : content->GetSceneObject().GetTransform().Children())
        if (child->GetSceneObject().IsActiveSelf()) ++count;
    return count;
}

float ScrollSnap::PagePosition(int index) const {
    // Pages are spread evenly over 0..1: with 5 pages, page 2 sits at 0.5. A single page has no
    // room to scroll, and returning 0 avoids dividing by zero.
    const int count = PageCount();
    return count < 2 ? 0.f : static_cast<float>(index) / static_cast<float>(count - 1);
}

int ScrollSnap::NearestPage() const {
    const int count = PageCount();
    if (count < 2) return 0;
    const float at = view_->GetHorizontalNormalizedPosition() * static_cast<float>(count - 1);
    return std::clamp(static_cast<int>(std::lround(at)), 0, count - 1);
}

void ScrollSnap::GoTo(int index, bool immediate) {
    ScrollView* view = view_.Get();
    if (!view) return;
    const int count = PageCount();
    index = std::clamp(index, 0, std::max(0, count - 1));
    view->StopMovement();
    target_ = index;
    if (immediate) {
        view->SetHorizontalNormalizedPosition(PagePosition(index));
        target_ = -1;
    }
    // Select comes last, so a handler that calls GoTo for another page keeps its own target.
    Select(index);
}

void ScrollSnap::Select(int index) {
    if (index == selected_) return;
    selected_ = index;
    onItemSelected.Invoke(index);
}

void ScrollSnap::LateUpdate() {
    ScrollView* view = view_.Get();
    if (!view) return;
    const bool dragging = view->IsDragging();
    if (wasDragging_ && !dragging) {
        // A quick swipe turns the page even when it was dragged less than half-way.
        const float velocity = view->GetVelocity().x;
        int page = NearestPage();
        // Negative velocity means the content moves left, which brings in the next page. The
        // result may be -1 or one past the last page; GoTo clamps it.
        if (page == selected_ && std::fabs(velocity) >= swipeVelocity) page += velocity < 0 ? 1 : -1;
        GoTo(page);
    }
    wasDragging_ = dragging;
    if (dragging) {
        target_ = -1;
        return;
    }
    if (target_ < 0) return;
    const float goal = PagePosition(target_);
    const float at = view->GetHorizontalNormalizedPosition();
    const float dt = static_cast<float>(GetEngine().GetTime().UnscaledDeltaTime());
    const float step = std::min(1.f, snapSpeed * dt);
    const float next = at + (goal - at) * step;
    // Velocity left in the view would let its own LateUpdate coast the content off this easing.
    view->StopMovement();
    // Multiplying by the page count less one turns the distance into pages, so settling ends
    // within 0.002 of a page however many there are.
    if (std::fabs(goal - next) * std::max(1, PageCount() - 1) < 0.002f) {
        view->SetHorizontalNormalizedPosition(goal);
        target_ = -1;
        return;
    }
    view->SetHorizontalNormalizedPosition(next);
}

}  // namespace engine::ui
