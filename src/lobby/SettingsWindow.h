#pragma once
#include <memory>

#include "lobby/SettingsWindowBase.h"

namespace kinloom {

class AreYouSurePopup;
class SettingsLinks;

// The lobby's settings window: the shared settings window, plus restoring purchases, the privacy entry
// (shown only to users in the consent region), the publisher's pages, account deletion and the sign-in group,
// which stays hidden here while its button stays wired.
class SettingsWindow : public SettingsWindowBase {
public:
    static constexpr const char* Key = "SettingsWindow";

    engine::Ref<engine::ui::Button> restoreButton;
    engine::Ref<engine::ui::Button> privacyPolicyButton;
    engine::Ref<engine::ui::Button> twitterButton;
    engine::Ref<engine::ui::Button> facebookButton;
    engine::Ref<engine::ui::Button> instagramButton;
    engine::Ref<engine::ui::Button> youtubeButton;
    engine::Ref<engine::ui::Button> orvoButton;
    engine::Ref<engine::ui::Button> deleteAccount;
    engine::Ref<engine::ui::Text> restorePurchaseText;
    engine::Ref<engine::SceneObject> signInGO;
    engine::Ref<engine::ui::Button> platformLoginButton;
    engine::Ref<AreYouSurePopup> areYouSurePopup;
    // The card, whose height drops by each hidden entry of the button column.
    engine::Ref<engine::SceneObject> card;

    L10NData restoreIdleL10N{"setting.restore_purchase", "Restore Purchases", "UI"};
    L10NData restoringL10N{"setting.restoring", "Restoring...", "UI"};
    L10NData restoreCompletedL10N{"setting.restore_complete", "Restore Completed!", "UI"};
    L10NData restoreFailedL10N{"setting.restore_fail", "Restore Failed....", "UI"};

    SettingsWindow();
    ~SettingsWindow() override;

    void SetUp() override;
    void FitCard();
    void Localize() override;
    void SetRestoreButtonIdle() { SetRestoreState(restoreIdleL10N, true); }
    void SetRestoreButtonRestoring() { SetRestoreState(restoringL10N, false); }
    void SetRestoreButtonRestoreSuccess() { SetRestoreState(restoreCompletedL10N, true); }
    void SetRestoreButtonRestoreFail() { SetRestoreState(restoreFailedL10N, true); }
    void SetRestorePurchaseButtonInteractable(bool value);
    void SetRestorePurchaseText(const std::string& text);
    bool CanShowConsentFlow() const;
    bool IsAndroidAppInstalled(const std::string& packageName) const;
    // Opens `schemeUrl`, and `fallbackUrl` after `waitDelay` s of real time unless the application pauses
    // or resumes first.
    void ScheduleOpenURL(std::string schemeUrl, std::string fallbackUrl, float waitDelay);
    SettingsLinks& Links() { return *links; }

    static void BuildInto(engine::SceneObject& root);

protected:
    void Awake() override;
    void Start() override;

private:
    void SetRestoreState(const L10NData& text, bool interactable);
    void OnPlatformLoginButtonClicked();
    void OnRestorePurchaseButtonClicked();
    void OnPrivacyPolicyButtonClicked();
    void OnLink(void (SettingsLinks::*open)());
    void OpenAreYouSure();

    const L10NData* curRestoreButtonL10N = nullptr;
    std::unique_ptr<SettingsLinks> links;
};

}  // namespace kinloom
