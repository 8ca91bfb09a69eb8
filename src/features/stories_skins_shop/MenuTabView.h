#pragma once
#include "engine/Math.h"
#include "foundation/ui/LocalizedView.h"

namespace kinloom {

// A sub-tab button (the frame, background and panel tabs of both skins screens): an active or inactive look
// and a click report; the screen that owns it decides which tab is active.
class MenuTabView : public LocalizedView {
public:
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Color _titleEnabledColor{1, 1, 1, 1};
    engine::Color _titleDisabledColor{0, 0, 0, 1};
    engine::Ref<engine::ui::Image> _highlightImage;

    engine::Callback<> ClickedCallback;

    bool IsTabActive() const { return _isTabActive; }
    void SetTabActive(bool value);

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
