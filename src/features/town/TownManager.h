#pragma once
#include <string>
#include <vector>

#include "engine/Callback.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class Building;
class Town;
class TownCameraManager;
class TownLot;

// The old town controller of the home screen. It loads the latest town and reports initialised when that
// load ends, whether it worked or not, so the home tab never waits for a town that cannot come; it is ready
// to open only once the town is shown. For now the latest town is the first of the list.
class TownManager : public engine::Component {
public:
    engine::Ref<TownCameraManager> _cameraManager;
    // Asset keys of the towns in town order.
    std::vector<std::string> _town2AssetReferences;
    engine::Ref<engine::Transform> _townParentTransform;
    float _perTownDistance = 60;
    engine::Ref<engine::ui::Button> _closeButton;
    // The focused town's panel: its name, its built count and its backdrop.
    engine::Ref<engine::ui::Text> _townNameText;
    engine::Ref<engine::ui::Text> _townProgressText;
    engine::Ref<engine::ui::Image> _backgroundImage;

    TownCameraManager* CameraManager() const { return _cameraManager.Get(); }

    virtual void Initialize();
    bool IsInitialized() const { return _isInitialized; }
    virtual bool IsReady() const { return _isReady; }
    // The tutorial's answers; there is no town tutorial yet, so it never holds the screen or runs.
    virtual bool CanClose() const { return true; }
    virtual bool IsTutorialCanRun() const { return false; }

    int NotifCount() const { return _notifCount; }
    // Stores the count and always tells the listeners.
    void SetNotifCount(int value);
    Town* FocusTown() const;
    // 1 while the focused town is open for births and the next birth is affordable, else 0; tells the
    // listeners only on a change.
    void CheckToUpdateHasNotif();
    void UpdateUIByTown();

    void HandleMenuActivated() { _isMenuActive = true; }
    void HandleMenuDeactivated() { _isMenuActive = false; }
    bool IsMenuActive() const { return _isMenuActive; }
    // Taps routed here while the town screen is open; the building flows take them up.
    virtual void HandleSelectTown(Town*) {}
    virtual void HandleSelectTownLot(TownLot*) {}
    virtual void HandleSelectBuilding(Building*) {}

    engine::Callback<> InitializedCallback;
    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    engine::Callback<int> NotifCountChangedCallback;

protected:
    void ReportInitialized();

private:
    void LoadLatestTown(const std::string& key, int position);

    bool _isInitialized = false;
    bool _isReady = false;
    bool _isMenuActive = false;
    int _notifCount = 0;
    engine::Ref<Town> _focusTown;
};

}  // namespace kinloom
