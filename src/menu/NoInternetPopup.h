#pragma once
#include <functional>
#include <vector>

#include "engine/Callback.h"
#include "features/stories_skins_shop/ShopEntrancePopup.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// The app-wide notice that a level needs the connection. The action button retries through the caller's
// extra action, the close button hides it, the no-ads button offers the way to play without ads.
class NoInternetPopup : public ShopEntrancePopup {
public:
    engine::Ref<engine::ui::Button> _actionButton;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _noAdsButton;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> ActionCallback;
    engine::Callback<> CloseCallback;
    engine::Callback<> NoAdsCallback;

    // Keeps `extraActionCallback` for the action button (a caller's "try again"), then plays the entrance.
    engine::tween::Sequence AnimateShow(std::function<void()> extraActionCallback);
    engine::tween::Sequence AnimateHide();
    void ImmediateHide();
    void Localize();

    // Hidden, over the whole of `parent`.
    static NoInternetPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    void OnActionClicked();
    void OnCloseClicked();

    std::function<void()> _extraActionCallback;
};

}  // namespace kinloom
