#pragma once

#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The result of a cloud sync: after a success that needs it, a restart button; after a failure, a retry.
class CloudSyncResultPopup : public ActionPopup {
public:
    engine::tween::Sequence AnimateShow(bool isSuccess);
    using ActionPopup::AnimateShow;
    bool IsSuccessShown() const { return _isSuccess; }
    engine::Callback<> RestartCallback;
    engine::Callback<> ResyncCallback;

    static CloudSyncResultPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    bool _isSuccess = false;
};

}  // namespace kinloom
