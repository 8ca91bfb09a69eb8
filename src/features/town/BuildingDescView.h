#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "features/town/BuildingPersonReq.h"
#include "features/town/TownPersonalData.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;
class SkinFrame;
class TownPerson;
class TownPersonSlot;
struct SimpleFrameSkin;

// The balloon over a building site (its requirement slots, the persons placed and the build button) or over
// a built building (its residents). It lays itself out around an anchor on a 720-unit-wide canvas.
class BuildingDescView : public engine::Component {
public:
    static constexpr float kCanvasHalfWidth = 360;
    static constexpr int kSlotCount = 5;
    static constexpr float kCellPitch = 106;

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _containerRectTransform;
    engine::Ref<engine::RectTransform> _arrowRectTransform;
    engine::Ref<engine::RectTransform> _boxRectTransform;
    engine::Ref<engine::RectTransform> _bgBox;
    // Indexed by the number of slots.
    std::vector<float> _boxWidths{180, 180, 300, 420, 540, 550};
    float _maxBoxWidth = 550;
    std::vector<engine::Ref<TownPersonSlot>> _slots;
    std::vector<engine::Ref<TownPerson>> _persons;
    std::vector<engine::Ref<engine::ui::Button>> _closeButtons;
    float _showDuration = 0.25f;
    float _hideDuration = 0.15f;
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Sprite _buttonActiveSprite;
    engine::Sprite _buttonInactiveSprite;
    engine::Ref<engine::ui::Text> _costText;
    engine::Ref<engine::ui::Image> _costIcon;
    engine::Ref<engine::SceneObject> _labelGO;
    engine::Ref<engine::ui::Text> _labelText;
    std::vector<engine::Ref<Localizable>> _localizables;
    engine::tween::Tween _showHideTween;
    bool IsShow = false;

    engine::Callback<bool> ShowStateChangedCallback;
    engine::Callback<int> ClearSlotClickedCallback;
    engine::Callback<> ActionCallback;

    void RepositionAndResize(engine::Vec2 anchorPos, int count);
    void SetAsBuildView(engine::Vec2 anchorPos, const std::vector<BuildingPersonReq>& reqs,
                        const std::vector<TownPersonData>& personsData, int buildCost, bool isBuildable);
    void SetAsBirthView(engine::Vec2 anchorPos, const std::vector<TownPersonData>& personsData);
    void UpdateSlotView(int slot, const TownPersonData& data, bool isCorrect);
    void UpdateSlotFinalView(int slot, const TownPersonData& data, bool canClose);
    void ClearSlotView(int slot);
    int GetSlotIndex(const TownPersonSlot* slot) const;
    void SetButtonActive(bool active);
    void SetButtonInteractable(bool interactable);
    void SetButtonCostText(int cost);
    // The currency the build cost is counted in, where it is not hammers.
    void SetCostIcon(const engine::Sprite& icon);
    void SetLabelActive(bool active);
    void SetLabelText(std::string text);
    void LocalizeBuildView(const std::vector<BuildingPersonReq>& reqs);
    void Localize();
    void ApplySkin(const SkinFrame& frame);
    void ApplySkin(const SimpleFrameSkin& frame);
    engine::tween::Tween AnimateShow();
    engine::tween::Tween AnimateHide();
    void ImmediateHide();
    void SetIsShow(bool show);

    // The box width for a number of slots: past the list, its last width (logged).
    float BoxWidthFor(int count) const;

    const std::vector<engine::Ref<TownPersonSlot>>& Slots() const { return _slots; }
    const std::vector<engine::Ref<TownPerson>>& Persons() const { return _persons; }
    const std::vector<engine::Ref<engine::ui::Button>>& CloseButtons() const { return _closeButtons; }
    engine::ui::Button* ActionButton() const { return _actionButton.Get(); }

    // A balloon under `parent` (stretched over it): five slots with their persons and clear buttons, the box,
    // the arrow, the build button with its hammer cost, and the label; hidden.
    static BuildingDescView& BuildInto(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    TownPersonSlot* SlotAt(int i) const;
    TownPerson* PersonAt(int i) const;
    void SetCloseButton(int i, bool shown);
    void ShowSlots(int count);
    void SetInput(bool on);
};

}  // namespace kinloom
