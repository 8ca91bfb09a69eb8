#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class Localizable;

// One tab of the old main menu's bar. Its linked objects are the tab's content; a button without any is no
// section: it only tells its manager and never becomes the active tab.
class MenuNavButton : public engine::Component {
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
    std::vector<engine::Ref<Localizable>> _localizables;

    bool IsActive = false;
    engine::Callback<MenuNavButton&> ClickedCallback;
    engine::Callback<MenuNavButton&, bool> ActiveChangedCallback;

    void OnButtonClicked() { ClickedCallback.Invoke(*this); }
    void SetNavActive(bool value);
    void FireActiveChanged(bool value) { ActiveChangedCallback.Invoke(*this, value); }
    void SetNotifActive(bool value);
    bool NotifActive() const;
    bool IsSection() const;
    void Localize();

protected:
    void Start() override;
};

}  // namespace kinloom
