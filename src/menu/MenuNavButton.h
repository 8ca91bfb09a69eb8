#pragma once
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// One tab of the old main menu's bar. Its linked objects are the tab's content; a button without any is no
// section: it only tells its manager and never becomes the active tab.
class MenuNavButton : public LocalizedView {
public:
    std::string _navName;
    std::vector<engine::Ref<engine::SceneObject>> _linkedGOs;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _backgroundImage;
    engine::Sprite _backgroundActiveSprite;
    engine::Sprite _backgroundInactiveSprite;
    engine::Ref<engine::RectTransform> _iconRectTransform;
    engine::Vec2 _iconActivePos{0, 40};
    engine::Vec2 _iconActiveSize{128, 128};
    engine::Vec2 _iconInactivePos{0, 2};
    engine::Vec2 _iconInactiveSize{100, 100};
    float _iconAnimDuration = 0.15f;
    engine::Ref<engine::ui::Text> _navText;
    engine::Ref<engine::SceneObject> _notifGO;

    bool IsActive = false;
    engine::Callback<MenuNavButton&> ClickedCallback;
    engine::Callback<MenuNavButton&, bool> ActiveChangedCallback;

    void OnButtonClicked() { ClickedCallback.Invoke(*this); }
    void SetNavActive(bool value);
    void FireActiveChanged(bool value) { ActiveChangedCallback.Invoke(*this, value); }
    void SetNotifActive(bool value);
    bool NotifActive() const;
    bool IsSection() const;

protected:
    void Start() override;
};

}  // namespace kinloom
