/*
 * Fills the identity, switch and language widgets of a settings screen and copies the player id.
 * The helpers keep no state: each caller passes its own references, and one that yields no widget
 * is skipped.
 */
#include "platform/SettingsIdentity.h"

#include "engine/Clipboard.h"
#include "engine/ui/Image.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom::settings_identity {

void ShowVersion(const engine::Ref<engine::ui::Text>& text) {
    if (auto* t = text.Get()) t->SetText(VersionText());
}

// Both pointers are written together or not at all, so the caller must give them a starting value,
// such as null, before calling.
void FindIdServices(DebugService*& debug, LiveOpsService*& liveOps) {
    if (LiveOpsSystem* system = LiveOpsSystem::IfInitialized()) {
        debug = &system->Find<DebugService>();
        liveOps = &system->Find<LiveOpsService>();
    }
}

void CopyUserId(const engine::Ref<engine::ui::Text>& text) {
    auto* t = text.Get();
    // Takes what the label shows instead of asking a service, so a copy made before the id arrives
    // yields the placeholder text.
    engine::Clipboard::Current().SetText(t ? t->GetText() : kNotInitialized);
}

void ShowSwitch(std::initializer_list<engine::Ref<engine::ui::Image>> images, const engine::Ref<engine::ui::Text>& text, bool on,
                const engine::Sprite& onSprite, const engine::Sprite& offSprite, const std::string& label) {
    for (const auto& image : images)
        if (auto* i = image.Get()) i->SetSprite(on ? onSprite : offSprite);
    if (auto* t = text.Get()) t->SetText(label);
}

void ShowLanguage(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text,
                  const engine::Sprite& sprite, const std::string& code) {
    if (auto* i = image.Get()) i->SetSprite(sprite);
    if (auto* t = text.Get()) t->SetText(code);
}

}  // namespace kinloom::settings_identity
