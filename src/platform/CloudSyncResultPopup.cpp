/*
 * Shows how a cloud sync ended and makes one action button serve as either restart or retry.
 * AnimateShow(bool) records the outcome and the button handler reads it when pressed, so the same
 * popup can show one result after another. Nothing restarts or syncs here: the two callbacks pass
 * the request on to their listeners.
 */
#include "platform/CloudSyncResultPopup.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/localisation/L10NData.h"

namespace kinloom {

namespace {
// Looked up at each show, since these texts depend on the outcome and ViewTexts leaves the content
// empty.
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
    // Set on both outcomes, because a failure shown after a success has to bring the close button
    // back.
    if (auto* close = _closeButton.Get()) close->GetSceneObject().SetActive(!isSuccess);
    return AnimateShow();
}

void CloudSyncResultPopup::Start() {
    ActionPopup::Start();
    // The handler is added once and picks the callback at press time. _isSuccess starts false, so
    // a press before any result counts as a retry.
    ActionCallback.Add(*this, [this] {
        if (_isSuccess) RestartCallback.InvokeCatching();
        else ResyncCallback.InvokeCatching();
    });
}

const ActionPopup::Texts& CloudSyncResultPopup::ViewTexts() {
    static const Texts kTexts{"CloudSyncResultPopup", "☁️", "cloud_result.title", "Cloud save", "", "", "", "OK"};
    return kTexts;
}

CloudSyncResultPopup& CloudSyncResultPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<CloudSyncResultPopup>(parent, ViewTexts());
}

void CloudSyncResultPopup::BuildInto(engine::SceneObject& root) { MakeActionWindow<CloudSyncResultPopup>(root, ViewTexts())._asWindow = true; }

}  // namespace kinloom
