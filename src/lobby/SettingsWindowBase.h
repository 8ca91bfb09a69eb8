#pragma once
#include "engine/DisposeBag.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Sprite.h"
#include "engine/task/Task.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/ViewParts.h"

namespace engine {
class MessageBus;
}  // namespace engine

namespace kinloom {

class DebugService;
class LiveOpsService;
class SettingsHandler;
class SettingsService;
struct ActiveLanguageChangedSignal;

// What the lobby's and the level's settings windows share: the sound and vibration switches (shown through
// the flag signals, so any window shows the current state at once), the active language with its flag
// (opening the choice), the build's version, the player id with its copy button, and closing.
class SettingsWindowBase : public engine::Component, public engine::di::Injectable {
public:
    static constexpr const char* kNotInitialized = "Not initialized";

    SettingsHandler* settingsHandler = nullptr;
    LocalizerService* localizer = nullptr;
    engine::MessageBus* bus = nullptr;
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
    std::vector<engine::Ref<Localizable>> localizables;

    L10NData onL10N{"general.on_caps", "ON", "UI"};
    L10NData offL10N{"general.off_caps", "OFF", "UI"};

    void Inject(engine::di::Resolver& resolver) override;
    // Right before the handler shows it: the language view, and both switches as the settings hold them.
    virtual void SetUp();
    virtual void Localize();
    bool IsSoundOn() const { return isSoundOn; }
    bool IsVibrationOn() const { return isVibrationOn; }

    void SetSoundToggleActive(bool value);
    void SetVibrateToggleActive(bool value);
    void SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text);
    engine::Task<> SetLanguageFlag();
    void SetVersion();
    void SetUserId();

protected:
    void Awake() override;
    void OnEnable() override { Localize(); }
    void OnDestroy() override { disposable.Dispose(); }
    virtual void OnActiveLanguageChanged(const ActiveLanguageChangedSignal& language);
    void OnCloseButtonClicked();
    void SaveUserIdToClipboard();
    LocalizerService* Localizer() const;
    // By the newer localiser; the default text while there is none.
    std::string Translate(const L10NData& text) const;
    // Wires a button of the window to one of its handlers.
    void Connect(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler);

    // The shared parts of a window's layout, built into its card: the two switches at `toggleTop` from the
    // card's top, the language row below them, and the player id with the version above `idBottom`.
    static void BuildToggles(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float toggleTop);
    static void BuildLanguageRow(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float top);
    static void BuildIdAndVersion(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float idBottom);

    DebugService* debugService = nullptr;
    LiveOpsService* balancyService = nullptr;
    engine::DisposeBag disposable;
    bool isSoundOn = true;
    bool isVibrationOn = true;

private:
    void SetToggle(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text, bool on,
                   const engine::Sprite& onSprite, const engine::Sprite& offSprite);
    void OnSoundToggled();
    void OnVibrateToggled();
    void OnLanguageButtonClicked();
};

}  // namespace kinloom
