#include "features/town/TownLot.h"

#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "features/town/Town.h"

namespace kinloom {

TownLot* TownLot::GetFromCollider(const engine::BoxCollider2D& collider) {
    return collider.GetSceneObject().GetComponentInParent<TownLot>(Town::kColliderSearchDepth);
}

engine::Sprite TownLot::ButtonBuildSprite() const {
    if (!_overrideBuildSprite.Empty()) return _overrideBuildSprite;
    const engine::ui::Image* icon = _buildIcon.Get();
    return icon ? icon->GetSprite() : engine::Sprite{};
}

void TownLot::SetLotActive(bool value) { GetSceneObject().SetActive(value); }

void TownLot::SetNotifIconEnabled(bool value) {
    if (engine::SceneObject* badge = _notifImage.Get()) badge->SetActive(value);
}

bool TownLot::IsNotifIconEnabled() const {
    const engine::SceneObject* badge = _notifImage.Get();
    return badge && badge->IsActiveSelf();
}

}  // namespace kinloom
