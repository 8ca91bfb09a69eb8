/*
 * Reports a tap on its button through ClickedCallback, passing itself, and shows or hides the mark
 * by switching the image's whole object.
 */
#include "foundation/localisation/LanguageItem.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace kinloom {

void LanguageItem::Start() {
    if (auto* b = _button.Get()) b->onClick.Add(*this, [this] { ClickedCallback.Invoke(this); });
}

void LanguageItem::SetSelectedImageEnabled(bool value) {
    if (auto* image = _selectedImage.Get()) image->GetSceneObject().SetActive(value);
}

}  // namespace kinloom
