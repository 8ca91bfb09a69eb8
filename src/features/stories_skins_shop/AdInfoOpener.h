#pragma once
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace kinloom {

class RvAdService;
class UIRoot;

// What a section does when no rewarded advertisement is ready: gets the registry's advertisement-info window
// and shows it. A scene without one is logged under `area`.
engine::Task<> OpenAdInfoWindow(engine::TaskOwner owner, engine::Ref<UIRoot> uiRoot, std::string area);

// The lobby's rewarded gate: the advertisement at `placement` when one is ready, and `onReward` once it pays
// out; else the advertisement-info window. The advertisement can outlive `owner` (the player leaves meanwhile):
// then nothing is granted, and `lost` (when given) is logged under `area`.
void ShowRewardedOrInfo(engine::TaskOwner owner, engine::Ref<UIRoot> uiRoot, RvAdService* ads, const std::string& placement,
                        std::string area, std::string lost, std::function<void()> onReward);

}  // namespace kinloom
