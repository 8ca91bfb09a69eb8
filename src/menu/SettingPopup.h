/*
 * Gathers the widgets, pictures and texts of the settings popup beside the callback lists through
 * which its taps leave it. Control runs outward and back: a callback tells the listener that
 * something was pressed, and the public setters bring in what the popup has to show. The restore
 * states meet in one private helper that takes a text and an interactable flag. Services and link
 * handling stay private, so a caller deals only with widgets, callbacks and setters.
 */
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/ui/FadePopup.h"
#include "foundation/ui/ViewParts.h"

namespace kinloom {

class AreYouSurePopup;
class DebugService;
class LiveOpsService;
class PlatformLoginButton;
class SettingsLinks;

// The old generation's settings popup, kept by the game core for the whole run: sound and vibration, the
// language, the platform sign-in, the privacy entry, the publisher's pages, the version and player id, and
// the account deletion. It reports its buttons through callback lists; the game core handles them and pushes
// what the popup shows. Restoring purchases is not offered here, though its states still work.
class SettingPopup : public FadePopup {
public:
    engine::Ref<engine::ui::Toggle> _soundToggle;
    engine::Ref<engine::ui::Toggle> _vibrateToggle;
    engine::Ref<engine::ui::Image> _soundImage;
    engine::Ref<engine::ui::Image> _vibrateImage;
    engine::Ref<engine::ui::Image> _soundShadowImage;
    engine::Ref<engine::ui::Image> _vibrateShadowImage;
    // These defaults are built with the popup, so both states have a picture before anything else
    // is assigned.
    engine::Sprite _soundOnSprite = engine::Sprite::Emoji("🔊");
    engine::Sprite _soundOffSprite = engine::Sprite::Emoji("🔇");
    engine::Sprite _vibrateOnSprite = engine::Sprite::Emoji("📳");
    engine::Sprite _vibrateOffSprite = engine::Sprite::Emoji("📴");
    engine::Ref<engine::ui::Text> _soundText;
    engine::Ref<engine::ui::Text> _vibrateText;

    engine::Ref<engine::ui::Button> _languageButton;
    engine::Ref<engine::ui::Image> _activeLanguageImage;
    engine::Ref<engine::ui::Text> _activeLanguageText;

    // Lists, unlike the single references around them, because the restore button and its label
    // may exist more than once.
    std::vector<engine::Ref<engine::ui::Button>> _restorePurchaseButtons;
    std::vector<engine::Ref<engine::ui::Text>> _restorePurchaseTexts;
    engine::Ref<engine::SceneObject> _restoreCompleteGroupGO;
    engine::Ref<engine::SceneObject> _restoreOnlyGroupGO;

    // The namespace is spelled out because the accessor PlatformLoginButton() below has the same
    // name as the class and hides it inside this scope.
    engine::Ref<kinloom::PlatformLoginButton> _platformLoginButton;
    engine::Ref<engine::ui::Button> _privacyPolicyButton;
    engine::Ref<engine::ui::Button> _closeButton;

    engine::Ref<engine::ui::Button> _twitterButton;
    engine::Ref<engine::ui::Button> _facebookButton;
    engine::Ref<engine::ui::Button> _instagramButton;
    engine::Ref<engine::ui::Button> _youtubeButton;
    engine::Ref<engine::ui::Button> _orvoButton;

    engine::Ref<engine::ui::Text> buildVersion;
    engine::Ref<engine::ui::Text> userId;
    engine::Ref<engine::ui::Button> userIdSave;
    engine::Ref<engine::ui::Button> deleteAccount;
    engine::Ref<AreYouSurePopup> areYouSurePopup;

    // Each entry pairs a dotted key with its English text, for example "general.on_caps" with
    // "ON".
    L10NData _onL10N{"general.on_caps", "ON", "UI"};
    L10NData _offL10N{"general.off_caps", "OFF", "UI"};
    L10NData _restoreIdleL10N{"setting.restore_purchase", "Restore Purchases", "UI"};
    L10NData _restoringL10N{"setting.restoring", "Restoring...", "UI"};
    L10NData _restoreCompletedL10N{"setting.restore_complete", "Restore Completed!", "UI"};
    L10NData _restoreFailedL10N{"setting.restore_fail", "Restore Failed....", "UI"};

    // None of these lists carries an argument, so a listener learns that a control was used but
    // not its new value. After a sound tap, for example, the listener works out the new setting
    // itself and hands it back through SetSoundToggleActive.
    engine::Callback<> SoundToggledCallback;
    engine::Callback<> VibrateToggledCallback;
    engine::Callback<> LanguageClickedCallback;
    engine::Callback<> PlatformLoginClickedCallback;
    engine::Callback<> RestorePurchaseCallback;
    engine::Callback<> PrivacyClickedCallback;
    engine::Callback<> TwitterClickedCallback;
    engine::Callback<> FacebookClickedCallback;
    engine::Callback<> InstagramClickedCallback;
    engine::Callback<> YoutubeClickedCallback;
    engine::Callback<> OrvoClickedCallback;
    engine::Callback<> CloseCallback;

    SettingPopup();
    // Defined out of line because SettingsLinks is only forward-declared here: the unique_ptr to
    // it can be destroyed only where the full type is known. An inline or defaulted destructor in
    // this header would not compile for files that lack that type.
    ~SettingPopup() override;

    // Hands out a plain pointer without ownership; it is null while the reference is empty, so
    // check it before use.
    kinloom::PlatformLoginButton* PlatformLoginButton() const { return _platformLoginButton.Get(); }

    // Completes a show or hide still running first, so opening during the hide shows it.
    engine::tween::Sequence AnimateShow() override;
    engine::tween::Sequence AnimateHide() override;
    void Localize() override;

    void SetSoundToggleActive(bool value);
    void SetVibrateToggleActive(bool value);
    // Picture and name both come from the caller, so the popup needs no table of languages here.
    void SetActiveLanguageView(const engine::Sprite& sprite, const std::string& text);
    void SetRestoreButtonIdle();
    void SetRestoreButtonRestoring();
    void SetRestoreButtonRestoreSuccess();
    void SetRestoreButtonRestoreFail();
    void SetRestorePurchaseButtonInteractable(bool value);
    // Takes a finished string, while SetRestoreState takes a localisation entry that can be looked
    // up again for another language.
    void SetRestorePurchaseText(const std::string& text);
    // Neither this nor SetUserId takes a value, so the popup has to obtain what it writes by
    // itself.
    void SetVersion();
    void SetUserId();
    // Static, like IsAndroidAppInstalled, so it can be asked without a popup and cannot depend on
    // one's state.
    static bool CanShowConsentFlow();
    static bool IsAndroidAppInstalled(const std::string& packageName);
    void ScheduleOpenURL(const std::string& schemeUrl, const std::string& fallbackUrl, float waitDelay);
    void SaveUserIdToClipboard();
    void OpenAreYouSure();

    // What the views show, for the game core's checks.
    bool SoundToggleShown() const;
    bool VibrateToggleShown() const;
    std::string LanguageCode() const;
    std::string RestoreText() const;

    // Hidden, over the whole of `parent`.
    static SettingPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    // Every widget and sprite it works on is a parameter, so one helper can serve both the sound
    // and the vibration row, which have the same set of toggle, image, shadow and text.
    void SetToggle(const engine::Ref<engine::ui::Toggle>& toggle, const engine::Ref<engine::ui::Image>& image,
                   const engine::Ref<engine::ui::Image>& shadow, const engine::Ref<engine::ui::Text>& text, bool on,
                   const engine::Sprite& onSprite, const engine::Sprite& offSprite);
    void SetRestoreState(const L10NData& text, bool interactable);
    void OnPrivacyPolicyButtonClicked();
    void OnCloseButtonClicked();

    // Points at an entry instead of holding a string, so the label can be produced again after a
    // language change. It owns nothing and starts as null, so readers must allow for no entry, and
    // the entry must outlive the pointer.
    const L10NData* _curRestoreButtonL10N = nullptr;
    // Both service pointers start as null and, being private with no setter, can be filled only by
    // the class's own code.
    DebugService* _debugService = nullptr;
    LiveOpsService* _liveOpsService = nullptr;
    std::unique_ptr<SettingsLinks> _links;
};

}  // namespace kinloom
