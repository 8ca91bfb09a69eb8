#pragma once
#include "features/stories_skins_shop/BaseUnlockStoryIAPView.h"

namespace kinloom {

// The plain unlock-all button, with sparkles around it.
class DefUnlockStoryIAPView : public BaseUnlockStoryIAPView {
public:
    engine::Ref<engine::SceneObject> _particleGO;

    void SetEffectActive(bool value) override;

    // Into `parent`, selling the catalogue's unlock-all product.
    static DefUnlockStoryIAPView& Build(engine::SceneObject& parent);
};

}  // namespace kinloom
