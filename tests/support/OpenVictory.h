#pragma once
#include "app/GlobalLifetimeScope.h"
#include "app/SceneLoader.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"

namespace testsupport {

// The newer level scene's victory view while it is open, else none.
inline kinloom::VictoryWindow* OpenVictory() {
    auto& loader = kinloom::GlobalLifetimeScope::Current()->Resolve<kinloom::SceneLoader>();
    auto* scope = engine::di::LifetimeScope::Of(loader.GameScene());
    auto* root = scope ? scope->TryResolve<kinloom::UIRoot>() : nullptr;
    auto* handle = root ? root->Victory() : nullptr;
    return handle && handle->IsOpen() ? handle->Get() : nullptr;
}

}  // namespace testsupport
