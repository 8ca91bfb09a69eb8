#pragma once
#include "app/SectionWindow.h"
#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class Animator;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

// A footer tab of the lobby: the section it chooses, its active look (the animator's "active_state") and its
// notification dot.
class MenuButton : public engine::Component {
public:
    // Asks for a lobby section; published asynchronously (PublishAsync), so the publisher goes on before any
    // listener has finished.
    struct ToggleSection {
        explicit ToggleSection(SectionWindow::SectionType sectionType) : SectionType(sectionType) {}
        SectionWindow::SectionType SectionType;
    };

    static constexpr const char* ActiveStateParam = "active_state";
    static constexpr const char* ActiveParam = "active";
    static constexpr const char* InactiveParam = "inactive";

    SectionWindow::SectionType SectionType = SectionWindow::SectionType::None;
    engine::Ref<engine::Animator> buttonAnim;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> notification;
    engine::Ref<engine::ui::Text> sectionTitle;
    bool ignoreNotifSet = false;
    // Told the tab's section when the tab is tapped.
    engine::Callback<SectionWindow::SectionType> OnClick;

    bool IsActive() const { return isActive_; }
    // Active when `type` is this tab's section; then waits one frame.
    engine::Task<> SetActiveState(SectionWindow::SectionType type);
    // An active tab hides its dot, unless it ignores notifications.
    void SetState(bool active);
    // Drives the animator only on a change of state (it runs before IsActive is updated).
    void AnimateState(bool state);
    void SetNotification(bool visible);
    void OnButtonClick();

protected:
    void Awake() override;

private:
    bool isActive_ = false;
};

}  // namespace kinloom
