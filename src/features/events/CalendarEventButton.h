#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"
#include "features/events/IEventButton.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class Registry;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class GameCalendarManager;

// The home screen's calendar button: the time to the next gift, READY with a dot while one waits, or
// FINISHED; a press opens the calendar window.
class CalendarEventButton : public engine::Component, public IEventButton {
public:
    static constexpr const char* kAssetKey = "calendar_btn";

    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Text> _descriptionText;
    engine::Ref<engine::SceneObject> _notifGO;
    std::vector<engine::Ref<engine::ui::Image>> _eventArt;
    L10NData _readyL10N{"general.ready_caps", "READY", "UI"};
    L10NData _finishedL10N{"general.finished_caps", "FINISHED", "UI"};

    void SetButton(const config::LiveGameEvent& data) override;
    void Initialize();
    void RefreshView();
    bool IsOpening() const { return _isOpening; }
    bool IsInitialized() const { return _isInitialized; }
    engine::Task<> OnButtonClicked();
    // The calendar it shows; the game manager's unless a test gives one.
    void UseCalendar(GameCalendarManager* calendar) { _calendar = calendar; }

    static void Register(engine::Registry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    GameCalendarManager* Calendar() const;
    void StopRefresh();
    engine::Task<> RunRefresh(engine::CancelToken token);

    std::string _eventKey;
    GameCalendarManager* _calendar = nullptr;
    bool _isOpening = false;
    bool _isInitialized = false;
    std::optional<engine::CancelSource> _refresh;
};

}  // namespace kinloom
