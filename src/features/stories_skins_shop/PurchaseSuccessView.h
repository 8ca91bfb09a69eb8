#pragma once
#include <functional>
#include <vector>

#include "foundation/ui/ActionPopup.h"

namespace kinloom {

class GameItem;
class SimpleGameItemView;

// The purchase success view: the items received, one icon and amount each, and a continue button.
class PurchaseSuccessView : public ActionPopup {
public:
    static constexpr int kItemViews = 4;
    std::vector<engine::Ref<SimpleGameItemView>> _itemViews;

    // Shows the reward's items; `onHide` runs once the player continues.
    engine::tween::Sequence AnimateShow(const GameItem& reward, std::function<void()> onHide);
    using ActionPopup::AnimateShow;
    // Raised by its continue button.
    engine::Callback<>& ContinueCallback = ActionCallback;
    // The items shown now.
    int ShownItemCount() const { return _shownItems; }

    static PurchaseSuccessView& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    std::function<void()> _onHide;
    int _shownItems = 0;
};

}  // namespace kinloom
