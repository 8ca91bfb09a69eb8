/*
 * Matches a fixed list of views to the given data by item id. SetCollectionView decides which
 * views are active, and GetActiveItemDetailViews later reads that same active state; the other
 * lookups go by id and also return hidden views. Missing views are skipped throughout.
 */
#include "foundation/ui/rewards/ItemDetailCollection.h"

#include <algorithm>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "foundation/util/TransformExtension.h"

namespace kinloom {

// The loop runs over the views, so data with an id that no view has is ignored, and an empty list
// hides every view.
void ItemDetailCollection::SetCollectionView(const std::vector<ItemDetailData>& itemsData) {
    for (const auto& ref : _itemDetailViews) {
        ItemDetailView* view = ref.Get();
        if (!view) continue;
        auto data = std::find_if(itemsData.begin(), itemsData.end(),
                                 [view](const ItemDetailData& d) { return d.itemId == view->ItemId(); });
        view->GetSceneObject().SetActive(data != itemsData.end());
        if (data == itemsData.end()) continue;
        if (data->sprite) view->SetItemSprite(*data->sprite);
        if (!data->text.empty()) view->SetItemText(data->text);
    }
    // Layouts are rebuilt last, once visibility, icons and texts are all in place.
    std::vector<engine::RectTransform*> rects;
    for (const auto& r : _recalRectTransforms) rects.push_back(r.Get());
    TransformExtension::ForceRebuildLayouts(rects);
}

std::vector<ItemDetailView*> ItemDetailCollection::GetActiveItemDetailViews() const {
    std::vector<ItemDetailView*> out;
    for (const auto& v : _itemDetailViews)
        if (v && v->GetSceneObject().IsActiveSelf()) out.push_back(v.Get());
    return out;
}

// The result follows the order of the collection, not of itemIds; an id given twice does not
// repeat its view, and unknown ids are left out.
std::vector<ItemDetailView*> ItemDetailCollection::GetItemDetailViews(const std::vector<std::string>& itemIds) const {
    std::vector<ItemDetailView*> out;
    for (const auto& v : _itemDetailViews)
        if (v && std::find(itemIds.begin(), itemIds.end(), v->ItemId()) != itemIds.end()) out.push_back(v.Get());
    return out;
}

ItemDetailView* ItemDetailCollection::GetItemDetailView(const std::string& itemId) const {
    for (const auto& v : _itemDetailViews)
        if (v && v->ItemId() == itemId) return v.Get();
    return nullptr;
}

void ItemDetailCollection::Localize() {
    for (const auto& v : _itemDetailViews)
        if (auto* view = v.Get()) view->Localize();
}

}  // namespace kinloom
