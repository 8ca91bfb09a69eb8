#include "scene_gameplay/IngameSettingsWindow.h"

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
#include "engine/render/Canvas.h"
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
#include "scene_gameplay/GeneralHandler.h"

namespace kinloom {

void IngameSettingsWindow::Inject(engine::di::Resolver& resolver) {
    settingsHandler = resolver.TryResolve<SettingsHandler>();
    localizer = resolver.TryResolve<LocalizerService>();
    bus = resolver.TryResolve<engine::MessageBus>();
    generalHandler = resolver.TryResolve<GeneralHandler>();
    settingsService = resolver.TryResolve<SettingsService>();
}

void IngameSettingsWindow::Awake() {
    if (auto* system = engine::Engine::CurrentModule<LiveOpsSystem>(); system && system->IsInitialized()) {
        debugService = &system->Find<DebugService>();
        balancyService = &system->Find<LiveOpsService>();
    }
    auto connect = [this](const engine::Ref<engine::ui::Button>& button, void (IngameSettingsWindow::*fn)()) {
        if (auto* b = button.Get()) b->onClick.Add(*this, [this, fn] { (this->*fn)(); });
    };
    connect(soundToggle, &IngameSettingsWindow::OnSoundToggled);
    connect(vibrateToggle, &IngameSettingsWindow::OnVibrateToggled);
    connect(languageButton, &IngameSettingsWindow::OnLanguageButtonClicked);
    connect(userIdSave, &IngameSettingsWindow::SaveUserIdToClipboard);
    connect(giveUp, &IngameSettingsWindow::OnGiveUp);
    connect(closeButton, &IngameSettingsWindow::OnCloseButtonClicked);
    if (bus) {
        disposable.Add(bus->Subscribe<SoundFlagChangedSignal>(*this, [this](const SoundFlagChangedSignal& s) {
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

void IngameSettingsWindow::SetVersion() {
    if (auto* t = buildVersion.Get())
        t->SetText("v" + engine::Engine::Current().GetApplication().GetVersion() + "(" + BundleVersionCode::Code() + ")");
}

void IngameSettingsWindow::SetUserId() {
    auto show = [this] {
        if (auto* t = userId.Get()) t->SetText(debugService ? debugService->GetUserID() : kNotInitialized);
    };
    if (auto* t = userId.Get()) t->SetText(kNotInitialized);
    if (!balancyService) return;
    if (balancyService->IsInitialized) show();
    else balancyService->OnLiveOpsInitialized.Add(*this, show);
}

void IngameSettingsWindow::SetUp() {
    SetLanguageFlag().Forget();
    if (settingsService) {
        isSoundOn = settingsService->GetSoundFlag();
        isVibrationOn = settingsService->GetVibrateFlag();
    }
    SetSoundToggleActive(isSoundOn);
    SetVibrateToggleActive(isVibrationOn);
}

engine::Task<> IngameSettingsWindow::SetLanguageFlag() {
    LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
    if (!service) co_return;
    const engine::Sprite flag = service->GetLanguageFlag();
    if (flag.Empty()) co_return;
    SetActiveLanguageView(flag, LanguageHelper::To2LetterISOCode(service->ActiveLanguage()));
}

void IngameSettingsWindow::SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text) {
    if (auto* image = activeLanguageImage.Get()) image->SetSprite(sprite);
    if (auto* t = activeLanguageText.Get()) t->SetText(text);
}

void IngameSettingsWindow::SetToggle(const engine::Ref<engine::ui::Image>& image, const engine::Ref<engine::ui::Text>& text,
                                     bool on, const engine::Sprite& onSprite, const engine::Sprite& offSprite) {
    if (auto* i = image.Get()) i->SetSprite(on ? onSprite : offSprite);
    if (auto* t = text.Get()) {
        LocalizerService* service = localizer ? localizer : LocalizerService::Instance();
        const L10NData& label = on ? onL10N : offL10N;
        t->SetText(service ? label.GetTranslateValue(*service) : label.DefValue());
    }
}

void IngameSettingsWindow::SetSoundToggleActive(bool value) {
    SetToggle(soundImage, soundText, value, soundOnSprite, soundOffSprite);
}

void IngameSettingsWindow::SetVibrateToggleActive(bool value) {
    SetToggle(vibrateImage, vibrateText, value, vibrateOnSprite, vibrateOffSprite);
}

void IngameSettingsWindow::OnActiveLanguageChanged(const ActiveLanguageChangedSignal&) {
    Localize();
    SetLanguageFlag().Forget();
    SetSoundToggleActive(isSoundOn);
    SetVibrateToggleActive(isVibrationOn);
}

void IngameSettingsWindow::Localize() {
    if (LocalizerService* service = localizer ? localizer : LocalizerService::Instance())
        LocalizableExtension::LocalizeAll(localizables, *service);
}

void IngameSettingsWindow::OnSoundToggled() {
    if (settingsHandler) settingsHandler->OnSettingSoundToggled();
}

void IngameSettingsWindow::OnVibrateToggled() {
    if (settingsHandler) settingsHandler->OnSettingVibrateToggled();
}

void IngameSettingsWindow::OnLanguageButtonClicked() {
    if (settingsHandler) settingsHandler->OnSettingLanguageClicked();
}

void IngameSettingsWindow::SaveUserIdToClipboard() {
    auto* t = userId.Get();
    engine::Clipboard::Current().SetText(t ? t->GetText() : kNotInitialized);
}

void IngameSettingsWindow::OnGiveUp() {
    if (generalHandler) generalHandler->OnGiveUp();
}

void IngameSettingsWindow::OnCloseButtonClicked() { GetSceneObject().SetActive(false); }

void IngameSettingsWindow::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    auto& view = root.AddComponent<IngameSettingsWindow>();
    ui::ViewBuilder b(root);
    PopupLook::OpenCard(b, {600, 900});
    engine::Ref<ui::Text> title, language, giveUpLabel;
    b.Text("Title", "Settings", 50).Top(90, 30).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(view.closeButton);
    auto toggle = [&b](const char* name, float x, engine::Ref<ui::Button>& button, engine::Ref<ui::Image>& image,
                       engine::Ref<ui::Text>& text, const engine::Sprite& sprite) {
        b.Button(name, "").Anchor({0.5f, 1}).Pos({x, -230}).Size({220, 170}).Color(engine::Color::FromBytes(246, 232, 210))
            .Bind(button);
        ui::ViewBuilder t(b.Last());
        t.Image("Icon", sprite).Anchor({0.5f, 1}).Pos({0, -55}).Size({80, 80}).RaycastTarget(false).Bind(image);
        t.Text("State", "ON", 34).Anchor({0.5f, 0}).Pos({0, 34}).Size({200, 50}).Color(PopupLook::Ink).RaycastTarget(false)
            .Bind(text);
    };
    toggle("SoundToggle", -125, view.soundToggle, view.soundImage, view.soundText, view.soundOnSprite);
    toggle("VibrateToggle", 125, view.vibrateToggle, view.vibrateImage, view.vibrateText, view.vibrateOnSprite);
    b.Button("LanguageButton", "").Anchor({0.5f, 1}).Pos({0, -400}).Size({470, 100})
        .Color(engine::Color::FromBytes(246, 232, 210)).Bind(view.languageButton);
    {
        ui::ViewBuilder l(b.Last());
        l.Text("Label", "Language", 34).Anchor({0, 0.5f}).Pos({130, 0}).Size({220, 60}).Color(PopupLook::Ink)
            .RaycastTarget(false).Bind(language);
        l.Image("Flag", engine::Sprite::Emoji("🏳️")).Anchor({1, 0.5f}).Pos({-150, 0}).Size({60, 60}).RaycastTarget(false)
            .Bind(view.activeLanguageImage);
        l.Text("Code", "EN", 34).Anchor({1, 0.5f}).Pos({-70, 0}).Size({90, 60}).Color(PopupLook::Ink)
            .RaycastTarget(false).Bind(view.activeLanguageText);
    }
    b.Text("UserId", kNotInitialized, 26).Anchor({0.5f, 0}).Pos({-40, 300}).Size({420, 50}).Color(PopupLook::Ink)
        .Bind(view.userId);
    b.Button("UserIdSave", "📋").Anchor({0.5f, 0}).Pos({210, 300}).Size({70, 60}).Color(PopupLook::Mark).Bind(view.userIdSave);
    b.Text("BuildVersion", "", 24).Anchor({0.5f, 0}).Pos({0, 250}).Size({420, 40}).Color(PopupLook::Ink)
        .Bind(view.buildVersion);
    b.Button("GiveUp", "Give up").Anchor({0.5f, 0}).Pos({0, 110}).Size({360, 104})
        .Color(engine::Color::FromBytes(226, 92, 82)).Bind(view.giveUp).Bind(giveUpLabel, "Label");
    b.End();
    view.localizables.push_back(TextLocalizable::Attach(title, "settings.title"));
    view.localizables.push_back(TextLocalizable::Attach(language, "settings.language"));
    view.localizables.push_back(TextLocalizable::Attach(giveUpLabel, "settings.give_up"));
}

}  // namespace kinloom
