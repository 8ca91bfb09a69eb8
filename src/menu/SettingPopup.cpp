#include "menu/SettingPopup.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"

namespace kinloom {

namespace {
std::string Translated(const char* id, const char* english) { return L10NData(id, english).GetRunningTranslateValue(); }

void Localise(SettingPopup& view, engine::Ref<engine::ui::Text> text, const char* id) {
    if (!text) return;
    auto& label = text->GetSceneObject().AddComponent<TextLocalizable>();
    label._uiText = text;
    label._overrideL10NId = id;
    label._origTextValue = text->GetText();
    view._localizables.push_back(engine::Ref<Localizable>(&label));
}
}  // namespace

void SettingPopup::Start() {
    FadePopup::Start();
    auto relay = [this](engine::Ref<engine::ui::Button> button, engine::Callback<>& to) {
        if (auto* b = button.Get()) b->onClick.Add(*this, [&to] { to.InvokeCatching(); });
    };
    if (auto* t = _soundToggle.Get()) t->onValueChanged.Add(*this, [this](bool) { SoundToggledCallback.InvokeCatching(); });
    if (auto* t = _vibrateToggle.Get()) t->onValueChanged.Add(*this, [this](bool) { VibrateToggledCallback.InvokeCatching(); });
    relay(_button, CloseCallback);
    relay(_closeButton, CloseCallback);
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { AnimateHide(); });
    relay(_languageButton, LanguageClickedCallback);
    relay(_platformLoginButton, PlatformLoginClickedCallback);
    relay(_restoreButton, RestorePurchaseCallback);
    relay(_privacyButton, PrivacyClickedCallback);
    relay(_publisherPageButton, PublisherPageClickedCallback);
}

void SettingPopup::SetSoundToggleActive(bool on) {
    if (auto* t = _soundToggle.Get()) t->SetIsOnWithoutNotify(on);
}

void SettingPopup::SetVibrateToggleActive(bool on) {
    if (auto* t = _vibrateToggle.Get()) t->SetIsOnWithoutNotify(on);
}

bool SettingPopup::SoundToggleShown() const { return _soundToggle && _soundToggle->IsOn(); }
bool SettingPopup::VibrateToggleShown() const { return _vibrateToggle && _vibrateToggle->IsOn(); }

void SettingPopup::SetActiveLanguageView(const engine::Sprite& flag, const std::string& code) {
    if (auto* i = _languageFlagImage.Get()) i->SetSprite(flag);
    if (auto* t = _languageCodeText.Get()) t->SetText(code);
}

std::string SettingPopup::LanguageCode() const { return _languageCodeText ? _languageCodeText->GetText() : std::string(); }

void SettingPopup::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    SetLoggedInView(_isLoggedInView);
}

void SettingPopup::SetRestore(const char* id, const char* english, bool interactable) {
    if (auto* b = _restoreButton.Get()) b->SetInteractable(interactable);
    if (auto* t = _restoreText.Get()) t->SetText(Translated(id, english));
}

void SettingPopup::SetRestoreButtonRestoring() { SetRestore("setting.restoring", "Restoring...", false); }
void SettingPopup::SetRestoreButtonRestoreSuccess() { SetRestore("setting.restore_complete", "Restore complete", true); }
void SettingPopup::SetRestoreButtonRestoreFail() { SetRestore("setting.restore_fail", "Restore failed", true); }
std::string SettingPopup::RestoreText() const { return _restoreText ? _restoreText->GetText() : std::string(); }

void SettingPopup::SetLoggedInView(bool isLoggedIn) {
    _isLoggedInView = isLoggedIn;
    if (auto* t = _platformLoginText.Get())
        t->SetText(isLoggedIn ? Translated("setting.logout", "Log out of cloud save") : Translated("setting.login", "Cloud save login"));
}

SettingPopup& SettingPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& popup = engine::SceneObject::CreateUI("SettingPopup", &parent);
    auto& view = popup.AddComponent<SettingPopup>();
    engine::ui::ViewBuilder b(popup);
    view._contentRectTransform = PopupLook::OpenCard(b, {600, 900});
    engine::Ref<engine::ui::Text> title, sound, vibrate, language, privacy, page;
    b.Text("Title", "Settings", 48).Anchor({0.5f, 1}).Pos({0, -70}).Size({500, 70}).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-44, -44}).Size({64, 64}).Color(PopupLook::Mark).Bind(view._closeButton);
    auto row = [&](const char* name, const char* icon, const char* label, float y, engine::Ref<engine::ui::Toggle>& toggle,
                   engine::Ref<engine::ui::Text>& text) {
        b.Image(std::string(name) + "Icon", engine::Sprite::Emoji(icon)).Anchor({0.5f, 1}).Pos({-220, y}).Size({64, 64}).RaycastTarget(false);
        b.Text(std::string(name) + "Label", label, 36).Anchor({0.5f, 1}).Pos({-40, y}).Size({280, 64}).Color(PopupLook::Ink)
            .Align(engine::ui::TextAnchor::MiddleLeft).Bind(text);
        b.Toggle(std::string(name) + "Toggle", "", true).Anchor({0.5f, 1}).Pos({200, y}).Size({80, 64}).Bind(toggle);
    };
    row("Sound", "🔊", "Sound", -180, view._soundToggle, sound);
    row("Vibrate", "📳", "Vibration", -270, view._vibrateToggle, vibrate);
    b.Button("LanguageButton", "").Anchor({0.5f, 1}).Pos({0, -380}).Size({500, 86}).Color(PopupLook::Card).Bind(view._languageButton);
    b.Text("LanguageLabel", "Language", 34).Anchor({0.5f, 1}).Pos({-110, -380}).Size({240, 64}).Color(PopupLook::Ink)
        .Align(engine::ui::TextAnchor::MiddleLeft).RaycastTarget(false).Bind(language);
    b.Image("LanguageFlag", engine::Color::White()).Anchor({0.5f, 1}).Pos({110, -380}).Size({72, 54}).RaycastTarget(false).Bind(view._languageFlagImage);
    b.Text("LanguageCode", "EN", 34).Anchor({0.5f, 1}).Pos({195, -380}).Size({80, 64}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(view._languageCodeText);
    b.Button("PlatformLoginButton", "").Anchor({0.5f, 1}).Pos({0, -490}).Size({500, 86}).Color(PopupLook::Accent)
        .Bind(view._platformLoginButton).Bind(view._platformLoginText, "Label");
    b.Button("RestoreButton", "").Anchor({0.5f, 1}).Pos({0, -590}).Size({500, 86}).Color(PopupLook::Accent)
        .Bind(view._restoreButton).Bind(view._restoreText, "Label");
    b.Button("PrivacyButton", "Privacy").Anchor({0.5f, 1}).Pos({-130, -700}).Size({240, 76}).Color(PopupLook::Mark)
        .Bind(view._privacyButton).Bind(privacy, "Label");
    b.Button("PublisherPageButton", "More games").Anchor({0.5f, 1}).Pos({130, -700}).Size({240, 76}).Color(PopupLook::Mark)
        .Bind(view._publisherPageButton).Bind(page, "Label");
    b.Button("Button", "OK").Anchor({0.5f, 0}).Pos({0, 70}).Size({280, 90}).Color(PopupLook::Accent).Bind(view._button)
        .Bind(view._buttonText, "Label");
    b.End();
    view._canvasGroup = &popup.GetOrAddComponent<engine::CanvasGroup>();
    Localise(view, title, "setting.title");
    Localise(view, sound, "setting.sound");
    Localise(view, vibrate, "setting.vibration");
    Localise(view, language, "settings.language");
    Localise(view, privacy, "setting.privacy");
    Localise(view, page, "setting.more_games");
    view.SetRestore("setting.restore_purchase", "Restore purchases", true);
    view.SetLoggedInView(false);
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
