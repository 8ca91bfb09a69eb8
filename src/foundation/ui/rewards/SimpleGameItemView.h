#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "game/GameItemType.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class SimpleGameItem;

// One reward or cost item: its icon with its amount or its name.
class SimpleGameItemView : public engine::Component {
public:
    static constexpr const char* CurrencyAtlas = "Currency";
    static constexpr const char* NewCurrencyAtlas = "new_currency";
    static constexpr const char* EventAtlas = "event_currency";
    static constexpr const char* ItemsGroup = "ITEMS";
    static constexpr const char* ItemNameId = "currency.{0}";
    static constexpr const char* TemporaryNoAdsId = "currency.TemporaryNoAds.days";

    // The shop icon of a skin by its id; the game core's skin catalogue answers it.
    using SkinIconSource = std::function<std::optional<engine::Sprite>(const std::string& skinId)>;
    static void SetSkinIconSource(SkinIconSource source);

    engine::Ref<engine::ui::Image> gameItemIcon;
    engine::Ref<engine::ui::Text> amount;
    // The icon is never changed.
    bool ignoreImage = false;

    // The name, or the count when the item has no name; then the icon, not awaited.
    void SetUp(const SimpleGameItem& item);
    // `format` with {0} the count.
    void SetUp(const SimpleGameItem& item, const std::string& format);
    // Through the localiser of the running generation (English defaults without one).
    static std::string GetItemName(const SimpleGameItem& item);
    // The kind's own name ("Coins"), translated the same way.
    static std::string GetKindName(GameItemType type);
    // An icon that cannot be found leaves the one shown; when calls overlap, the last load to end wins.
    engine::Task<> SetImage(SimpleGameItem item);
    void SetActive(bool state);
};

}  // namespace kinloom
