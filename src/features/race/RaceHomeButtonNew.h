#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class RaceData;

// The race button of the lobby's play section: an icon for the race's state, a line with READY, FINISHED or the
// time left, a dot while there is something to do, tapped to open the race.
class RaceHomeButtonNew : public engine::Component {
public:
    static constexpr const char* ReadyId = "general.ready_caps";
    static constexpr const char* FinishedId = "general.finished_caps";

    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::SceneObject> flagIcon;
    engine::Ref<engine::SceneObject> cooldownIcon;
    engine::Ref<engine::SceneObject> finishedIcon;
    engine::Ref<engine::SceneObject> descGO;
    engine::Ref<engine::ui::Text> statusText;
    // Optional.
    engine::Ref<engine::SceneObject> notifDot;
    float showDuration = 0.3f;
    float hideDuration = 0.3f;
    engine::Callback<> ClickedCallback;

    // The look for the race's status at the game clock's now.
    void UpdateView(const RaceData& race);
    void UpdateView(const RaceData& race, const engine::DateTime& now);
    void AnimateShow();
    void AnimateHide();
    void ImmediateHide();
    bool IsShown() const { return isShown_; }
    int ViewUpdates() const { return viewUpdates_; }

    void SetDescGOActive(bool on);
    void SetDescText(const std::string& text);
    void SetDescTime(int64_t seconds);
    void SetNotifActive(bool on);

    // Hidden, under `parent`, at the play section's right.
    static RaceHomeButtonNew& Build(engine::SceneObject& parent);

protected:
    void Awake() override;

private:
    void ShowIcon(const engine::Ref<engine::SceneObject>& icon);

    bool isShown_ = false;
    int viewUpdates_ = 0;
    // The translated line shown (READY, FINISHED), drawn again at a language change; null for a countdown.
    const char* statusId_ = nullptr;
    const char* statusEnglish_ = nullptr;
    void ShowStatus(const char* id, const char* english);
};

}  // namespace kinloom
