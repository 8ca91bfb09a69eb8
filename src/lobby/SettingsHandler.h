#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/task/Task.h"
#include "foundation/localisation/Language.h"
#include "platform/CloudSaveSnapshot.h"

namespace engine {
class Registry;
namespace di {
class LifetimeScope;
}
}  // namespace engine

namespace kinloom {

class CloudSaveService;
class HapticService;
class IapService;
class LoadingTransition;
class LocalizerService;
class SettingsService;
class UIRoot;

// The settings controller of the lobby and of the level, one in each scene's scope: it opens the settings
// windows and the language choice, carries out their requests (sound, vibration, language, restore, the
// platform sign-in and sign-out) and runs the cloud flows after a sign-in: the sync, the choice between the
// device's and the cloud's progress, and the result. While a cloud step runs, the see-through overlay covers
// the screen and the idle advertisement is paused ("PlatformLogin"); every way a flow ends takes both back.
class SettingsHandler {
public:
    static constexpr const char* kIdleAdSource = "PlatformLogin";
    static constexpr double kLogoutSettleSeconds = 0.5;  // real time
    static constexpr double kSyncWaitSeconds = 4;        // real time
    static constexpr double kPopupStepSeconds = 0.3;     // game time

    struct Services {
        UIRoot* uiRoot = nullptr;
        engine::Ref<LoadingTransition> loadingTransition;
        SettingsService* settingsService = nullptr;
        HapticService* hapticService = nullptr;
        LocalizerService* localizer = nullptr;
        IapService* iapService = nullptr;
        CloudSaveService* cloudSaveService = nullptr;
    };
    explicit SettingsHandler(Services services);
    // With its scene's window registry and the run's services.
    static std::unique_ptr<SettingsHandler> Make(engine::di::LifetimeScope& scope);
    // The windows it opens by key: the lobby's settings window, the language list and the two cloud popups.
    static void Register(engine::Registry& registry);
    SettingsHandler(const SettingsHandler&) = delete;
    SettingsHandler& operator=(const SettingsHandler&) = delete;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Listens to the cloud service while its scene lives.
    void Initialize();
    void Dispose();

    engine::Task<> OpenSettings();
    engine::Task<> OpenIngameSettings();
    void OnSettingSoundToggled();
    void OnSettingVibrateToggled();
    void OnSettingLanguageClicked();
    engine::Task<> OpenLanguageSelectPopup();
    // Stores the choice, then switches the texts.
    void OnLanguagePopupSelectLanguage(Language language);
    void OnSettingRestorePurchase();
    void HandleIAPRestore(bool isSuccess, const std::string& message);
    void OnSettingPlatformLoginClicked();
    void TriggerButtonFeedback();
    void Save();

    void OnCloudSaveLoginCompleted(bool isSuccess);
    void OnCloudSaveSyncConflict(const CloudSaveSnapshot& currentSnapshot, const CloudSaveSnapshot& remoteSnapshot);
    void OnCloudSaveSyncCompleted(bool isSuccess, const std::string& errorMessage, bool isNeedRestart);
    engine::Task<> ShowSyncConflict(CloudSaveSnapshot currentSnapshot, CloudSaveSnapshot remoteSnapshot);
    engine::Task<> OnCloudSyncConflictChoose(std::optional<CloudSaveSnapshot> snapshot);
    engine::Task<> ShowSyncResult(bool isSuccess);
    engine::Task<> OnCloudSyncResultResync();

    bool IsOverlayShown() const { return overlayShown_; }

private:
    void ShowOverlay();
    void HideOverlay();
    void PauseIdleAd();
    void ResumeIdleAd();
    // Overlay off and the idle advertisement on: the end of every cloud step that showed them.
    void EndCloudStep();
    engine::Task<> SettleLogout();
    engine::Task<> SyncAfterSignIn();
    engine::Task<> SyncSnapshotLater(CloudSaveSnapshot snapshot);

    Services s;
    bool overlayShown_ = false;
    // The one chooser of the conflict popup and the two handlers of the result popup while they are shown.
    engine::Callback<const std::optional<CloudSaveSnapshot>&>::Connection chooser_;
    engine::Callback<>::Connection quitHandler_;
    engine::Callback<>::Connection resyncHandler_;
    engine::Lifetime lifetime_;

    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
