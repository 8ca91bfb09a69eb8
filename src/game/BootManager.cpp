/*
 * Drives the boot as one coroutine: Start hooks the splash event and launches StartFlow, which
 * runs RunFlow and turns its exceptions into the error state. RunFlow polls for each stage under a
 * time bound, and what it learns is kept in members that the accessors expose. The game manager is
 * fetched again after waits, because it may be gone by then. The scene loads with activation held
 * back until the closing animation in ContinueToNextScene completes.
 */
#include "game/BootManager.h"

#include <exception>

#include "app/FullLoadingView.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/ui/AnimEventReceiver.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "game/progress/ProgressLevelData.h"
#include "liveops/LiveOpsService.h"
#include "liveops/LiveOpsSystem.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kTag = "Boot";
constexpr const char* kMainMenuScene = "MainMenuScene";

// A bounded wait that ran out: the boot goes on without it.
void LogSilent(const char* what) { engine::Log::Warning(kTag, std::string(what) + " did not answer in time; the boot goes on without it"); }
}  // namespace

void BootManager::Start() {
    // Hooked before the flow starts, so that an event raised early is not missed. Without a
    // receiver nothing here sets the flag, and the flow waits out the full 3 seconds.
    if (auto* receiver = _splashAnimReceiver.Get())
        receiver->EventCallback.Add(*this, [this](const std::string& name) { OnSplashAnimEvent(name); });
    StartFlow().Forget();
}

// The name is not looked at: whichever event comes first ends the splash wait.
void BootManager::OnSplashAnimEvent(const std::string&) { _isAnimDone = true; }

// Polled by the flow, so the service is looked up until it is found and then kept. The profile
// counts as loaded only when its smart objects are ready too.
bool BootManager::IsProfileLoaded() {
    if (!_liveOpsService) {
        _liveOpsService = LiveOpsSystem::FindIfInitialized<LiveOpsService>();
        if (!_liveOpsService) return false;
    }
    return _liveOpsService->IsProfileReady() && _liveOpsService->IsSmartObjectsReady;
}

engine::Task<> BootManager::StartFlow() {
    // An exception ends the flow in the error state, never on a frozen splash.
    std::string failure;
    try {
        co_await RunFlow();
    } catch (const engine::OperationCanceled&) {
        // Cancellation is passed on, so a stopped flow does not show an error.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) ShowErrorState("The start failed: " + failure);
}

engine::Task<> BootManager::RunFlow() {
    bool done = co_await engine::WaitUntil([this] { return _isAnimDone; }, kWaitBound);
    if (!done) LogSilent("The splash");

    if (_backgroundImage) {
        // The lambdas hold their own reference and test it on each call, since the image may go
        // away during the fade.
        engine::Ref<engine::ui::Image> image = _backgroundImage;
        tw::To<engine::Color>(
            *this, [image] { return image ? image->GetColor() : engine::Color{0, 0, 0, 1}; },
            [image](engine::Color c) {
                if (image) image->SetColor(c);
            },
            engine::Color{0, 0, 0, 1}, 0.5f)
            .SetEase(tw::Ease::Linear);
    }
    // The fade itself is not awaited; this delay equals its 0.5 seconds and runs even without a
    // background image.
    co_await engine::Delay(0.5);

    if (!GameManager::Instance()) {
        ShowErrorState("The game could not be made");
        co_return;
    }
    co_await engine::NextFrameEnd();
    co_await engine::NextFrameEnd();
    // The root is read anew after every wait (it is kept across scenes, but nothing here outlives it).
    if (GameManager* gm = GameManager::Current()) {
        gm->Initialize();
        gm->ShowLoading();
    } else {
        co_return;
    }

    done = co_await engine::WaitUntil([] { return SdksAndLocalizerReady(); }, kWaitBound);
    if (!done) LogSilent("The advertisement, publisher or localiser start");

    // Each wait has its own bound, so silent SDKs followed by a silent profile cost up to 3 + 3 =
    // 6 seconds.
    done = co_await engine::WaitUntil([this] { return IsProfileLoaded() && LiveOpsApplied(); }, kWaitBound);
    if (!done) LogSilent("The live-ops profile and configuration");

    co_await engine::NextFrameEnd();
    _firstSceneName = co_await ChooseFirstScene();
    GameManager* gm = GameManager::Current();
    if (!gm) co_return;
    // Checked before the load, so an unknown scene name gets its own message and no wait.
    if (!GetEngine().GetRegistry().FindScene(_firstSceneName)) {
        ShowErrorState("The scene " + _firstSceneName + " is not there");
        co_return;
    }
    _sceneOp = GetEngine().GetScenes().LoadSceneAsync(_firstSceneName, engine::LoadSceneMode::Single, false);

    // Counted before the load is awaited, so a boot whose scene then fails to load still counts.
    gm->CountBoot();

    // A failed load ends this wait early instead of using up the bound. Failure is tested again
    // below, because the wait reports success for it too.
    done = co_await engine::WaitUntil([this] { return _sceneOp.Failed() || _sceneOp.Progress() >= kActivationProgress; }, kWaitBound);
    if (!done || _sceneOp.Failed()) {
        ShowErrorState("The scene " + _firstSceneName + " could not be loaded");
        co_return;
    }
    ContinueToNextScene();
}

// A missing manager or localiser reads as not ready yet, so the poll simply goes on.
bool BootManager::SdksAndLocalizerReady() {
    GameManager* gm = GameManager::Current();
    auto* localizer = gm ? gm->Localizer() : nullptr;
    return gm && gm->Is3rdPatyInitialized() && localizer && localizer->IsInitialized();
}

bool BootManager::LiveOpsApplied() {
    GameManager* gm = GameManager::Current();
    return gm && gm->LiveOpsInitialized();
}

ProgressLevelData* BootManager::LevelOneEntry() {
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    return progress ? progress->GetProgressLevelData(1) : nullptr;
}

engine::Task<std::string> BootManager::ChooseFirstScene() {
    GameManager* gm = GameManager::Current();
    GameProgressManager* progress = gm ? gm->ProgressManager() : nullptr;
    // Only a player on level 1 whose level entry exists can skip the menu.
    if (!progress || progress->LevelNumber() != 1 || !LevelOneEntry()) co_return kMainMenuScene;
    // Reading the asset starts its load.
    bool loaded = co_await engine::WaitUntil(
        [] {
            ProgressLevelData* e = LevelOneEntry();
            return !e || e->LoadFailed() || e->LevelAsset() != nullptr;
        },
        kWaitBound);
    // The wait also succeeds for a failed load or a vanished entry, so the asset itself is tested
    // as well.
    ProgressLevelData* e = LevelOneEntry();
    std::shared_ptr<LevelAsset> asset = e ? e->LevelAsset() : nullptr;
    if (!loaded || !asset) {
        engine::Log::Error(kTag, "Level 1 could not be loaded; the main menu opens instead");
        if (e) e->ReleaseFailedLoad();
        co_return kMainMenuScene;
    }
    co_return asset->sceneName;
}

void BootManager::ContinueToNextScene() {
    GameManager* gm = GameManager::Current();
    tw::Sequence s = tw::MakeSequence(*this);
    if (gm && gm->LoadingView()) s.Append(gm->LoadingView()->AnimateHide());
    if (gm) s.Join(gm->AnimateShowScreenTransition());
    // Nothing else here allows activation, so the loaded scene stays held until both animations
    // have ended.
    s.OnComplete(*this, [op = _sceneOp]() mutable { op.SetAllowActivation(true); });
}

void BootManager::ShowErrorState(const std::string& reason) {
    // Recorded first, so the state can be read even when there is nothing to display it on. The
    // loading view comes before the error text, and both show a fixed message; the reason goes to
    // the log and ErrorReason.
    _isInErrorState = true;
    _errorReason = reason;
    engine::Log::Error(kTag, reason);
    if (GameManager* gm = GameManager::Current(); gm && gm->LoadingView()) {
        gm->LoadingView()->AnimateShow("Something went wrong. Please restart the game.");
        return;
    }
    if (auto* text = _errorText.Get()) {
        text->SetText("Something went wrong. Please restart the game.");
        text->GetSceneObject().SetActive(true);
    }
}

}  // namespace kinloom
