#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Callback.h"

namespace engine {

class Engine;

// The frame loop and the application's state: target frame rate, focus and pause, quitting.
class Application {
public:
    static constexpr int kDefaultTargetFps = 60;

    explicit Application(Engine& engine);
    static Application& Current();

    // One frame: every phase in order. Headless engines advance by the fixed step, others by real time.
    void Step();
    void Step(int frames) { for (int i = 0; i < frames; ++i) Step(); }
    // Frames until Quit() or until maxFrames frames ran (-1: no limit). Real-time engines pace to the
    // target frame rate. While it runs, SIGTERM and SIGINT quit after the frame (a second one during the
    // quit ends the process at once). Quit listeners run at the end. Returns the exit code (0).
    int Run(int64_t maxFrames = -1);

    // Ends the loop before the next frame.
    void Quit();
    bool IsQuitRequested() const { return quitRequested_; }

    int GetTargetFrameRate() const { return targetFps_; }
    void SetTargetFrameRate(int fps);

    bool IsFocused() const { return focused_; }
    bool IsPaused() const { return paused_; }
    // Called by the platform layer (SDL window events) or tests; listeners hear only changes.
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    template <OwnerLike O>
    Callback<bool>::Connection AddFocusListener(O&& owner, std::function<void(bool focused)> listener) {
        return focus_.Add(owner, std::move(listener));
    }
    template <OwnerLike O>
    Callback<bool>::Connection AddPauseListener(O&& owner, std::function<void(bool paused)> listener) {
        return pause_.Add(owner, std::move(listener));
    }
    // Runs once when the loop ends by Quit() or by the frame limit (prefs are written there).
    template <OwnerLike O>
    Callback<>::Connection AddQuitListener(O&& owner, std::function<void()> listener) {
        return quit_.Add(owner, std::move(listener));
    }

    // Switches that matter on a phone; kept as state on the desktop.
    bool GetKeepAwake() const { return keepAwake_; }
    void SetKeepAwake(bool keepAwake) { keepAwake_ = keepAwake; }
    bool IsMultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    std::string GetVersion() const;

private:
    void RunQuitListeners();

    Engine& engine_;
    int targetFps_ = kDefaultTargetFps;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    bool focused_ = true;
    bool paused_ = false;
    bool keepAwake_ = false;
    bool multiTouch_ = true;
    bool haveLastFrame_ = false;
    std::chrono::steady_clock::time_point lastFrame_;
    Callback<bool> focus_;
    Callback<bool> pause_;
    Callback<> quit_;
};

}  // namespace engine
