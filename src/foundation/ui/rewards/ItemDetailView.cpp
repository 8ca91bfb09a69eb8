/*
 * Passes an icon, a text or a localize call on to the referenced parts, skipping a reference that
 * is not set, so a view may lack any of them.
 */
#include "foundation/ui/rewards/ItemDetailView.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizable.h"

namespace kinloom {

void ItemDetailView::Localize() {
    for (auto& l : _localizables)
        if (auto* localizable = l.Get()) localizable->Localize();
}

void ItemDetailView::SetItemSprite(const engine::Sprite& sprite) {
    if (auto* image = _itemImage.Get()) image->SetSprite(sprite);
}

void ItemDetailView::SetItemText(const std::string& text) {
    if (auto* label = _itemText.Get()) label->SetText(text);
}

}  // namespace kinloom
