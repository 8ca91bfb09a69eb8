#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "game/PaymentType.h"

namespace kinloom {

// One look of a building: the base model is named "default" and paid with nothing; any other payment
// marks a premium one.
class BuildingModel : public engine::Component {
public:
    static constexpr const char* kDefaultName = "default";

    std::string ModelName;
    engine::Ref<engine::Transform> ModelTransform;
    engine::Sprite IconSprite;
    kinloom::PaymentType PaymentType = kinloom::PaymentType::None;
    // The visual's scale when shown at rest; the build animation grows it up to this.
    engine::Vec3 NormalScale{1, 1, 1};

    bool IsExclusive() const { return PaymentType != kinloom::PaymentType::None; }
    void SetModelActive(bool active);
    bool IsModelActive() const;
    void SetModelName(std::string name) { ModelName = std::move(name); }
    void SetModelTransform(engine::Transform* transform) { ModelTransform = transform; }
};

}  // namespace kinloom
