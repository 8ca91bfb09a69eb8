/*
 * Fills a fixed row of item views from a list by position, and finds the showing views by asking
 * their scene objects, so no second record of what is shown has to be kept in step.
 */
#include "foundation/ui/rewards/SimpleGameItemRow.h"

#include "engine/SceneObject.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

namespace kinloom {

void SimpleGameItemRow::SetRow(const std::vector<SimpleGameItem>& items) {
    for (size_t i = 0; i < views.size(); ++i) {
        SimpleGameItemView* view = views[i].Get();
        // An empty slot still uses up its index, so the item at that position is skipped and does
        // not move to the next view.
        if (!view) continue;
        view->SetActive(false);
        if (i >= items.size()) continue;
        view->SetUp(items[i]);
        view->SetActive(true);
    }
}

void SimpleGameItemRow::SetActive(bool state) { GetSceneObject().SetActive(state); }

void SimpleGameItemRow::GetActiveItemDetailViews(std::vector<SimpleGameItemView*>& buffer) const {
    for (const auto& v : views)
        if (v && v->GetSceneObject().IsActiveSelf()) buffer.push_back(v.Get());
}

}  // namespace kinloom
