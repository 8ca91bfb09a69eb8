#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/task/Task.h"

namespace kinloom {

class UIRoot;

// What a section does when no rewarded advertisement is ready: gets the registry's advertisement-info window
// and shows it. A scene without one is logged under `area`.
engine::Task<> OpenAdInfoWindow(engine::TaskOwner owner, engine::Ref<UIRoot> uiRoot, std::string area);

}  // namespace kinloom
