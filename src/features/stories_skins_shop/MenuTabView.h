#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class Localizable;

// A sub-tab button (the frame, background and panel tabs of both skins screens): an active or inactive look
// and a click report; the screen that owns it decides which tab is active.
class MenuTabView : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Color _titleEnabledColor{1, 1, 1, 1};
    engine::Color _titleDisabledColor{0, 0, 0, 1};
    engine::Ref<engine::ui::Image> _highlightImage;
    std::vector<engine::Ref<Localizable>> _localizables;

    engine::Callback<> ClickedCallback;

    bool IsTabActive() const { return _isTabActive; }
    void SetTabActive(bool value);
    void Localize();

    // A tab of `size` inside `parent`, inactive, titled by translation `titleId` (`title` in English).
    static MenuTabView& Build(engine::SceneObject& parent, const std::string& name, const std::string& titleId,
                              const std::string& title, engine::Vec2 size = {220, 84});

    // The frames, backgrounds and panels tabs of a skins screen, side by side in `row`.
    static void BuildSkinKindTabs(engine::SceneObject& row, engine::Ref<MenuTabView>& frames, engine::Ref<MenuTabView>& backgrounds,
                                  engine::Ref<MenuTabView>& panels);

protected:
    void Start() override;

private:
    void OnButtonClicked() { ClickedCallback.Invoke(); }
    bool _isTabActive = false;
};

}  // namespace kinloom
