/*
 * Takes an event window from opening to hiding on top of the popup it derives from. Opening stores
 * the hide callback and shows the window; both buttons lead to AnimateHide, which appends that
 * callback to the hide sequence. Texts from the event are stored as well as shown, so that
 * localising again can restore them.
 */
#include "features/events/EventWindow.h"

#include "engine/render/Canvas.h"

namespace kinloom {

engine::Task<> EventWindow::SetWindow(std::shared_ptr<config::LiveGameEvent>) { co_return; }

void EventWindow::AddCanvas(engine::SceneObject& root) { root.GetOrAddComponent<engine::Canvas>().SetSortingOrder(kSortingOrder); }

void EventWindow::OpenWindow(std::function<void()> onHide) {
    _hideCallback = std::move(onHide);
    _isActive = true;
    // Made hidden by the window manager.
    GetSceneObject().SetActive(true);
    Show(false);
}

engine::tween::Sequence EventWindow::AnimateHide() {
    // Cleared before the sequence plays, so IsActive is already false while the window is still
    // hiding.
    _isActive = false;
    engine::tween::Sequence s = Hide(false);
    s.AppendCallback(*this, [this] {
        // The callback is taken out before it runs: a second hide finds none, and a callback that
        // reopens this window can store a new one without it being wiped.
        if (auto onHide = std::exchange(_hideCallback, nullptr)) onHide();
    });
    return s;
}

void EventWindow::Start() {
    ActionPopup::Start();
    // Both buttons close it.
    ActionCallback.Add(*this, [this] { AnimateHide(); });
    CloseCallback.Add(*this, [this] { AnimateHide(); });
    Localize();
}

void EventWindow::Localize() {
    ActionPopup::Localize();
    // Has to follow the base call, which would otherwise put the defaults over the event's texts.
    if (_eventTitle) SetTitleText(*_eventTitle);
    if (_eventContent) SetContentText(*_eventContent);
}

void EventWindow::SetEventTitle(std::string text) {
    SetTitleText(text);
    _eventTitle = std::move(text);
}

void EventWindow::SetEventContent(std::string text) {
    SetContentText(text);
    _eventContent = std::move(text);
}

}  // namespace kinloom
