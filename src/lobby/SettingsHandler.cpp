/*
 * Carries out what the settings windows ask for and drives the cloud save steps that follow a
 * sign-in. A sign-in tap covers the screen and calls Login; the rest arrives through the service's
 * callbacks: a completed login leads to a delayed sync, which ends in a conflict or a completion.
 * Each popup choice starts the next step by covering the screen again. The overlay flag is the
 * state shared by these steps, and Dispose reads it to clean up when the scene ends in the middle
 * of one.
 */
#include "lobby/SettingsHandler.h"

#include "app/HapticService.h"
#include "app/LoadingTransition.h"
#include "app/SettingsService.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/di/LifetimeScope.h"
#include "engine/task/Awaitables.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/LanguageSelectWindow.h"
#include "lobby/SettingsWindow.h"
#include "lobby/UIRoot.h"
#include "platform/CloudSaveService.h"
#include "platform/CloudSyncConflictPopup.h"
#include "platform/CloudSyncResultPopup.h"
#include "platform/IapService.h"
#include "platform/IdleAdService.h"
#include "scene_gameplay/IngameSettingsWindow.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Settings";

// The window of a handle, or nothing (logged) when this scene has no such handle or it cannot be made.
template <class T>
engine::Task<engine::Ref<T>> WindowOf(AddressableUI<T>* handle, std::string what) {
    // The handle is null when the scene has no UIRoot or the root offers no such window. Callers
    // therefore need to test only the returned reference, as both failures come back as an empty
    // one.
    if (!handle) {
        engine::Log::Error(kTag, "no " + what + " window in this scene");
        co_return engine::Ref<T>();
    }
    engine::Ref<T> window = co_await handle->GetAsync();
    if (!window) engine::Log::Error(kTag, "the " + what + " window could not be made");
    co_return window;
}
}  // namespace

std::unique_ptr<SettingsHandler> SettingsHandler::Make(engine::di::LifetimeScope& scope) {
    // Settings and haptics are required and used later without a null check. The other services
    // are optional, so each use of them has to test for null first.
    return std::make_unique<SettingsHandler>(Services{
        .uiRoot = scope.TryResolve<UIRoot>(),
        .loadingTransition = engine::Ref<LoadingTransition>(scope.TryResolve<LoadingTransition>()),
        .settingsService = &scope.Resolve<SettingsService>(),
        .hapticService = &scope.Resolve<HapticService>(),
        .localizer = scope.TryResolve<LocalizerService>(),
        .iapService = scope.TryResolve<IapService>(),
        .cloudSaveService = scope.TryResolve<CloudSaveService>(),
    });
}

void SettingsHandler::Register(engine::Registry& registry) {
    registry.AddWindow({.key = SettingsWindow::Key, .build = &SettingsWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = LanguageSelectWindow::Key, .build = &LanguageSelectWindow::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = "SyncConflict", .build = &CloudSyncConflictPopup::BuildInto, .uiRoot = true});
    registry.AddWindow({.key = "SyncResult", .build = &CloudSyncResultPopup::BuildInto, .uiRoot = true});
}

SettingsHandler::SettingsHandler(Services services) : s(services) {}

void SettingsHandler::Initialize() {
    // Without a cloud service there is nothing to listen to. A tap on the sign-in button is still
    // answered, since OnSettingPlatformLoginClicked tests for the service itself.
    if (!s.cloudSaveService) return;
    s.cloudSaveService->LoginCompletedCallback.Add(*this, [this](bool ok) { OnCloudSaveLoginCompleted(ok); });
    s.cloudSaveService->SyncConflictCallback.Add(
        *this, [this](const CloudSaveSnapshot& current, const CloudSaveSnapshot& remote) { OnCloudSaveSyncConflict(current, remote); });
    s.cloudSaveService->SyncCompletedCallback.Add(*this, [this](bool ok, const std::string& message, bool restart) {
        OnCloudSaveSyncCompleted(ok, message, restart);
    });
}

void SettingsHandler::Dispose() {
    // A scene that ends while a cloud step covers it must not leave the next one behind the overlay.
    if (overlayShown_) {
        overlayShown_ = false;
        // Hidden at once and not by animation, since the scene is ending. The idle advertisement
        // is looked up with Find and tested, unlike the Current used while the scene runs.
        if (auto* cover = s.loadingTransition.Get()) cover->ImmediateHide(LoadingType::TransparentLoading);
        if (IdleAdService* idle = IdleAdService::Find()) idle->ResumeNow(kIdleAdSource);
    }
    lifetime_.End();
}

// --- windows and requests ----------------------------------------------------------------------------------

engine::Task<> SettingsHandler::OpenSettings() {
    engine::Ref<SettingsWindow> window = co_await WindowOf(s.uiRoot ? s.uiRoot->Settings() : nullptr, "settings");
    if (!window) co_return;
    // The window is brought up to date while still inactive, so it does not appear with the state
    // of its last showing.
    window->SetUp();
    window->GetSceneObject().SetActive(true);
}

engine::Task<> SettingsHandler::OpenIngameSettings() {
    engine::Ref<IngameSettingsWindow> window =
        co_await WindowOf(s.uiRoot ? s.uiRoot->IngameSettings() : nullptr, "in-level settings");
    if (!window) co_return;
    window->SetUp();
    window->GetSceneObject().SetActive(true);
}

void SettingsHandler::OnSettingSoundToggled() {
    s.settingsService->SetSoundFlag();
    s.hapticService->HapticLight();
}

void SettingsHandler::OnSettingVibrateToggled() {
    s.settingsService->SetVibrateFlag();
    s.hapticService->HapticLight();
}

void SettingsHandler::OnSettingLanguageClicked() {
    OpenLanguageSelectPopup().Forget();
    s.hapticService->HapticLight();
}

engine::Task<> SettingsHandler::OpenLanguageSelectPopup() {
    engine::Ref<LanguageSelectWindow> window = co_await WindowOf(s.uiRoot ? s.uiRoot->LanguageSelect() : nullptr, "language");
    // The list needs the active language to open with, so without a localizer the popup is not
    // shown at all.
    if (!window || !s.localizer) co_return;
    window->AnimateShow(s.localizer->ActiveLanguage());
}

void SettingsHandler::OnLanguagePopupSelectLanguage(Language language) {
    if (!s.localizer) return;
    s.localizer->SetSelectedLanguage(language);
    s.localizer->SetActiveLanguage(language);
}

void SettingsHandler::OnSettingRestorePurchase() {
    if (!s.iapService) {
        // Reports the failure through the same path as a real answer, so the restore button leaves
        // its "Restoring..." state. This happens within the tap itself, before the window's click
        // handler returns.
        HandleIAPRestore(false, "Not initialized yet");
        return;
    }
    s.iapService->RestorePurchase([this](bool isSuccess, const std::string& message) { HandleIAPRestore(isSuccess, message); });
}

void SettingsHandler::HandleIAPRestore(bool isSuccess, const std::string&) {
    auto* handle = s.uiRoot ? s.uiRoot->Settings() : nullptr;
    // Reads the window the handle already holds and does not wait for one to be made: a restore
    // result matters only to a button that exists.
    SettingsWindow* window = handle ? handle->Get() : nullptr;
    if (!window) return;
    if (isSuccess) window->SetRestoreButtonRestoreSuccess();
    else window->SetRestoreButtonRestoreFail();
}

void SettingsHandler::TriggerButtonFeedback() { s.hapticService->HapticLight(); }

void SettingsHandler::Save() { engine::Prefs::Current().Save(); }

// --- the cloud -------------------------------------------------------------------------------------------

void SettingsHandler::ShowOverlay() {
    // The flag is set even when there is no cover to animate, so Dispose still knows that a step
    // was running and resumes the idle advertisement.
    overlayShown_ = true;
    if (auto* cover = s.loadingTransition.Get()) cover->AnimateShow(LoadingType::TransparentLoading).Forget();
}

void SettingsHandler::HideOverlay() {
    overlayShown_ = false;
    if (auto* cover = s.loadingTransition.Get()) cover->AnimateHide(LoadingType::TransparentLoading).Forget();
}

void SettingsHandler::PauseIdleAd() { IdleAdService::Current().SetPause(true, kIdleAdSource).Forget(); }
void SettingsHandler::ResumeIdleAd() { IdleAdService::Current().SetPause(false, kIdleAdSource).Forget(); }

void SettingsHandler::EndCloudStep() {
    HideOverlay();
    ResumeIdleAd();
}

void SettingsHandler::OnSettingPlatformLoginClicked() {
    s.hapticService->HapticLight();
    ShowOverlay();
    PauseIdleAd();
    // The overlay is already up at this point, so this exit has to take it down itself; no service
    // callback will come to do it.
    if (!s.cloudSaveService) {
        engine::Log::Error(kTag, "no cloud save in this run");
        EndCloudStep();
        return;
    }
    if (!s.cloudSaveService->IsLoggedIn()) {
        s.cloudSaveService->Login();
        return;
    }
    s.cloudSaveService->Logout();
    // Login is answered by LoginCompletedCallback, but signing out has no callback here. The step
    // is ended by a timer instead, after 0.5 s of real time.
    SettleLogout().Forget();
}

engine::Task<> SettingsHandler::SettleLogout() {
    co_await engine::Delay(kLogoutSettleSeconds, engine::TimeKind::Unscaled);
    EndCloudStep();
}

void SettingsHandler::OnCloudSaveLoginCompleted(bool isSuccess) {
    if (!isSuccess) {
        EndCloudStep();
        return;
    }
    // A completed login goes on to a sync only while the service does not yet report itself as
    // logged in.
    if (s.cloudSaveService && s.cloudSaveService->IsLoggedIn()) return;  // the silent sign-in at start
    SyncAfterSignIn().Forget();
}

engine::Task<> SettingsHandler::SyncAfterSignIn() {
    // The overlay stays up through this wait of 4 s, because nothing between the login and the
    // sync's answer ends the step. Unscaled time keeps the wait the same when game time is slowed
    // or stopped.
    co_await engine::Delay(kSyncWaitSeconds, engine::TimeKind::Unscaled);
    if (s.cloudSaveService) s.cloudSaveService->Sync();
}

void SettingsHandler::OnCloudSaveSyncConflict(const CloudSaveSnapshot& currentSnapshot, const CloudSaveSnapshot& remoteSnapshot) {
    // The overlay covers the screen, so it has to go before the player can choose in the popup.
    // OnCloudSyncConflictChoose puts it back once a snapshot is picked.
    EndCloudStep();
    ShowSyncConflict(currentSnapshot, remoteSnapshot).Forget();
}

engine::Task<> SettingsHandler::ShowSyncConflict(CloudSaveSnapshot currentSnapshot, CloudSaveSnapshot remoteSnapshot) {
    engine::Ref<CloudSyncConflictPopup> popup = co_await WindowOf(s.uiRoot ? s.uiRoot->SyncConflict() : nullptr, "sync conflict");
    if (!popup) co_return;
    popup->AnimateShow(currentSnapshot, remoteSnapshot);
    // Exactly one chooser per showing, however often the conflict comes.
    chooser_.Disconnect();
    chooser_ = popup->ChooseCallback.Add(*this, [this](const std::optional<CloudSaveSnapshot>& snapshot) {
        OnCloudSyncConflictChoose(snapshot).Forget();
    });
}

engine::Task<> SettingsHandler::OnCloudSyncConflictChoose(std::optional<CloudSaveSnapshot> snapshot) {
    engine::Ref<CloudSyncConflictPopup> popup = co_await WindowOf(s.uiRoot ? s.uiRoot->SyncConflict() : nullptr, "sync conflict");
    // Disconnected before the branches, so that both dismissing the popup and choosing a snapshot
    // leave no chooser connected.
    chooser_.Disconnect();
    if (!snapshot) {
        if (popup) popup->AnimateHide();
        co_return;
    }
    // Covers the screen before the popup starts to hide, which leaves no gap in which the windows
    // below could be tapped.
    ShowOverlay();
    if (popup) popup->AnimateHide();
    co_await SyncSnapshotLater(*snapshot);
}

engine::Task<> SettingsHandler::SyncSnapshotLater(CloudSaveSnapshot snapshot) {
    co_await engine::Delay(kPopupStepSeconds);
    // The answer to this sync arrives in OnCloudSaveSyncCompleted or as another conflict, and
    // either one ends the step. Without a service neither would come, so the other branch ends it
    // here.
    if (s.cloudSaveService) s.cloudSaveService->SyncSnapshot(snapshot);
    else EndCloudStep();
}

void SettingsHandler::OnCloudSaveSyncCompleted(bool isSuccess, const std::string& errorMessage, bool isNeedRestart) {
    EndCloudStep();
    if (!errorMessage.empty()) engine::Log::Error(errorMessage);
    if (isSuccess && s.cloudSaveService) s.cloudSaveService->SetIsCloudSaveLoggedIn(true);
    // Only a success that needs no restart stays silent. A success with a restart shows the popup
    // with true, and a failure shows it with false whatever the restart flag says.
    if (isSuccess && !isNeedRestart) return;
    ShowSyncResult(isSuccess).Forget();
}

engine::Task<> SettingsHandler::ShowSyncResult(bool isSuccess) {
    engine::Ref<CloudSyncResultPopup> popup = co_await WindowOf(s.uiRoot ? s.uiRoot->SyncResult() : nullptr, "sync result");
    if (!popup) co_return;
    popup->AnimateShow(isSuccess);
    // Old connections are dropped before new ones are made. Otherwise a second showing would leave
    // two resync handlers, and one tap would start two logins.
    quitHandler_.Disconnect();
    resyncHandler_.Disconnect();
    quitHandler_ = popup->RestartCallback.Add(*this, [] { engine::Engine::Current().GetApplication().Quit(); });
    resyncHandler_ = popup->ResyncCallback.Add(*this, [this] { OnCloudSyncResultResync().Forget(); });
}

engine::Task<> SettingsHandler::OnCloudSyncResultResync() {
    ShowOverlay();
    engine::Ref<CloudSyncResultPopup> popup = co_await WindowOf(s.uiRoot ? s.uiRoot->SyncResult() : nullptr, "sync result");
    if (!popup) {
        EndCloudStep();
        co_return;
    }
    popup->AnimateHide();
    quitHandler_.Disconnect();
    resyncHandler_.Disconnect();
    co_await engine::Delay(kPopupStepSeconds);
    // A resync starts over from the login, so it passes through OnCloudSaveLoginCompleted again
    // and does not call Sync directly.
    if (s.cloudSaveService) s.cloudSaveService->Login();
    else EndCloudStep();
}

}  // namespace kinloom
