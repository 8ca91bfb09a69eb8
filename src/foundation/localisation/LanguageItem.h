#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "foundation/localisation/Language.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace kinloom {

// One language of the old language chooser: a button with a selection mark.
class LanguageItem : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _selectedImage;
    kinloom::Language _language = kinloom::Language::English;

    // Told with this item when its button is tapped.
    engine::Callback<LanguageItem*> ClickedCallback;

    kinloom::Language GetLanguage() const { return _language; }
    void SetSelectedImageEnabled(bool value);

protected:
    void Start() override;
};

}  // namespace kinloom
