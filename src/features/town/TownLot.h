#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
class SceneObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine

namespace kinloom {

class Building;

// The site of a building, shown while the building is not built: the place a tap on the empty lot finds.
class TownLot : public engine::Component {
public:
    engine::Ref<kinloom::Building> Building;
    engine::Ref<engine::ui::Image> _buildIcon;
    engine::Sprite _overrideBuildSprite;
    // Where the building's balloon points.
    engine::Ref<engine::Transform> DescRefTransform;
    // The badge shown while the building can be built.
    engine::Ref<engine::SceneObject> _notifImage;

    static TownLot* GetFromCollider(const engine::BoxCollider2D& collider);

    // The override when one is set, else what the build icon shows.
    engine::Sprite ButtonBuildSprite() const;
    void SetLotActive(bool value);
    void SetNotifIconEnabled(bool value);
    bool IsNotifIconEnabled() const;
};

}  // namespace kinloom
