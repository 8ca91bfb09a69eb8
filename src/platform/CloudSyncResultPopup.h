#pragma once

#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The result of a cloud sync: after a success that needs it, only a restart button (the records are already
// replaced, so nobody may play on without restarting); after a failure, a retry and the close button.
class CloudSyncResultPopup : public ActionPopup {
public:
    // A window of the newer generation is switched on as it shows and off once hidden.
    bool _asWindow = false;

    engine::tween::Sequence AnimateShow(bool isSuccess);
    engine::tween::Sequence AnimateShow() override { return Show(_asWindow); }
    engine::tween::Sequence AnimateHide() override { return Hide(_asWindow); }
    bool IsSuccessShown() const { return _isSuccess; }
    engine::Callback<> RestartCallback;
    engine::Callback<> ResyncCallback;

    static CloudSyncResultPopup& Build(engine::SceneObject& parent);
    // The window "SyncResult" on `root` itself.
    static void BuildInto(engine::SceneObject& root);

protected:
    void Start() override;

private:
    static const Texts& ViewTexts();
    bool _isSuccess = false;
};

}  // namespace kinloom
