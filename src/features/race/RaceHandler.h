#pragma once
#include <memory>

#include "engine/Ref.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class RaceService;
class UIRoot;

// The lobby's race windows: the race button opens the one that fits the race's status.
class RaceHandler {
public:
    RaceHandler(UIRoot* uiRoot, RaceService& raceService);
    static std::unique_ptr<RaceHandler> Make(engine::di::LifetimeScope& scope);

    void OnRaceButtonClicked();

private:
    engine::Ref<UIRoot> uiRoot;
    RaceService* raceService;
};

}  // namespace kinloom
