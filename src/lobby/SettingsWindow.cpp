/*
 * Builds the lobby's settings card in code and keeps its restore button, height and links in step
 * with the current state. BuildInto creates the views and binds them to the window's fields, Awake
 * connects the buttons, and SetUp refreshes what can change between showings. Taps that need a
 * service go to the settings handler, while links are opened here through SettingsLinks. The
 * restore button's text is remembered as a pointer to one of four entries, so a language change
 * can translate it again.
 */
#include "lobby/SettingsWindow.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/TextLocalizable.h"
#include "foundation/ui/PopupLook.h"
#include "lobby/AreYouSurePopup.h"
#include "lobby/SettingsHandler.h"
#include "platform/SettingsLinks.h"

namespace kinloom {

namespace {
// With every entry of the button column shown.
constexpr engine::Vec2 kCardSize{640, 1256};
// A column entry's height and the spacing below it.
constexpr float kEntryStep = 96 + 16;
}  // namespace

// Constructor and destructor are defined here because the unique_ptr needs the complete
// SettingsLinks type, which the header only declares.
SettingsWindow::SettingsWindow() : links(std::make_unique<SettingsLinks>()) {}
SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::Awake() {
    SettingsWindowBase::Awake();
    Connect(restoreButton, [this] { OnRestorePurchaseButtonClicked(); });
    Connect(privacyPolicyButton, [this] { OnPrivacyPolicyButtonClicked(); });
    Connect(twitterButton, [this] { OnLink(&SettingsLinks::OpenTwitter); });
    Connect(facebookButton, [this] { OnLink(&SettingsLinks::OpenFacebook); });
    Connect(instagramButton, [this] { OnLink(&SettingsLinks::OpenInstagram); });
    Connect(youtubeButton, [this] { OnLink(&SettingsLinks::OpenYoutube); });
    Connect(orvoButton, [this] { OnLink(&SettingsLinks::OpenPublisherSite); });
    Connect(deleteAccount, [this] { OpenAreYouSure(); });
    Connect(platformLoginButton, [this] { OnPlatformLoginButtonClicked(); });
    // Nothing shows the sign-in group again in this window.
    if (auto* group = signInGO.Get()) group->SetActive(false);
}

void SettingsWindow::Start() {
    // SetUp can run before Start, as OpenSettings calls it before activating the window. A text
    // chosen there is kept, and idle is only the fallback.
    if (!curRestoreButtonL10N) curRestoreButtonL10N = &restoreIdleL10N;
    if (auto* popup = areYouSurePopup.Get()) popup->SetActive(false);
}

void SettingsWindow::SetUp() {
    // This has to come before FitCard, which measures the card by which entries are active.
    if (auto* b = privacyPolicyButton.Get()) b->GetSceneObject().SetActive(CanShowConsentFlow());
    FitCard();
    SetRestoreButtonIdle();
    SettingsWindowBase::SetUp();
}

void SettingsWindow::FitCard() {
    engine::RectTransform* rect = card ? card->GetRectTransform() : nullptr;
    if (!rect) return;
    float height = kCardSize.y;
    // Each existing but hidden entry takes 96 + 16 = 112 off the height: 1256 with both shown,
    // 1144 with one hidden and 1032 with both hidden. Counting always starts from the full height,
    // so repeated calls do not shrink the card further.
    for (const engine::SceneObject* entry : {privacyPolicyButton ? &privacyPolicyButton->GetSceneObject() : nullptr, signInGO.Get()})
        if (entry && !entry->IsActiveSelf()) height -= kEntryStep;
    rect->SetSizeDelta({kCardSize.x, height});
}

void SettingsWindow::Localize() {
    SettingsWindowBase::Localize();
    // This text changes with the restore state, so it is translated from the remembered entry and
    // is not in the localizables list filled by BuildInto.
    if (curRestoreButtonL10N) SetRestorePurchaseText(Translate(*curRestoreButtonL10N));
}

void SettingsWindow::SetRestoreState(const L10NData& text, bool interactable) {
    // Only the address is kept, so the argument must live as long as the window, as the four
    // member entries do. A temporary would leave Localize with a dangling pointer.
    curRestoreButtonL10N = &text;
    SetRestorePurchaseButtonInteractable(interactable);
    SetRestorePurchaseText(Translate(text));
}

void SettingsWindow::SetRestorePurchaseButtonInteractable(bool value) {
    if (auto* b = restoreButton.Get()) b->SetInteractable(value);
}

void SettingsWindow::SetRestorePurchaseText(const std::string& text) {
    if (auto* t = restorePurchaseText.Get()) t->SetText(text);
}

bool SettingsWindow::CanShowConsentFlow() const { return SettingsLinks::CanShowConsentFlow(); }

bool SettingsWindow::IsAndroidAppInstalled(const std::string& packageName) const {
    return SettingsLinks::IsAndroidAppInstalled(packageName);
}

void SettingsWindow::ScheduleOpenURL(std::string schemeUrl, std::string fallbackUrl, float waitDelay) {
    links->ScheduleOpenURL(std::move(schemeUrl), std::move(fallbackUrl), waitDelay);
}

void SettingsWindow::OnPlatformLoginButtonClicked() {
    if (settingsHandler) settingsHandler->OnSettingPlatformLoginClicked();
}

void SettingsWindow::OnRestorePurchaseButtonClicked() {
    // Must come before the request. Without a purchase service the handler reports failure during
    // the call, and setting "Restoring..." afterwards would overwrite that result and leave the
    // button disabled.
    SetRestoreButtonRestoring();
    if (settingsHandler) settingsHandler->OnSettingRestorePurchase();
}

void SettingsWindow::OnPrivacyPolicyButtonClicked() {
    links->OpenPrivacyPolicy();
    if (settingsHandler) settingsHandler->TriggerButtonFeedback();
}

// Takes the member function to call, so the five link buttons share one path: open the page, then
// give the tap feedback.
void SettingsWindow::OnLink(void (SettingsLinks::*open)()) {
    ((*links).*open)();
    if (settingsHandler) settingsHandler->TriggerButtonFeedback();
}

void SettingsWindow::OpenAreYouSure() {
    // The delete button only opens the confirmation popup; nothing is deleted by this tap.
    if (auto* popup = areYouSurePopup.Get()) popup->SetActive(true);
}

void SettingsWindow::BuildInto(engine::SceneObject& root) {
    namespace ui = engine::ui;
    auto& view = root.AddComponent<SettingsWindow>();
    ui::ViewBuilder b(root);
    view.card = &PopupLook::OpenCard(b, kCardSize).GetSceneObject();
    const engine::Color soft = engine::Color::FromBytes(246, 232, 210);
    engine::Ref<ui::Text> title, privacyLabel, deleteLabel, signInLabel;
    b.Text("Title", "Settings", 50).Top(90, 30).Color(PopupLook::Ink).Bind(title);
    b.Button("CloseButton", "✕").Anchor({1, 1}).Pos({-52, -52}).Size({72, 72}).Color(PopupLook::Mark).Bind(view.closeButton);
    BuildToggles(b, view, 220);
    BuildLanguageRow(b, view, 390);
    // One column, so a button this platform hides (privacy, sign-in) leaves no gap above the links.
    b.Column("Actions", kEntryStep - 96).Anchor({0.5f, 1}).Pivot({0.5f, 1}).Pos({0, -462}).Size({560, 480});
    if (auto* column = b.Get<ui::VerticalLayoutGroup>())
        column->SetChildForceExpand(false, false).SetChildAlignment(ui::TextAnchor::UpperCenter);
    b.Button("RestoreButton", "Restore Purchases").Width(470).Height(96).Color(PopupLook::Accent)
        .Bind(view.restoreButton).Bind(view.restorePurchaseText, "Label");
    b.Button("PrivacyPolicyButton", "Privacy").Width(470).Height(96).Color(soft)
        .Bind(view.privacyPolicyButton).Bind(privacyLabel, "Label");
    b.Panel("SignIn").Width(470).Height(96);
    // Taken before the button is added, so the reference is to the whole sign-in group. Hiding it
    // in Awake then frees the group's place in the column.
    view.signInGO = &b.Last();
    b.Button("PlatformLoginButton", "Sign in").Stretch().Color(PopupLook::Accent).Bind(view.platformLoginButton)
        .Bind(signInLabel, "Label");
    b.End();
    b.Panel("LinksBand").Width(560).Height(96);
    // Five links of 96 with four gaps of 18 take 552 of the band's 560, so a sixth would not fit
    // at this size.
    b.Row("Links", 18).Stretch();
    auto link = [&b, soft](const char* name, const char* icon, engine::Ref<ui::Button>& button) {
        b.Button(name, icon).Width(96).Height(96).Color(soft).Bind(button);
    };
    link("TwitterButton", "🐦", view.twitterButton);
    link("FacebookButton", "📘", view.facebookButton);
    link("InstagramButton", "📷", view.instagramButton);
    link("YoutubeButton", "▶️", view.youtubeButton);
    link("OrvoButton", "🌐", view.orvoButton);
    // These three calls close the row, its band and the column, in that order, so the delete
    // button below belongs to the card and is placed from its bottom edge.
    b.End();
    b.End();
    b.End();
    b.Button("DeleteAccount", "Delete account").Anchor({0.5f, 0}).Pos({0, 250}).Size({360, 80})
        .Color(engine::Color::FromBytes(226, 92, 82)).Bind(view.deleteAccount).Bind(deleteLabel, "Label");
    BuildIdAndVersion(b, view, 150);
    b.End();
    view.areYouSurePopup = &AreYouSurePopup::Build(root);
    // The restore label gets no attachment here, since a fixed key would compete with the text
    // chosen by SetRestoreState.
    view.localizables.push_back(TextLocalizable::Attach(title, "settings.title"));
    view.localizables.push_back(TextLocalizable::Attach(privacyLabel, "setting.privacy"));
    view.localizables.push_back(TextLocalizable::Attach(deleteLabel, "setting.delete_account"));
    view.localizables.push_back(TextLocalizable::Attach(signInLabel, "setting.sign_in"));
}

}  // namespace kinloom
