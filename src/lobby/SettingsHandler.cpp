#include "lobby/SettingsHandler.h"

#include "app/HapticService.h"
#include "app/SettingsService.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/IngameSettingsWindow.h"

namespace kinloom {

std::unique_ptr<SettingsHandler> SettingsHandler::Make(engine::di::LifetimeScope& s) {
    return std::make_unique<SettingsHandler>(s.TryResolve<UIRoot>(), s.Resolve<SettingsService>(), s.Resolve<HapticService>());
}

SettingsHandler::SettingsHandler(UIRoot* uiRoot, SettingsService& settingsService, HapticService& hapticService)
    : uiRoot(uiRoot), settingsService(settingsService), hapticService(hapticService) {}

void SettingsHandler::OnSettingSoundToggled() {
    settingsService.SetSoundFlag();
    hapticService.HapticLight();
}

void SettingsHandler::OnSettingVibrateToggled() {
    settingsService.SetVibrateFlag();
    hapticService.HapticLight();
}

void SettingsHandler::OnSettingLanguageClicked() {
    OpenLanguageSelect().Forget();
    hapticService.HapticLight();
}

engine::Task<> SettingsHandler::OpenLanguageSelect() {
    // The language choice window of the newer generation is not built yet.
    engine::Log::Warning("Settings", "no language choice window to open");
    co_return;
}

engine::Task<> SettingsHandler::OpenIngameSettings() {
    auto* handle = uiRoot ? uiRoot->IngameSettings() : nullptr;
    if (!handle) {
        engine::Log::Error("Settings", "no in-level settings window in this scene");
        co_return;
    }
    engine::Ref<IngameSettingsWindow> window = co_await handle->GetAsync();
    if (!window) co_return;
    window->SetUp();
    window->GetSceneObject().SetActive(true);
}

}  // namespace kinloom
