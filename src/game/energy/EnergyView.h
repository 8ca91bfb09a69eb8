#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// The main menu's energy counter, "3/4", with a plus button that opens the refill popup.
class EnergyView : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _plusButton;
    engine::Ref<engine::ui::Text> _text;
    std::string _textFormat = "{0}/{1}";

    int CurrEnergy() const { return _currEnergy; }
    int MaxEnergy() const { return _maxEnergy; }
    void SetCurrEnergy(int value);
    void SetMaxEnergy(int value);
    void SetEnergy(int curr, int max);
    void UpdateText();

    engine::Callback<EnergyView*> PlusButtonClickedCallback;

    // A pill with a bolt, the counter and the plus button, anchored at the top left of `parent`.
    static EnergyView& Build(engine::SceneObject& parent);
    // The same into a UI root of its own (the registered prefab).
    static EnergyView& BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    int _currEnergy = 0;
    int _maxEnergy = 0;
};

}  // namespace kinloom
