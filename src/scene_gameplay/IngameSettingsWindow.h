#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DisposeBag.h"
#include "engine/Ref.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "foundation/localisation/L10NData.h"

namespace engine {
class MessageBus;
class SceneObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace kinloom {

class DebugService;
class GeneralHandler;
class LiveOpsService;
class Localizable;
class LocalizerService;
class SettingsHandler;
class SettingsService;
struct ActiveLanguageChangedSignal;

// The settings over a level: sound and vibration switches, the active language (opening the choice), the
// build's version, the player id with a copy button, giving up the level, and closing.
class IngameSettingsWindow : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* Key = "IngameSettings";
    static constexpr const char* kNotInitialized = "Not initialized";

    SettingsHandler* settingsHandler = nullptr;
    LocalizerService* localizer = nullptr;
    engine::MessageBus* bus = nullptr;
    GeneralHandler* generalHandler = nullptr;
    SettingsService* settingsService = nullptr;

    engine::Ref<engine::ui::Button> soundToggle;
    engine::Ref<engine::ui::Button> vibrateToggle;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Image> soundImage;
    engine::Ref<engine::ui::Image> vibrateImage;
    engine::Sprite soundOnSprite = engine::Sprite::Emoji("🔊");
    engine::Sprite soundOffSprite = engine::Sprite::Emoji("🔇");
    engine::Sprite vibrateOnSprite = engine::Sprite::Emoji("📳");
    engine::Sprite vibrateOffSprite = engine::Sprite::Emoji("📴");
    engine::Ref<engine::ui::Text> soundText;
    engine::Ref<engine::ui::Text> vibrateText;
    engine::Ref<engine::ui::Button> languageButton;
    engine::Ref<engine::ui::Image> activeLanguageImage;
    engine::Ref<engine::ui::Text> activeLanguageText;
    engine::Ref<engine::ui::Text> buildVersion;
    engine::Ref<engine::ui::Text> userId;
    engine::Ref<engine::ui::Button> userIdSave;
    engine::Ref<engine::ui::Button> giveUp;
    std::vector<engine::Ref<Localizable>> localizables;

    L10NData onL10N{"general.on_caps", "ON", "UI"};
    L10NData offL10N{"general.off_caps", "OFF", "UI"};

    void Inject(engine::di::Resolver& resolver) override;
    // Right before the handler shows it: the language view, and both switches as the settings hold them.
    void SetUp();
    void Localize();
    bool IsSoundOn() const { return isSoundOn; }
    bool IsVibrationOn() const { return isVibrationOn; }

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }
    void OnDestroy() override { disposable.Dispose(); }

private:
    void SetVersion();
    void SetUserId();
    engine::Task<> SetLanguageFlag();
    void SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text);
    void SetSoundToggleActive(bool value);
    void SetVibrateToggleActive(bool value);
    void SetToggle(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text, bool on,
                   const engine::Sprite& onSprite, const engine::Sprite& offSprite);
    void OnActiveLanguageChanged(const ActiveLanguageChangedSignal& language);
    void OnSoundToggled();
    void OnVibrateToggled();
    void OnLanguageButtonClicked();
    void SaveUserIdToClipboard();
    void OnGiveUp();
    void OnCloseButtonClicked();

    DebugService* debugService = nullptr;
    LiveOpsService* balancyService = nullptr;
    engine::DisposeBag disposable;
    bool isSoundOn = true;
    bool isVibrationOn = true;
};

}  // namespace kinloom
