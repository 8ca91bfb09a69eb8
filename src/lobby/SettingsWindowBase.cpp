/*
 * Shows the sound, vibration, language, player id and version parts of a settings window and keeps
 * them current. The static Build functions bind widgets into the view's fields, Inject stores the
 * services, and Awake then wires buttons and signals, so both must come before Awake. SetUp reads
 * the stored flags before the window is shown; signals from the bus update it afterwards. A press
 * on a switch only goes to the settings handler: the view changes when a flag signal arrives or
 * SetUp runs again.
 */
#include "lobby/SettingsWindowBase.h"

#include "app/BundleVersionCode.h"
#include "app/SettingsService.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "app/signals/SoundFlagChangedSignal.h"
#include "app/signals/VibrateFlagChangedSignal.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "lobby/SettingsHandler.h"
#include "platform/SettingsIdentity.h"

namespace kinloom {

// Any of these may be null; the methods below check each one before using it, so a window with a
// service absent still opens.
void SettingsWindowBase::Inject(engine::di::Resolver& resolver) {
    settingsHandler = resolver.TryResolve<SettingsHandler>();
    localizer = resolver.TryResolve<LocalizerService>();
    bus = resolver.TryResolve<engine::MessageBus>();
    settingsService = resolver.TryResolve<SettingsService>();
}

// Can still return null when nothing was injected and there is no global instance, so callers
// check the result.
LocalizerService* SettingsWindowBase::Localizer() const { return localizer ? localizer : LocalizerService::Instance(); }

std::string SettingsWindowBase::Translate(const L10NData& text) const {
    LocalizerService* service = Localizer();
    return service ? text.GetTranslateValue(*service) : text.DefValue();
}

// An unset button is skipped without a message, so a layout may leave one out. A button bound
// after Awake has run gets no handler.
void SettingsWindowBase::Connect(const engine::Ref<engine::ui::Button>& button, std::function<void()> handler) {
    if (auto* b = button.Get()) b->onClick.Add(*this, std::move(handler));
}

void SettingsWindowBase::Awake() {
    // Has to run before SetUserId at the end of Awake, which passes these two pointers on.
    settings_identity::FindIdServices(debugService, balancyService);
    Connect(soundToggle, [this] { OnSoundToggled(); });
    Connect(vibrateToggle, [this] { OnVibrateToggled(); });
    Connect(languageButton, [this] { OnLanguageButtonClicked(); });
    Connect(userIdSave, [this] { SaveUserIdToClipboard(); });
    Connect(closeButton, [this] { OnCloseButtonClicked(); });
    // Without a bus the switches follow no outside change and are refreshed by SetUp alone. The
    // subscriptions are held in disposable, which OnDestroy empties, so a window that is merely
    // hidden stays subscribed.
    if (bus) {
        disposable.Add(bus->Subscribe<SoundFlagChangedSignal>(*this, [this](const SoundFlagChangedSignal& s) {
            // The value is stored as well as drawn, because a language change redraws the switch
            // from the stored flag.
            isSoundOn = s.Value;
            SetSoundToggleActive(isSoundOn);
        }));
        disposable.Add(bus->Subscribe<VibrateFlagChangedSignal>(*this, [this](const VibrateFlagChangedSignal& s) {
            isVibrationOn = s.Value;
            SetVibrateToggleActive(isVibrationOn);
        }));
        disposable.Add(bus->Subscribe<ActiveLanguageChangedSignal>(
            *this, [this](const ActiveLanguageChangedSignal& s) { OnActiveLanguageChanged(s); }));
    }
    SetVersion();
    SetUserId();
}

void SettingsWindowBase::SetVersion() { settings_identity::ShowVersion(buildVersion); }

void SettingsWindowBase::SetUserId() { settings_identity::ShowUserId(*this, userId, debugService, balancyService); }

void SettingsWindowBase::SetUp() {
    SetLanguageFlag().Forget();
    // With no settings service the flags keep their last values, which start as true, so both
    // switches first show as on.
    if (settingsService) {
        isSoundOn = settingsService->GetSoundFlag();
        isVibrationOn = settingsService->GetVibrateFlag();
    }
    SetSoundToggleActive(isSoundOn);
    SetVibrateToggleActive(isVibrationOn);
}

// There is no co_await in the body, so once started it runs through without a pause. Callers drop
// the task with Forget and do not depend on its outcome.
engine::Task<> SettingsWindowBase::SetLanguageFlag() {
    LocalizerService* service = Localizer();
    if (!service) co_return;
    const engine::Sprite flag = service->GetLanguageFlag();
    // An empty sprite leaves the previous flag and the previous language code both in place, so
    // the two do not drift apart.
    if (flag.Empty()) co_return;
    SetActiveLanguageView(flag, LanguageHelper::To2LetterISOCode(service->ActiveLanguage()));
}

void SettingsWindowBase::SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text) {
    settings_identity::ShowLanguage(activeLanguageImage, activeLanguageText, sprite, text);
}

// The state word is translated at the moment of drawing. With on false the switch gets offSprite
// and the text of offL10N, and that text stays in the old language until the switch is drawn
// again.
void SettingsWindowBase::SetToggle(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text,
                                   bool on, const engine::Sprite& onSprite, const engine::Sprite& offSprite) {
    settings_identity::ShowSwitch({image}, text, on, onSprite, offSprite, Translate(on ? onL10N : offL10N));
}

void SettingsWindowBase::SetSoundToggleActive(bool value) { SetToggle(soundImage, soundText, value, soundOnSprite, soundOffSprite); }

void SettingsWindowBase::SetVibrateToggleActive(bool value) {
    SetToggle(vibrateImage, vibrateText, value, vibrateOnSprite, vibrateOffSprite);
}

// The switches are redrawn from the stored flags because BuildToggles adds nothing to
// localizables, so Localize does not reach their state words.
void SettingsWindowBase::OnActiveLanguageChanged(const ActiveLanguageChangedSignal&) {
    Localize();
    SetLanguageFlag().Forget();
    SetSoundToggleActive(isSoundOn);
    SetVibrateToggleActive(isVibrationOn);
}

// Runs on each enable too, so a window that is opened again gets its texts in the current
// language.
void SettingsWindowBase::Localize() {
    if (LocalizerService* service = Localizer()) LocalizableExtension::LocalizeAll(localizables, *service);
}

// isSoundOn is left alone here, so the switch does not move ahead of the setting. Without a
// handler the press has no effect.
void SettingsWindowBase::OnSoundToggled() {
    if (settingsHandler) settingsHandler->OnSettingSoundToggled();
}

void SettingsWindowBase::OnVibrateToggled() {
    if (settingsHandler) settingsHandler->OnSettingVibrateToggled();
}

void SettingsWindowBase::OnLanguageButtonClicked() {
    if (settingsHandler) settingsHandler->OnSettingLanguageClicked();
}

void SettingsWindowBase::SaveUserIdToClipboard() { settings_identity::CopyUserId(userId); }

// Hides the window without destroying it: the widgets, stored flags and subscriptions remain for
// the next opening.
void SettingsWindowBase::OnCloseButtonClicked() { GetSceneObject().SetActive(false); }

// --- layout ----------------------------------------------------------------------------------------------

void SettingsWindowBase::BuildToggles(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float toggleTop) {
    namespace ui = engine::ui;
    // Builds one switch hanging from the top centre of the card. Offsets grow upwards, so
    // toggleTop is negated: 200 becomes a y of -200.
    auto toggle = [&b, toggleTop](const char* name, float x, engine::Ref<ui::Button>& button, engine::Ref<ui::Image>& image,
                                  engine::Ref<ui::Text>& text, const engine::Sprite& sprite) {
        b.Button(name, "").Anchor({0.5f, 1}).Pos({x, -toggleTop}).Size({220, 170})
            .Color(engine::Color::FromBytes(246, 232, 210)).Bind(button);
        // A second builder rooted at the new button makes the icon and the state text its
        // children. Neither takes raycasts, so a press on them reaches the button.
        ui::ViewBuilder t(b.Last());
        t.Image("Icon", sprite).Anchor({0.5f, 1}).Pos({0, -55}).Size({80, 80}).RaycastTarget(false).Bind(image);
        t.Text("State", "ON", 34).Anchor({0.5f, 0}).Pos({0, 34}).Size({200, 50}).Color(PopupLook::Ink).RaycastTarget(false)
            .Bind(text);
    };
    // The switches stand 250 apart and are 220 wide, which leaves a gap of 30 and a total span of
    // 470, the width of the language row.
    toggle("SoundToggle", -125, view.soundToggle, view.soundImage, view.soundText, view.soundOnSprite);
    toggle("VibrateToggle", 125, view.vibrateToggle, view.vibrateImage, view.vibrateText, view.vibrateOnSprite);
}

void SettingsWindowBase::BuildLanguageRow(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float top) {
    namespace ui = engine::ui;
    // Needed only to attach the localised text below, so the label has no field in the view.
    engine::Ref<ui::Text> language;
    b.Button("LanguageButton", "").Anchor({0.5f, 1}).Pos({0, -top}).Size({470, 100})
        .Color(engine::Color::FromBytes(246, 232, 210)).Bind(view.languageButton);
    ui::ViewBuilder l(b.Last());
    l.Text("Label", "Language", 34).Anchor({0, 0.5f}).Pos({130, 0}).Size({220, 60}).Color(PopupLook::Ink)
        .RaycastTarget(false).Bind(language);
    // The flag and the code are placeholders until SetLanguageFlag finds a sprite to show.
    l.Image("Flag", engine::Sprite::Emoji("🏳️")).Anchor({1, 0.5f}).Pos({-150, 0}).Size({60, 60}).RaycastTarget(false)
        .Bind(view.activeLanguageImage);
    l.Text("Code", "EN", 34).Anchor({1, 0.5f}).Pos({-70, 0}).Size({90, 60}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(view.activeLanguageText);
    // Registers the label with the view, so that Localize translates it along with the other
    // entries.
    view.localizables.push_back(TextLocalizable::Attach(language, "settings.language"));
}

// Both texts are placed from the card's bottom edge, the version 50 lower than the id: an idBottom
// of 120 puts the version at 70.
void SettingsWindowBase::BuildIdAndVersion(engine::ui::ViewBuilder& b, SettingsWindowBase& view, float idBottom) {
    b.Text("UserId", kNotInitialized, 26).Anchor({0.5f, 0}).Pos({-40, idBottom}).Size({420, 50}).Color(PopupLook::Ink)
        .Bind(view.userId);
    // Dereferences the reference that Bind has just filled, so it has to stay after the id text is
    // built.
    settings_identity::KeepOnOneLine(*view.userId);
    b.Button("UserIdSave", "📋").Anchor({0.5f, 0}).Pos({210, idBottom}).Size({70, 60}).Color(PopupLook::Mark)
        .Bind(view.userIdSave);
    b.Text("BuildVersion", "", 24).Anchor({0.5f, 0}).Pos({0, idBottom - 50}).Size({420, 40}).Color(PopupLook::Ink)
        .Bind(view.buildVersion);
}

}  // namespace kinloom
