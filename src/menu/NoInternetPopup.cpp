#include "menu/NoInternetPopup.h"

namespace kinloom {

NoInternetPopup& NoInternetPopup::Build(engine::SceneObject& parent) {
    return MakeActionPopup<NoInternetPopup>(parent, {"NoInternetPopup", "📡", "no_internet.title", "No connection", "loading.no_internet", "Please check your internet connection.", "no_internet.button", "Retry"});
}

engine::tween::Sequence NoInternetPopup::AnimateShow(std::function<void()> extraActionCallback) {
    _extraActionCallback = std::move(extraActionCallback);
    return ActionPopup::AnimateShow();
}

void NoInternetPopup::Start() {
    ActionPopup::Start();
    ActionCallback.Add(*this, [this] {
        if (_extraActionCallback) _extraActionCallback();
    });
}

}  // namespace kinloom
