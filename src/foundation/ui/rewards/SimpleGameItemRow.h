#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace kinloom {

class SimpleGameItem;
class SimpleGameItemView;

// A fixed set of item views that shows a list of items; views without an item are hidden.
class SimpleGameItemRow : public engine::Component {
public:
    std::vector<engine::Ref<SimpleGameItemView>> views;

    // Items beyond the views are not shown.
    void SetRow(const std::vector<SimpleGameItem>& items);
    void SetActive(bool state);
    // Appends the views that show, in order.
    void GetActiveItemDetailViews(std::vector<SimpleGameItemView*>& buffer) const;
};

}  // namespace kinloom
