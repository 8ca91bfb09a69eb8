#pragma once
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom {

class CostTypeButton;
class Localizable;
class LocalizerService;
class TownBirthChoiceItem;
class TownBirthChoiceItemNew;
struct SimpleFrameSkin;

// The lobby's birth choice (the registry's "PersonSelection"): three candidates, a reshuffle for a price and
// a close button. It reports picks and reshuffles; the town section decides what they do.
class PersonSelectionWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "PersonSelection";
    // The reshuffle price when the remote configuration has none.
    static constexpr int kDefaultShuffleCoins = 30;

    std::vector<engine::Ref<TownBirthChoiceItemNew>> _items;
    engine::Ref<CostTypeButton> _reshuffleButton;
    engine::Ref<engine::ui::Button> closeBtn;
    std::vector<engine::Ref<Localizable>> _localizables;

    // What the town section's OnBirthChoicePicked and OnBirthChoiceReshuffle receive.
    engine::Callback<TownBirthChoiceItemNew&> BirthChoicePickedCallback;
    engine::Callback<> BirthChoiceReshuffleCallback;

    void Inject(engine::di::Resolver& resolver) override;

    void ResetView(const std::vector<TownPersonData>& records);
    void SetTutorial(bool notInTutorial);
    void SetActive(bool state);
    void ApplySkin(const SimpleFrameSkin& frame);
    void Localize();

    static void Register(engine::Registry& registry);
    static PersonSelectionWindow& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;
    void OnEnable() override { Localize(); }

private:
    std::vector<engine::Ref<TownBirthChoiceItem>> Items() const;

    LocalizerService* localizerService = nullptr;
};

}  // namespace kinloom
