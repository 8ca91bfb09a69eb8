#include "features/town/TownLockBar.h"

#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace kinloom {

void TownLockBar::SetDescText(std::string text) {
    if (engine::ui::Text* desc = _descText.Get()) desc->SetText(std::move(text));
}

void TownLockBar::SetBarActive(bool value) { GetSceneObject().SetActive(value); }

}  // namespace kinloom
