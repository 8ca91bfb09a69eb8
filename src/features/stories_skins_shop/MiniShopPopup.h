#pragma once
#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The small coin shop.
class MiniShopPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static MiniShopPopup& Build(engine::SceneObject& parent);
    // Prepares its items.
    void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

private:
    bool _isInitialized = false;
};

}  // namespace kinloom
