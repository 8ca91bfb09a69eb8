#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include <string>
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "features/town/CostItem.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

// The button of every town price: the advertisement look for an ad, the currency look with its icon for coins
// and hammers, and the amount as a plain number.
class CostTypeButton : public engine::Component {
public:
    static constexpr const char* CurrencyAtlas = "Currency";

    engine::Ref<engine::SceneObject> adsVisuals;
    engine::Ref<engine::SceneObject> currencyVisuals;
    engine::Ref<engine::ui::Button> actionButton;
    engine::Ref<engine::ui::Image> currencyIcon;
    engine::Ref<engine::ui::Text> currencyCost;
    // Shown before the icon when the price is paid after an advertisement as well.
    engine::Ref<engine::SceneObject> currencyAdMark;
    std::string iconAtlas = CurrencyAtlas;

    // Until `owner` ends.
    template <typename O, typename F>
    void AddListener(O&& owner, F&& action) {
        if (auto* b = actionButton.Get()) b->onClick.Add(std::forward<O>(owner), std::forward<F>(action));
    }
    void SetInteractable(bool interactable);
    void SetUp(const CostItem& cost);
    // A price in a currency the cost types do not name: its own icon and amount, the advertisement mark
    // in front when an advertisement comes first.
    void SetUp(const engine::Sprite& icon, int amount, bool afterAd);

    // A price button under `parent`, named `name`, of the given size, centred; its object is the returned
    // component's.
    static CostTypeButton& BuildInto(engine::SceneObject& parent, std::string name, engine::Vec2 size,
                                     engine::Color fill);

    // The icon sprite's name for a cost type; empty for one without an icon.
    static const char* IconName(config::CostType type);

private:
    engine::Task<> LoadIcon(const char* name, int request);

    // Only the latest price's icon lands: an earlier atlas load that finishes late is dropped.
    int _iconRequest = 0;
};

}  // namespace kinloom
