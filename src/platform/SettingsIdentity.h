#pragma once
#include <initializer_list>
#include <string>

#include "app/BundleVersionCode.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"

namespace engine::ui {
class Image;
}

// What both generations' settings screens show and do alike, each over its own fields.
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

// A player id is one unbreakable word: it shrinks to the width of `text` instead of wrapping under its copy button.
inline void KeepOnOneLine(engine::ui::Text& text) { text.SetWrap(false).SetAutoSize(true, 10, text.GetFontSize()); }

// The build's version in `text`.
void ShowVersion(const engine::Ref<engine::ui::Text>& text);

// The debug and live-ops services the player id waits for, once live-ops is up; left as they are before.
void FindIdServices(DebugService*& debug, LiveOpsService*& liveOps);

// Copies the player id shown in `text`, or "Not initialized" when there is no text.
void CopyUserId(const engine::Ref<engine::ui::Text>& text);

// A sound or vibration switch: the on or off sprite on each of `images`, and `label` (its state's word).
void ShowSwitch(std::initializer_list<engine::Ref<engine::ui::Image>> images, const engine::Ref<engine::ui::Text>& text, bool on,
                const engine::Sprite& onSprite, const engine::Sprite& offSprite, const std::string& label);

// The language row: the active language's flag and its two-letter code.
void ShowLanguage(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text,
                  const engine::Sprite& sprite, const std::string& code);

}  // namespace kinloom::settings_identity
