#include "foundation/ui/MenuPopup.h"

namespace kinloom {

engine::tween::Sequence MenuPopup::AnimateShow(std::function<void()> onHide) {
    _onHide = std::move(onHide);
    _isShow = true;
    ShowCallback.InvokeCatching();
    return Show(false);
}

void MenuPopup::Start() {
    ActionPopup::Start();
    if (_actionCloses)
        ActionCallback.Add(*this, [this] {
            AnimateHide();
            CloseCallback.InvokeCatching();
        });
}

engine::tween::Sequence MenuPopup::AnimateHide() {
    _isShow = false;
    engine::tween::Sequence s = Hide(false);
    s.AppendCallback(*this, [this] {
        if (auto onHide = _onHide) onHide();
    });
    return s;
}

}  // namespace kinloom
