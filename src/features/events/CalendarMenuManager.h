#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

namespace engine {
class Registry;
class RectTransform;
}  // namespace engine
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace kinloom {

namespace config {
struct LiveGameEvent;
}

class CurrencyView;
class Town;
class TownCameraManager;

// The calendar event's own town screen on the old home screen: its town, the event's title and its
// currency, a way back and a way to play. The home screen loads it by key, shows and hides it.
class CalendarMenuManager : public engine::Component {
public:
    static constexpr int AnalyticTownNumber = 202402;
    // The screen's catalogue key, and the event whose own dressing the second one wears.
    static constexpr const char* kAssetKey = "town_menu";

    engine::Ref<TownCameraManager> _cameraManager;
    // The catalogue key of the event's town; none: the screen has no town to load.
    std::string townSpawnerRef;
    engine::Ref<engine::RectTransform> _townParent;
    engine::Ref<engine::ui::Text> _titleText;
    std::vector<engine::Ref<engine::RectTransform>> _safeAreaRects;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _playButton;
    engine::Ref<kinloom::CurrencyView> _eventCurrencyView;

    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    engine::Callback<int> NotifCountChangedCallback;

    // Loads and places the event's town; a failed load ends the task with a log and no town.
    engine::Task<> SpawnTown(std::shared_ptr<config::LiveGameEvent> gameEvent, engine::CancelToken token);
    void SetEventVisuals(const config::LiveGameEvent& gameEvent);
    void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    void SetMenuActive(bool active);
    bool IsMenuActive() const;
    void HandleMenuActiveChanged(bool active);
    bool IsShownToPlayer() const { return _isShown; }
    Town* GetTown() const;
    const std::vector<engine::Ref<engine::RectTransform>>& SafeAreaRects() const { return _safeAreaRects; }
    int NotifCount() const { return _notifCount; }
    void SetNotifCount(int value);
    const std::string& EventKey() const { return _eventKey; }
    void DestroyMenu();

    static void Register(engine::Registry& registry);

protected:
    void Awake() override;

private:
    engine::Ref<Town> _town;
    std::string _eventKey;
    int _notifCount = 0;
    bool _isInitialized = false;
    bool _isShown = false;
};

}  // namespace kinloom
