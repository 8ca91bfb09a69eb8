#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace kinloom::Alert {

// Alert waits run in whole milliseconds: the seconds, truncated so.
double AlertWaitSeconds(float seconds);

// A text bubble shown for a while that then hides itself; a newer message replaces the pending hide.
class AlertView : public engine::Component {
public:
    engine::Ref<engine::ui::Text> alertText;  // optional
    bool IsActive = false;
    std::unique_ptr<engine::CancelSource> alertTokenSource;

    // Shows `text` for `alertTime` seconds. Cancelled (a newer alert, the bubble destroyed), it leaves the
    // bubble to whoever cancelled it.
    engine::Task<> ShowAlert(float alertTime, std::string text);
    void SetActive(bool active);
    void CancelAlert();

    // A rounded bubble with a soft shadow and a text ("AlertText"), hidden, under `parent`.
    static AlertView& Build(engine::SceneObject& parent, engine::Vec2 size = {420, 120});

protected:
    void OnDestroy() override { CancelAlert(); }
};

}  // namespace kinloom::Alert
