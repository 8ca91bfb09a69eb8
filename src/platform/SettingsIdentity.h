#pragma once
#include <string>

#include "app/BundleVersionCode.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"

namespace kinloom::settings_identity {

inline constexpr const char* kNotInitialized = "Not initialized";

// What both generations' settings screens show as the build: "v" + version + "(" + build code + ")".
inline std::string VersionText() {
    return "v" + engine::Engine::Current().GetApplication().GetVersion() + "(" + BundleVersionCode::Code() + ")";
}

// "Not initialized" in `text` until the live-ops service is up, then the player's id; a wait ends with `owner`.
inline void ShowUserId(engine::Component& owner, const engine::Ref<engine::ui::Text>& text, DebugService* debug,
                       LiveOpsService* liveOps) {
    auto show = [text, debug] {
        if (auto* t = text.Get()) t->SetText(debug ? debug->GetUserID() : kNotInitialized);
    };
    if (auto* t = text.Get()) t->SetText(kNotInitialized);
    if (!liveOps) return;
    if (liveOps->IsInitialized) show();
    else liveOps->OnLiveOpsInitialized.Add(owner, show);
}

}  // namespace kinloom::settings_identity
