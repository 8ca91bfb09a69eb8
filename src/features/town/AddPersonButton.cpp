/*
 * Passes price and presses between the owner and the inner cost button, and swaps the look with
 * the interactable state. Start records the active look that SetButtonInteractable later restores.
 */
#include "features/town/AddPersonButton.h"

#include "engine/ui/Image.h"
#include "features/town/CostTypeButton.h"

namespace kinloom {

void AddPersonButton::Start() {
    // The look has to be read before a preset is applied to the images, or the applied one would
    // be stored as active. A missing image leaves its preset values as they were.
    if (_readActivePresetOnAwake) {
        if (auto* frame = _frameImage.Get()) {
            _activePreset._frameSprite = frame->GetSprite();
            _activePreset._frameColor = frame->GetColor();
        }
        if (auto* icon = _frameIcon.Get()) _activePreset._frameIconColor = icon->GetColor();
        if (auto* image = _buttonSprite.Get()) _activePreset._buttonSprite = image->GetSprite();
    }
    if (auto* cost = costTypeButton.Get()) cost->AddListener(*this, [this] { ButtonCallback.InvokeCatching(); });
}

void AddPersonButton::SetCostData(const CostItem& cost) {
    if (auto* button = costTypeButton.Get()) button->SetUp(cost);
}

void AddPersonButton::SetButtonInteractable(bool value) {
    if (auto* button = costTypeButton.Get()) button->SetInteractable(value);
    // The look changes even when there is no cost button.
    ApplyPreset(value ? _activePreset : _inactivePreset);
}

void AddPersonButton::ApplyPreset(const Preset& preset) {
    if (auto* frame = _frameImage.Get()) {
        frame->SetSprite(preset._frameSprite);
        frame->SetColor(preset._frameColor);
    }
    if (auto* icon = _frameIcon.Get()) icon->SetColor(preset._frameIconColor);
    if (auto* image = _buttonSprite.Get()) image->SetSprite(preset._buttonSprite);
}

}  // namespace kinloom
