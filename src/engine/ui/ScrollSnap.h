#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {

class ScrollView;

// Pages a horizontal scroll view: when a drag ends the content settles on a whole page (the next one when
// the release was a quick swipe) and the page that snapped into view is reported. A page is one active
// child of the content, each as wide as the viewport.
class ScrollSnap : public Component {
public:
    ScrollSnap& SetScrollView(ScrollView* view);
    // Content units per second from which a release turns the page it was on.
    float swipeVelocity = 300;
    // How fast the content closes in on the page (per second, of the distance left).
    float snapSpeed = 12;

    int PageCount() const;
    int SelectedIndex() const { return selected_; }
    // Moves to `index` (clamped), at once or settling there.
    void GoTo(int index, bool immediate = false);

    // The index of the page that snapped into view; raised when it changes.
    Callback<int> onItemSelected;

protected:
    void LateUpdate() override;

private:
    float PagePosition(int index) const;
    int NearestPage() const;
    void Select(int index);

    Ref<ScrollView> view_;
    int selected_ = 0;
    int target_ = -1;
    bool wasDragging_ = false;
};

}  // namespace engine::ui
