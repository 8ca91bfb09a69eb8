#pragma once
#include <memory>

#include "engine/Lifetime.h"
#include "engine/task/Task.h"

namespace engine::di {
class LifetimeScope;
}

namespace kinloom {

class HapticService;
class SettingsService;
class UIRoot;

// The settings controller of both scenes: the sound and vibration switches and the language choice, each
// with a light haptic, and in a level the in-level settings window.
class SettingsHandler {
public:
    SettingsHandler(UIRoot* uiRoot, SettingsService& settingsService, HapticService& hapticService);
    // With its scene's window registry.
    static std::unique_ptr<SettingsHandler> Make(engine::di::LifetimeScope& scope);
    ~SettingsHandler() { lifetime_.End(); }
    SettingsHandler(const SettingsHandler&) = delete;
    SettingsHandler& operator=(const SettingsHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    void Initialize() {}
    void Dispose() { lifetime_.End(); }

    void OnSettingSoundToggled();
    void OnSettingVibrateToggled();
    // Opens the language choice (not awaited).
    void OnSettingLanguageClicked();
    // Gets the in-level settings window, sets it up and shows it.
    engine::Task<> OpenIngameSettings();

private:
    engine::Task<> OpenLanguageSelect();

    UIRoot* uiRoot;
    SettingsService& settingsService;
    HapticService& hapticService;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
