#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/CostItem.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class BuildingChoiceItemNew;
class BuildingModel;
class Localizable;
class LocalizerService;
class SimpleGameItem;
class TownLot;

// The lobby's model choice for a building site (the registry's "BuildingSelection"): one item per model, a
// premium model with its reward and price (a normal one pays nothing). It reports the pick with the site; the
// town section builds.
class BuildingSelectionWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "BuildingSelection";

    std::vector<engine::Ref<BuildingChoiceItemNew>> _items;
    engine::Ref<engine::ui::Button> close;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::Ref<TownLot> SelectedLot;

    // What the town section's OnBuildingChoicePicked receives.
    engine::Callback<BuildingChoiceItemNew&, TownLot*> BuildingChoicePickedCallback;

    void Inject(engine::di::Resolver& resolver) override;

    void ResetView(TownLot* lot, const std::vector<BuildingModel*>& models, const CostItem& premiumCost,
                   const SimpleGameItem* reward);
    void SetTutorial(bool notInTutorial);
    void SetActive(bool state);
    void Localize();

    static void Register(engine::Registry& registry);
    static BuildingSelectionWindow& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void OnEnable() override { Localize(); }

private:
    LocalizerService* localizerService = nullptr;
};

}  // namespace kinloom
