/*
 * Declares a button that wraps a cost button and keeps two sets of sprites and colours for its
 * frame, icon and face. The owner sets the price and the interactable state and listens to
 * ButtonCallback; the state picks which preset is copied onto the images.
 */
#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "features/town/CostItem.h"

namespace engine::ui {
class Image;
}

namespace kinloom {

class CostTypeButton;

// The town screen's button that gives birth to a person, with its price. Its two looks are presets: the one
// it starts with is the active one unless told otherwise.
class AddPersonButton : public engine::Component {
public:
    // One complete look. Applying it writes all four values, so a sprite left unset here also
    // replaces the one on the image.
    class Preset {
    public:
        const engine::Sprite& GetFrameSprite() const { return _frameSprite; }
        void SetFrameSprite(engine::Sprite sprite) { _frameSprite = std::move(sprite); }
        engine::Color GetFrameColor() const { return _frameColor; }
        void SetFrameColor(engine::Color color) { _frameColor = color; }
        engine::Color GetFrameIconColor() const { return _frameIconColor; }
        void SetFrameIconColor(engine::Color color) { _frameIconColor = color; }
        const engine::Sprite& GetButtonSprite() const { return _buttonSprite; }
        void SetButtonSprite(engine::Sprite sprite) { _buttonSprite = std::move(sprite); }

        engine::Sprite _frameSprite;
        engine::Color _frameColor = engine::Color::White();
        engine::Color _frameIconColor = engine::Color::White();
        engine::Sprite _buttonSprite;
    };

    engine::Ref<engine::ui::Image> _buttonSprite;
    engine::Ref<engine::ui::Image> _frameImage;
    engine::Ref<engine::ui::Image> _frameIcon;
    Preset _activePreset;
    // Not read from the images, so it has to be filled in by whoever sets the button up.
    Preset _inactivePreset;
    // Checked in Start. When true, the images' own look overwrites what was put in _activePreset;
    // set it to false to keep a preset given by hand.
    bool _readActivePresetOnAwake = true;
    engine::Ref<CostTypeButton> costTypeButton;

    // Raised by a press of the cost button, once Start has hooked it.
    engine::Callback<> ButtonCallback;

    void SetCostData(const CostItem& cost);
    void SetButtonInteractable(bool value);
    void ApplyPreset(const Preset& preset);

protected:
    void Start() override;
};

}  // namespace kinloom
