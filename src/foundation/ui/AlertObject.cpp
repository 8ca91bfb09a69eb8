/*
 * Opens and closes one tooltip, with a cancellable countdown and a shared broadcast. A click
 * raises the broadcast, which closes the listening tooltips through OnDisableAlert, and then opens
 * this one if it was closed before.
 */
#include "foundation/ui/AlertObject.h"

#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Button.h"
#include "foundation/ui/AlertView.h"
#include "foundation/ui/StaticAlertActions.h"

namespace kinloom::Alert {

void AlertObject::Awake() {
    for (auto* button : {alertButton.Get(), closeButton.Get()})
        if (button) button->onClick.Add(*this, [this] { TogglePopup(); });
    SetAlertObject(false);
    if (auto* closeAll = StaticAlertActions::CloseAllAlerts())
        closeAllConnection_ = closeAll->Add(*this, [this] { OnDisableAlert(); });
}

void AlertObject::OnDestroy() {
    // CloseLater uses this object after its wait, so the countdown is cancelled before the object
    // goes.
    CancelAlert();
    closeAllConnection_.Disconnect();
}

void AlertObject::TogglePopup() {
    // Read before the broadcast, which clears `showing` here too; read afterwards, a click on an
    // open tooltip would reopen it.
    bool wasShowing = showing;
    auto* closeAll = StaticAlertActions::CloseAllAlerts();
    if (closeAll && !closeAll->Empty()) closeAll->Invoke();
    if (!wasShowing) OpenView();
}

void AlertObject::OpenView() {
    // Ends an earlier countdown, which could otherwise close the newly opened view too soon.
    CancelAlert();
    alertTokenSource = std::make_unique<engine::CancelSource>();
    SetAlertObject(true);
    CloseLater(alertTokenSource->Token()).Forget();
}

engine::Task<> AlertObject::CloseLater(engine::CancelToken token) {
    if (alertTime <= 0) co_return;
    co_await engine::Delay(AlertWaitSeconds(alertTime), token);
    // The wait is over, so this merely drops the spent source.
    CancelAlert();
    SetAlertObject(false);
}

void AlertObject::CloseView() {
    CancelAlert();
    SetAlertObject(false);
}

void AlertObject::CancelAlert() {
    if (!alertTokenSource) return;
    alertTokenSource->Cancel();
    alertTokenSource.reset();
}

void AlertObject::SetAlertObject(bool state) {
    if (auto* o = alertObject.Get()) o->SetActive(state);
    showing = state;
}

void AlertObject::OnDisableAlert() {
    if (!showing) return;
    CancelAlert();
    SetAlertObject(false);
}

}  // namespace kinloom::Alert
