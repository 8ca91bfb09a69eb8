#include "features/stories_skins_shop/SimpleGameItem.h"

#include "foundation/config/EconomySchema.h"
#include "game/GameItemTypeExtensions.h"

namespace kinloom {

std::optional<SimpleGameItem> SimpleGameItem::LiveOpsSimpleItem(const config::SimpleGameItem* item) {
    if (!item) return std::nullopt;
    std::optional<int> target;
    if (item->HasTarget()) target = item->Target;
    return SimpleGameItem(GameItemTypeExtensions::ToGameItemType(item->Type), item->Count, target, item->StringTarget);
}

std::vector<SimpleGameItem> SimpleGameItem::LiveOpsSimpleItemList(const std::vector<std::shared_ptr<config::SimpleGameItem>>& items) {
    std::vector<SimpleGameItem> out;
    out.reserve(items.size());
    for (const auto& item : items)
        if (auto converted = LiveOpsSimpleItem(item.get())) out.push_back(std::move(*converted));
    return out;
}

}  // namespace kinloom
