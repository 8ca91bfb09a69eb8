#pragma once
#include <memory>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace kinloom::Alert {

// A tooltip opened by its info button and closed by its close button or after alertTime; opening one closes
// every other tooltip of the game (StaticAlertActions).
class AlertObject : public engine::Component {
public:
    engine::Ref<engine::ui::Button> alertButton;
    engine::Ref<engine::ui::Button> closeButton;
    float alertTime = 3;  // 0 or less: open until closed
    engine::Ref<engine::SceneObject> alertObject;
    std::unique_ptr<engine::CancelSource> alertTokenSource;
    bool showing = false;

    // What both buttons do.
    void TogglePopup();
    void OpenView();
    void CloseView();
    void CancelAlert();
    void SetAlertObject(bool state);
    // Every tooltip's answer to the broadcast.
    void OnDisableAlert();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<> CloseLater(engine::CancelToken token);
    engine::Callback<>::Connection closeAllConnection_;
};

}  // namespace kinloom::Alert
