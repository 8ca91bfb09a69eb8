#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "features/town/CostItem.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace kinloom {

class BuildingModel;
class CostTypeButton;
class Localizable;
class LocalizerService;
class SimpleGameItem;
class SimpleGameItemView;

// One model of a building in the model choice: its icon, its reward and the button that picks it (a price
// button for a premium model). Both buttons report the same pick; the receiver tells a premium pick by the
// model.
class BuildingChoiceItem : public engine::Component {
public:
    engine::Ref<BuildingModel> _model;
    // Old look: every icon image shows the model's icon; one object for a normal, one for a premium model.
    engine::Ref<engine::SceneObject> _defaultGO;
    engine::Ref<engine::SceneObject> _exclusiveGO;
    std::vector<engine::Ref<engine::ui::Image>> _iconImages;
    engine::Ref<engine::ui::Button> _pickNormalButton;
    engine::Ref<CostTypeButton> _pickAdButton;
    engine::Ref<SimpleGameItemView> _simpleGameItemView;
    std::string _hardCurrencyFormat = "+{0}";
    engine::Ref<engine::SceneObject> _currencyReward;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<BuildingChoiceItem&> PickCallback;

    BuildingModel* Model() const { return _model.Get(); }

    virtual void ResetView(BuildingModel& model);
    void SetReward(const SimpleGameItem* reward);
    void SetPremiumCost(const CostItem& cost);
    void SetActive(bool active);
    void Localize();

    // Item i shows model i while there are models; the rest are hidden. `fill` dresses each used item.
    template <class Item, class Fill>
    static void ShowModels(const std::vector<engine::Ref<Item>>& items, const std::vector<BuildingModel*>& models, Fill&& fill) {
        for (size_t i = 0; i < items.size(); ++i) {
            Item* item = items[i].Get();
            if (!item) continue;
            const bool used = i < models.size() && models[i];
            item->SetActive(used);
            if (used) fill(*item, *models[i]);
        }
    }

    static BuildingChoiceItem& BuildInto(engine::SceneObject& parent, std::string name);

protected:
    void Start() override;
    static void BuildParts(BuildingChoiceItem& item, engine::SceneObject& root);
};

// The newer item: objects for a normal or a premium model, one icon, and only the pick button that fits.
class BuildingChoiceItemNew : public BuildingChoiceItem {
public:
    std::vector<engine::Ref<engine::SceneObject>> regular;
    std::vector<engine::Ref<engine::SceneObject>> premium;
    engine::Ref<engine::ui::Image> icon;

    void ResetView(BuildingModel& model) override;
    void Localize(LocalizerService& service);

    static BuildingChoiceItemNew& BuildInto(engine::SceneObject& parent, std::string name);
};

}  // namespace kinloom
