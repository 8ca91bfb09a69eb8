#pragma once
#include "engine/Callback.h"
#include "engine/Component.h"

namespace kinloom {

// The old town controller of the home screen. For now it has no town to show: it reports initialised at once
// and is never ready to open. A real town reports later, once its load has ended.
class TownManager : public engine::Component {
public:
    virtual void Initialize() { InitializedCallback.Invoke(); }
    bool IsReady() const { return false; }
    bool CanClose() const { return true; }
    bool IsTutorialCanRun() const { return false; }
    int NotifCount() const { return 0; }
    void HandleMenuActivated() {}
    void HandleMenuDeactivated() {}

    engine::Callback<> InitializedCallback;
    engine::Callback<> CloseCallback;
    engine::Callback<> RequestPlayCallback;
    engine::Callback<int> NotifCountChangedCallback;
};

}  // namespace kinloom
