#include "platform/CloudSyncResultPopup.h"

#include "foundation/localisation/L10NData.h"

namespace kinloom {

namespace {
std::string Translated(const char* id, const char* english) { return L10NData(id, english).GetRunningTranslateValue(); }
}  // namespace

engine::tween::Sequence CloudSyncResultPopup::AnimateShow(bool isSuccess) {
    _isSuccess = isSuccess;
    if (isSuccess) {
        SetContentText(Translated("cloud_result.success", "Your progress was loaded. Restart the game to use it."));
        SetButtonText(Translated("cloud_result.restart", "Restart"));
    } else {
        SetContentText(Translated("cloud_result.fail", "The cloud progress could not be loaded. Your progress on this device is kept."));
        SetButtonText(Translated("cloud_result.retry", "Try again"));
    }
    return ActionPopup::AnimateShow();
}

void CloudSyncResultPopup::Start() {
    ActionPopup::Start();
    ActionCallback.Add(*this, [this] {
        if (_isSuccess) RestartCallback.InvokeCatching();
        else ResyncCallback.InvokeCatching();
    });
}

CloudSyncResultPopup& CloudSyncResultPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<CloudSyncResultPopup>(
        parent, {"CloudSyncResultPopup", "☁️", "cloud_result.title", "Cloud save", "", "", "", "OK"});
}

}  // namespace kinloom
