/*
 * Builds the settings card and turns its controls into callbacks, leaving sound, vibration,
 * language, login and restoring purchases to whoever listens. Build creates the whole tree and
 * binds the references; Start then subscribes to them, fills in the version and user id and hides
 * the parts that begin hidden. State comes back in through the setters, which change the view
 * without raising the toggles' callbacks. Links, the consent flow and the id are handed to
 * SettingsLinks and settings_identity. The restore buttons share one current text, which Localize
 * translates again when the language changes.
 */
#include "menu/SettingPopup.h"

#include "app/BundleVersionCode.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LocalizableExtension.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "liveops/DebugService.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"
#include "lobby/AreYouSurePopup.h"
#include "menu/PlatformLoginButton.h"
#include "platform/SettingsIdentity.h"
#include "platform/SettingsLinks.h"

namespace kinloom {

namespace {
// Taken from settings_identity, so the placeholder built into the id label is the same one the id
// helpers use.
constexpr const char* kNotInitialized = settings_identity::kNotInitialized;
}  // namespace

SettingPopup::SettingPopup() = default;
SettingPopup::~SettingPopup() = default;

void SettingPopup::Start() {
    FadePopup::Start();
    // Looked up before SetUserId below, which passes both services on to fill in the id label.
    settings_identity::FindIdServices(_debugService, _liveOpsService);
    // The link handlers below use `_links` without a null check, so it has to exist before any of
    // them can be tapped.
    _links = std::make_unique<SettingsLinks>();
    // Localize skips the restore labels while this pointer is null; from here on they have a text
    // to translate.
    _curRestoreButtonL10N = &_restoreIdleL10N;

    // The handler keeps a reference to the callback, not a copy, so listeners added later are
    // heard too. It must therefore be given a callback that lives as long as this popup, such as
    // one of its members.
    auto relay = [this](const engine::Ref<engine::ui::Button>& button, engine::Callback<>& to) {
        if (auto* b = button.Get()) b->onClick.Add(*this, [&to] { to.Invoke(); });
    };
    // Joins a button to one SettingsLinks method and one callback. The link is opened first and
    // the callback raised after it, so a listener hears of a tap whose link has already been
    // requested.
    auto link = [this](const engine::Ref<engine::ui::Button>& button, void (SettingsLinks::*open)(), engine::Callback<>& then) {
        if (auto* b = button.Get())
            b->onClick.Add(*this, [this, open, &then] {
                ((*_links).*open)();
                then.Invoke();
            });
    };
    // The new value is dropped: listeners learn only that the toggle was tapped, and they set the
    // view through SetSoundToggleActive.
    if (auto* t = _soundToggle.Get()) t->onValueChanged.Add(*this, [this](bool) { SoundToggledCallback.Invoke(); });
    if (auto* t = _vibrateToggle.Get()) t->onValueChanged.Add(*this, [this](bool) { VibrateToggledCallback.Invoke(); });
    relay(_languageButton, LanguageClickedCallback);
    if (auto* b = _closeButton.Get()) b->onClick.Add(*this, [this] { OnCloseButtonClicked(); });
    if (auto* b = _privacyPolicyButton.Get()) b->onClick.Add(*this, [this] { OnPrivacyPolicyButtonClicked(); });
    link(_twitterButton, &SettingsLinks::OpenTwitter, TwitterClickedCallback);
    link(_facebookButton, &SettingsLinks::OpenFacebook, FacebookClickedCallback);
    link(_instagramButton, &SettingsLinks::OpenInstagram, InstagramClickedCallback);
    link(_youtubeButton, &SettingsLinks::OpenYoutube, YoutubeClickedCallback);
    link(_orvoButton, &SettingsLinks::OpenPublisherSite, OrvoClickedCallback);
    if (auto* b = userIdSave.Get()) b->onClick.Add(*this, [this] { SaveUserIdToClipboard(); });
    // A tap on delete only opens the confirmation; nothing is deleted from here.
    if (auto* b = deleteAccount.Get()) b->onClick.Add(*this, [this] { OpenAreYouSure(); });
    if (auto* login = _platformLoginButton.Get()) login->ClickedCallback.Add(*this, [this] { PlatformLoginClickedCallback.Invoke(); });

    for (auto& button : _restorePurchaseButtons) relay(button, RestorePurchaseCallback);
    // Hides the row around each restore button, that is, the button's direct parent. The buttons
    // are still subscribed and still follow the restore state, so a row that is made active again
    // works at once.
    for (auto& button : _restorePurchaseButtons)
        if (auto* b = button.Get())
            if (engine::Transform* parent = b->GetSceneObject().GetTransform().GetParent()) parent->GetSceneObject().SetActive(false);
    if (auto* go = _restoreCompleteGroupGO.Get()) go->SetActive(false);
    // This group stays active because it also carries the privacy button; only the restore row
    // inside it is hidden.
    if (auto* go = _restoreOnlyGroupGO.Get()) go->SetActive(true);

    SetVersion();
    SetUserId();
    if (auto* popup = areYouSurePopup.Get()) popup->SetActive(false);
}

engine::tween::Sequence SettingPopup::AnimateShow() {
    // Asked again on each show, so the privacy button follows the consent flow's current
    // availability and not the one at start-up.
    if (auto* b = _privacyPolicyButton.Get()) b->GetSceneObject().SetActive(CanShowConsentFlow());
    // A result left over from the last visit, such as a failed restore, is cleared and the buttons
    // can be pressed again.
    SetRestoreButtonIdle();
    // The show completes a show or hide still running before it starts.
    return Show(false);
}

engine::tween::Sequence SettingPopup::AnimateHide() { return Hide(false); }

void SettingPopup::OnCloseButtonClicked() {
    AnimateHide();
    CloseCallback.Invoke();
}

void SettingPopup::OnPrivacyPolicyButtonClicked() {
    // The null check covers a call made before Start has created the links.
    if (_links) _links->OpenPrivacyPolicy();
    PrivacyClickedCallback.Invoke();
}

void SettingPopup::Localize() {
    LocalizableExtension::LocalizeAll(_localizables);
    if (auto* login = _platformLoginButton.Get()) login->Localize();
    // The restore labels are not in `_localizables`, because their text depends on the state. The
    // current state's text is translated again here, so a language change during a restore still
    // reads as restoring.
    if (_curRestoreButtonL10N) SetRestorePurchaseText(_curRestoreButtonL10N->GetRunningTranslateValue());
}

void SettingPopup::SetToggle(const engine::Ref<engine::ui::Toggle>& toggle, const engine::Ref<engine::ui::Image>& image,
                             const engine::Ref<engine::ui::Image>& shadow, const engine::Ref<engine::ui::Text>& text, bool on,
                             const engine::Sprite& onSprite, const engine::Sprite& offSprite) {
    // Set without notifying: a listener that answers SoundToggledCallback by setting the view
    // would otherwise raise the same callback again.
    if (auto* t = toggle.Get()) t->SetIsOnWithoutNotify(on);
    // The icon and its shadow get the same sprite, so the shadow keeps the icon's outline in both
    // states.
    settings_identity::ShowSwitch({image, shadow}, text, on, onSprite, offSprite, (on ? _onL10N : _offL10N).GetRunningTranslateValue());
}

void SettingPopup::SetSoundToggleActive(bool value) {
    SetToggle(_soundToggle, _soundImage, _soundShadowImage, _soundText, value, _soundOnSprite, _soundOffSprite);
}

void SettingPopup::SetVibrateToggleActive(bool value) {
    SetToggle(_vibrateToggle, _vibrateImage, _vibrateShadowImage, _vibrateText, value, _vibrateOnSprite, _vibrateOffSprite);
}

// Reads the toggle itself, so it gives what the player sees; without a toggle the answer is false.
bool SettingPopup::SoundToggleShown() const { return _soundToggle && _soundToggle->IsOn(); }
bool SettingPopup::VibrateToggleShown() const { return _vibrateToggle && _vibrateToggle->IsOn(); }

void SettingPopup::SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text) {
    settings_identity::ShowLanguage(_activeLanguageImage, _activeLanguageText, sprite, text);
}

// Returns the text on the label, which is whatever SetActiveLanguageView last put there, or an
// empty string without a label.
std::string SettingPopup::LanguageCode() const { return _activeLanguageText ? _activeLanguageText->GetText() : std::string(); }

void SettingPopup::SetRestoreState(const L10NData& text, bool interactable) {
    // Only the address is kept, for Localize to read later, so `text` must live as long as the
    // popup. The four states below pass members; a temporary would leave the pointer dangling.
    _curRestoreButtonL10N = &text;
    SetRestorePurchaseButtonInteractable(interactable);
    SetRestorePurchaseText(text.GetRunningTranslateValue());
}

void SettingPopup::SetRestoreButtonIdle() { SetRestoreState(_restoreIdleL10N, true); }
// The one state that locks the buttons, so a second restore cannot be started by a tap while one
// is running. Success and failure both unlock them.
void SettingPopup::SetRestoreButtonRestoring() { SetRestoreState(_restoringL10N, false); }
void SettingPopup::SetRestoreButtonRestoreSuccess() { SetRestoreState(_restoreCompletedL10N, true); }
void SettingPopup::SetRestoreButtonRestoreFail() { SetRestoreState(_restoreFailedL10N, true); }

void SettingPopup::SetRestorePurchaseButtonInteractable(bool value) {
    // All restore buttons change together, hidden rows included, so the two groups never disagree.
    for (auto& button : _restorePurchaseButtons)
        if (auto* b = button.Get()) b->SetInteractable(value);
}

void SettingPopup::SetRestorePurchaseText(const std::string& text) {
    for (auto& label : _restorePurchaseTexts)
        if (auto* t = label.Get()) t->SetText(text);
}

std::string SettingPopup::RestoreText() const {
    // The first label speaks for all, since SetRestorePurchaseText writes the same text to each.
    // An empty list or a missing first label gives an empty string.
    return !_restorePurchaseTexts.empty() && _restorePurchaseTexts.front() ? _restorePurchaseTexts.front()->GetText() : std::string();
}

void SettingPopup::SetVersion() { settings_identity::ShowVersion(buildVersion); }

void SettingPopup::SetUserId() { settings_identity::ShowUserId(*this, userId, _debugService, _liveOpsService); }

bool SettingPopup::CanShowConsentFlow() { return SettingsLinks::CanShowConsentFlow(); }

bool SettingPopup::IsAndroidAppInstalled(const std::string& packageName) { return SettingsLinks::IsAndroidAppInstalled(packageName); }

void SettingPopup::ScheduleOpenURL(const std::string& schemeUrl, const std::string& fallbackUrl, float waitDelay) {
    if (_links) _links->ScheduleOpenURL(schemeUrl, fallbackUrl, waitDelay);
}

void SettingPopup::SaveUserIdToClipboard() { settings_identity::CopyUserId(userId); }

void SettingPopup::OpenAreYouSure() {
    if (auto* popup = areYouSurePopup.Get()) popup->SetActive(true);
}

namespace {

// A switch tile: the toggle over the whole tile, its icon on a shadow of the same sprite, and "ON"/"OFF".
void BuildToggle(engine::ui::ViewBuilder& b, const char* name, float x, const engine::Sprite& sprite,
                 engine::Ref<engine::ui::Toggle>& toggle, engine::Ref<engine::ui::Image>& image,
                 engine::Ref<engine::ui::Image>& shadow, engine::Ref<engine::ui::Text>& text) {
    // The two tiles are 250 wide with centres at -140 and 140, which leaves a gap of 30 and a
    // total width of 530, the same as the rows below them.
    b.Panel(name, engine::Sprite::Shape("shape/rounded?r=32"), engine::Color::FromBytes(255, 236, 210))
        .Anchor({0.5f, 1}).Pos({x, -230}).Size({250, 190});
    b.Do([&toggle](engine::SceneObject& o) {
        auto& t = o.AddComponent<engine::ui::Toggle>();
        // The toggle needs the panel's own image as its graphic, so it is added to the panel and
        // not to a child.
        t.SetTargetGraphic(o.GetComponent<engine::ui::Image>());
        t.SetIsOnWithoutNotify(true);
        toggle = &t;
    });
    // Sits 5 to the right of the icon and 8 below it, and is built first so that the icon comes
    // after it.
    b.Image("Shadow", sprite, engine::Color::Black().WithAlpha(0.25f)).Anchor({0.5f, 1}).Pos({5, -78}).Size({96, 96})
        .RaycastTarget(false).Bind(shadow);
    b.Image("Icon", sprite).Anchor({0.5f, 1}).Pos({0, -70}).Size({96, 96}).RaycastTarget(false).Bind(image);
    b.Text("State", "ON", 36).Anchor({0.5f, 0}).Pos({0, 36}).Size({220, 50}).Color(PopupLook::Ink).RaycastTarget(false)
        .With<engine::ui::Text>([](engine::ui::Text& t) { t.SetFont("Title").SetBold(true); }).Bind(text);
    b.End();
}

// A restore button in a row of its own, the row being what the popup hides.
void BuildRestoreRow(engine::ui::ViewBuilder& b, const char* name, SettingPopup& view) {
    // This panel is what Start hides as the button's parent. With the button placed straight in
    // the group, Start would hide the whole group, and in RestoreOnlyGroup the privacy button with
    // it.
    b.Panel(name).Stretch();
    engine::Ref<engine::ui::Text> label;
    b.Button("RestoreButton", "Restore Purchases").Stretch().Color(PopupLook::Accent).Bind(view._restorePurchaseButtons)
        .Bind(label, "Label");
    // Added in build order, so the label of the first row built is the one RestoreText reads.
    view._restorePurchaseTexts.push_back(label);
    b.End();
}

}  // namespace

SettingPopup& SettingPopup::Build(engine::SceneObject& parent) {
    engine::BuildHold hold;
    auto& popup = engine::SceneObject::CreateUI("SettingPopup", &parent);
    auto& view = popup.AddComponent<SettingPopup>();
    engine::ui::ViewBuilder b(popup);
    view._contentRectTransform = PopupLook::OpenCard(b, {640, 1100});
    engine::Ref<engine::ui::Text> title, language, privacy, remove;
    b.Text("Title", "Settings", 50).Anchor({0.5f, 1}).Pos({0, -66}).Size({480, 76}).Color(PopupLook::Ink)
        .With<engine::ui::Text>([](engine::ui::Text& t) { t.SetFont("Title").SetBold(true); }).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-48, -48}).Size({72, 72}).Color(PopupLook::Mark).Bind(view._closeButton);

    BuildToggle(b, "SoundToggle", -140, view._soundOnSprite, view._soundToggle, view._soundImage, view._soundShadowImage, view._soundText);
    BuildToggle(b, "VibrateToggle", 140, view._vibrateOnSprite, view._vibrateToggle, view._vibrateImage, view._vibrateShadowImage,
                view._vibrateText);

    // The language, sign-in and privacy rows are centred at -400, -510 and -620. Steps of 110 with
    // a height of 92 leave 18 between them.
    b.Button("LanguageButton", "").Anchor({0.5f, 1}).Pos({0, -400}).Size({530, 92}).Color(engine::Color::FromBytes(255, 236, 210))
        .Bind(view._languageButton);
    b.Text("LanguageLabel", "Language", 36).Anchor({0.5f, 1}).Pos({-110, -400}).Size({280, 70}).Color(PopupLook::Ink)
        .Align(engine::ui::TextAnchor::MiddleLeft).RaycastTarget(false).Bind(language);
    b.Image("LanguageFlag", engine::Color::White()).Anchor({0.5f, 1}).Pos({120, -400}).Size({72, 54}).RaycastTarget(false)
        .Bind(view._activeLanguageImage);
    b.Text("LanguageCode", "EN", 36).Anchor({0.5f, 1}).Pos({205, -400}).Size({80, 70}).Color(PopupLook::Ink).RaycastTarget(false)
        .Bind(view._activeLanguageText);

    b.Panel("SignInRow").Anchor({0.5f, 1}).Pos({0, -510}).Size({530, 92});
    // Last gives the row just opened, so the login button is built inside it and the row decides
    // its place.
    view._platformLoginButton = &PlatformLoginButton::Build(b.Last());
    b.End();

    // The restore rows share the privacy row's place; the popup hides them on its first frame.
    b.Panel("RestoreOnlyGroup").Anchor({0.5f, 1}).Pos({0, -620}).Size({530, 92});
    view._restoreOnlyGroupGO = &b.Last();
    // Built before the restore row, which stretches over the same area of the group.
    b.Button("PrivacyPolicyButton", "Privacy").Stretch().Color(PopupLook::Mark).Bind(view._privacyPolicyButton).Bind(privacy, "Label");
    BuildRestoreRow(b, "RestoreRow", view);
    b.End();
    b.Panel("RestoreCompleteGroup").Anchor({0.5f, 1}).Pos({0, -620}).Size({530, 92});
    view._restoreCompleteGroupGO = &b.Last();
    BuildRestoreRow(b, "RestoreCompleteRow", view);
    b.End();

    // Five buttons of 92 with four gaps of 16 take 524, which fits the row's 560. Another button
    // of this size would need 632 and a wider row.
    b.Panel("Links").Anchor({0.5f, 1}).Pos({0, -740}).Size({560, 96}).Horizontal(16, {}, engine::ui::TextAnchor::MiddleCenter);
    struct Link {
        const char* name;
        const char* icon;
        // Points at the view's own reference, so that the loop can bind each button straight into
        // its member.
        engine::Ref<engine::ui::Button>* button;
    };
    for (const Link& link : {Link{"TwitterButton", "🐦", &view._twitterButton}, Link{"FacebookButton", "📘", &view._facebookButton},
                             Link{"InstagramButton", "📷", &view._instagramButton}, Link{"YoutubeButton", "▶️", &view._youtubeButton},
                             Link{"OrvoButton", "🌐", &view._orvoButton}}) {
        b.Button(link.name, "").Width(92).Height(92).Color(engine::Color::FromBytes(255, 236, 210)).Bind(*link.button);
        b.Do([&link](engine::SceneObject& o) {
            auto& icon = engine::SceneObject::CreateUI("Icon", &o);
            icon.GetRectTransform()->SetSizeDelta({60, 60});
            icon.AddComponent<engine::ui::Image>().SetSprite(engine::Sprite::Emoji(link.icon));
            // The icon lies over the button and must let the tap through.
            icon.GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
        });
    }
    b.End();

    b.Button("DeleteAccount", "Delete account").Anchor({0.5f, 1}).Pos({0, -860}).Size({360, 70})
        .Color(engine::Color::FromBytes(214, 92, 84)).Bind(view.deleteAccount).Bind(remove, "Label");
    b.Text("UserId", kNotInitialized, 22).Anchor({0.5f, 0}).Pos({-40, 110}).Size({480, 50}).Color(PopupLook::Ink).Bind(view.userId);
    // Dereferences the label, so it has to come after the Bind above.
    settings_identity::KeepOnOneLine(*view.userId);
    b.Button("UserIdSave", "📋").Anchor({0.5f, 0}).Pos({245, 110}).Size({70, 60}).Color(PopupLook::Mark).Bind(view.userIdSave);
    b.Text("BuildVersion", "", 24).Anchor({0.5f, 0}).Pos({0, 56}).Size({440, 40}).Color(PopupLook::Ink).Bind(view.buildVersion);
    b.End();

    view._canvasGroup = &popup.GetOrAddComponent<engine::CanvasGroup>();
    view._localizables = {TextLocalizable::Attach(title, "settings.title"), TextLocalizable::Attach(language, "settings.language"),
                          TextLocalizable::Attach(privacy, "setting.privacy"), TextLocalizable::Attach(remove, "setting.delete_account")};
    // Built as a child of the popup, after the card is closed, so it belongs to the whole popup
    // and not to the card's content. Start hides it.
    view.areYouSurePopup = &AreYouSurePopup::Build(popup);
    // Gives both tiles their sprite and translated state text before the first show; the owner
    // sets the real values later through the same setters.
    view.SetSoundToggleActive(true);
    view.SetVibrateToggleActive(true);
    // Comes last, once the canvas group is set and the tree is complete.
    view.ImmediateHide();
    return view;
}

}  // namespace kinloom
