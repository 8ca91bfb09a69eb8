#pragma once
#include <string>

#include "engine/Callback.h"
#include "engine/render/Sprite.h"
#include "foundation/ui/FadePopup.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

namespace kinloom {

// The old settings popup: sound and vibration toggles, the language (flag and code), the platform login,
// restore purchases, privacy and the publisher's page. It only reports its buttons; the game core handles
// them and sets what the toggles show.
class SettingPopup : public FadePopup {
public:
    engine::Ref<engine::ui::Toggle> _soundToggle;
    engine::Ref<engine::ui::Toggle> _vibrateToggle;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Button> _languageButton;
    engine::Ref<engine::ui::Image> _languageFlagImage;
    engine::Ref<engine::ui::Text> _languageCodeText;
    engine::Ref<engine::ui::Button> _platformLoginButton;
    engine::Ref<engine::ui::Text> _platformLoginText;
    engine::Ref<engine::ui::Button> _restoreButton;
    engine::Ref<engine::ui::Text> _restoreText;
    engine::Ref<engine::ui::Button> _privacyButton;
    engine::Ref<engine::ui::Button> _publisherPageButton;

    engine::Callback<> SoundToggledCallback;
    engine::Callback<> VibrateToggledCallback;
    engine::Callback<> CloseCallback;
    engine::Callback<> LanguageClickedCallback;
    engine::Callback<> PlatformLoginClickedCallback;
    engine::Callback<> RestorePurchaseCallback;
    engine::Callback<> PrivacyClickedCallback;
    engine::Callback<> PublisherPageClickedCallback;

    void SetSoundToggleActive(bool on);
    void SetVibrateToggleActive(bool on);
    bool SoundToggleShown() const;
    bool VibrateToggleShown() const;
    void SetActiveLanguageView(const engine::Sprite& flag, const std::string& code);
    std::string LanguageCode() const;
    void Localize() override;

    // The restore button: not clickable while restoring; clickable again with the result's text.
    void SetRestoreButtonRestoring();
    void SetRestoreButtonRestoreSuccess();
    void SetRestoreButtonRestoreFail();
    std::string RestoreText() const;
    // The platform-login button's label: log out when logged in, else log in.
    void SetLoggedInView(bool isLoggedIn);
    bool IsLoggedInView() const { return _isLoggedInView; }

    static SettingPopup& Build(engine::SceneObject& parent);

protected:
    void Start() override;

private:
    void SetRestore(const char* id, const char* english, bool interactable);
    bool _isLoggedInView = false;
};

}  // namespace kinloom
