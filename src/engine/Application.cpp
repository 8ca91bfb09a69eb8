#include "engine/Application.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

namespace {
// A real-time frame never advances more than this, so a stall (a debugger, a slow load) is not a jump.
constexpr int64_t kMaxRealFrameNs = 250'000'000;

// The signal that asked the running loop to end (0: none). A handler may touch nothing else; it may run on any
// thread, so a lock-free atomic rather than a plain flag.
std::atomic<int> signalled = 0;
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int sig) {
    // A second signal while the quit step runs ends at once, as a user pressing Ctrl-C twice expects.
    if (signalled.exchange(sig) != 0) ::_exit(128 + sig);
}

// SIGTERM and SIGINT end the loop as closing the window does, for as long as the loop runs.
class QuitSignals {
public:
    QuitSignals() {
        signalled = 0;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        // A save the signal lands in goes on rather than failing with EINTR.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~QuitSignals() {
        for (int i = 0; i < 2; ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
        signalled = 0;
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    static int Received() { return signalled; }

private:
    static constexpr int kSignals[2] = {SIGTERM, SIGINT};
    struct sigaction previous_[2] {};
};

}  // namespace

Application::Application(Engine& engine) : engine_(engine) {}

Application& Application::Current() { return Engine::Current().GetApplication(); }

void Application::Step() {
    Time& time = engine_.GetTime();
    int64_t delta;
    if (engine_.GetOptions().fixedStep) {
        delta = Time::HeadlessStepNs(time.FrameCount() + 1);
    } else {
        auto now = std::chrono::steady_clock::now();
        delta = haveLastFrame_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastFrame_).count()
                               : Time::kNsPerSecond / std::max(targetFps_, 1);
        delta = std::clamp<int64_t>(delta, 0, kMaxRealFrameNs);
        lastFrame_ = now;
        haveLastFrame_ = true;
    }
    time.Advance(delta);
    engine_.SetInFrame(true);
    for (int p = 0; p < kFramePhaseCount; ++p) engine_.RunPhase(static_cast<FramePhase>(p));
    engine_.SetInFrame(false);
}

int Application::Run(int64_t maxFrames) {
    quitRequested_ = false;
    QuitSignals signals;
    int64_t frames = 0;
    auto frameStart = std::chrono::steady_clock::now();
    while (!quitRequested_ && (maxFrames < 0 || frames < maxFrames)) {
        Step();
        ++frames;
        if (int sig = QuitSignals::Received(); sig != 0 && !quitRequested_) {
            Log::Info("App", std::string("quitting on ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
            Quit();
        }
        if (!engine_.GetOptions().fixedStep) {
            auto budget = std::chrono::nanoseconds(Time::kNsPerSecond / std::max(targetFps_, 1));
            auto next = frameStart + budget;
            auto now = std::chrono::steady_clock::now();
            if (next > now) std::this_thread::sleep_until(next);
            frameStart = std::max(next, now);
        }
    }
    RunQuitListeners();
    return 0;
}

void Application::Quit() { quitRequested_ = true; }

void Application::SetTargetFrameRate(int fps) {
    if (fps <= 0) {
        Log::Warning("App", "target frame rate " + std::to_string(fps) + " refused");
        return;
    }
    targetFps_ = fps;
}

void Application::NotifyFocus(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    focus_.InvokeLogged("focus listener", focused);
}

void Application::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    pause_.InvokeLogged("pause listener", paused);
}

void Application::RunQuitListeners() {
    if (quitNotified_) return;
    quitNotified_ = true;
    quit_.InvokeLogged("quit listener");
}

std::string Application::GetVersion() const {
#ifdef KINLOOM_VERSION
    return KINLOOM_VERSION;
#else
    return "0";
#endif
}

}  // namespace engine
