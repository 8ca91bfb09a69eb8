#pragma once
#include <functional>

#include "foundation/ui/ActionPopup.h"

namespace kinloom {

// The notice that there is no connection; its action button retries.
class NoInternetPopup : public ActionPopup {
public:
    // Hidden, over the whole of `parent`.
    static NoInternetPopup& Build(engine::SceneObject& parent);
    // Opens the popup; its action button also calls `extraActionCallback` (a retry).
    engine::tween::Sequence AnimateShow(std::function<void()> extraActionCallback);
    using ActionPopup::AnimateShow;
    engine::Callback<> NoAdsCallback;

protected:
    void Start() override;

private:
    std::function<void()> _extraActionCallback;
};

}  // namespace kinloom
