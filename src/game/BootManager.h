#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace kinloom {

class AnimEventReceiver;
class GameManager;
class LiveOpsService;
class ProgressLevelData;

// The old boot scene's controller: waits for the splash, fades the background to black, creates and starts
// the game manager, waits for the SDKs, the localiser and the live-ops profile and configuration, picks the
// first scene (level 1's scene for a new player, else the main menu), loads it held back, counts the boot,
// starts notifications from their boot on, and lets the scene in behind the curtain once loading reached
// 0.899. Every wait ends after kWaitBound seconds: a silent SDK is logged and the boot goes on; a failure the
// boot cannot go on from shows an error state instead of a frozen splash.
class BootManager : public engine::Component {
public:
    static constexpr double kWaitBound = 3.0;
    static constexpr float kActivationProgress = 0.899f;

    engine::Ref<AnimEventReceiver> _splashAnimReceiver;
    engine::Ref<engine::ui::Image> _backgroundImage;
    // Shown with the reason when the boot cannot go on.
    engine::Ref<engine::ui::Text> _errorText;

    void OnSplashAnimEvent(const std::string& eventName);
    bool IsAnimDone() const { return _isAnimDone; }
    bool IsProfileLoaded();
    engine::Task<> StartFlow();
    void ContinueToNextScene();

    // What the flow chose, and whether it ended in its error state.
    const std::string& FirstSceneName() const { return _firstSceneName; }
    const engine::SceneOperation& SceneOperation() const { return _sceneOp; }
    bool IsInErrorState() const { return _isInErrorState; }
    const std::string& ErrorReason() const { return _errorReason; }

protected:
    void Start() override;

private:
    engine::Task<> RunFlow();
    engine::Task<std::string> ChooseFirstScene();
    static bool SdksAndLocalizerReady();
    static bool LiveOpsApplied();
    static ProgressLevelData* LevelOneEntry();
    void ShowErrorState(const std::string& reason);

    bool _isAnimDone = false;
    engine::SceneOperation _sceneOp;
    LiveOpsService* _liveOpsService = nullptr;
    std::string _firstSceneName;
    bool _isInErrorState = false;
    std::string _errorReason;
};

}  // namespace kinloom
