/*
 * Starts the game from its boot scene and turns what happens into a journal of text lines that
 * tests can wait on and compare. Boot registers a small lobby and level scene, subscribes to the
 * signals and only then loads the boot scene. Each small scene holds a probe that lets some frames
 * pass and then reports ready, by signals or through the game state. Everything is written through
 * Note, which first pulls in newer log lines through Sync, so the journal keeps the true order.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/AppRegistration.h"
#include "app/GameDataHolder.h"
#include "app/GameService.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingStateService.h"
#include "app/LoadingTransition.h"
#include "app/ProgressService.h"
#include "app/SceneLoader.h"
#include "app/signals/GameLoadedSignal.h"
#include "app/signals/HeaderSetSignal.h"
#include "app/signals/LoadingSceneSignal.h"
#include "app/signals/SceneChangedSignal.h"
#include "app/signals/SectionSetSignal.h"
#include "app/signals/TownInitializedSignal.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/MessageBus.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "foundation/assets/FillObject.h"
#include "foundation/ui/transitions/GameLoadingTransition.h"
#include "game/manager/RootFixture.h"
#include "platform/IdleAdService.h"

namespace boottest {

// What a test scene does once it is there: report ready after some frames, and note when it goes.
class SceneProbe : public engine::Component {
public:
    std::function<void(const std::string&)> note;
    std::string name;
    // Updates to let pass first: with 5, the report comes in the sixth Update, and with 0 in the
    // first.
    int framesToReady = 0;
    std::function<void()> ready;

protected:
    void Update() override {
        // While `ready` is empty the counter is not touched, so the countdown starts only once
        // there is something to report.
        if (!ready || framesToReady-- > 0) return;
        // Taken out and cleared before the call, so it runs once, and a new `ready` set by the
        // report itself is not wiped afterwards.
        auto report = std::move(ready);
        ready = nullptr;
        report();
    }
    // Runs when the scene's objects go, which is how an unload gets into the journal.
    void OnDestroy() override {
        if (note) note("unload " + name);
    }
};

// The real boot scene with small lobby and gameplay scenes under the names its scene loader opens: the lobby
// reports its town, section and header, the level moves its LevelState on, each after `readyFrames`. A
// journal records the moves: loads and unloads, the loader's log lines, the transitions and the signals.
class BootTest : public RootTest {
protected:
    using LoadingType = kinloom::LoadingType;
    using SceneType = kinloom::SceneLoader::SceneType;

    BootTest() { engine::Log::SetConsoleEnabled(false); }
    // The console switch is global, so it has to be turned back on for the tests that follow.
    ~BootTest() override { engine::Log::SetConsoleEnabled(true); }

    // The lambdas run at each load of a scene, not here. Every load gets a new probe with the
    // frame count set at that time.
    void RegisterScenes() {
        auto& registry = GetEngine().GetRegistry();
        registry.AddScene(kinloom::SceneLoader::kLobbyScene, [this](engine::Scene&) {
            Note("load Lobby");
            auto& probe = Probe("Lobby", lobbyReadyFrames);
            probe.ready = [this] {
                // Noted before publishing, so the line stands ahead of anything the signals set
                // off.
                Note("lobby ready");
                auto& bus = engine::MessageBus::Current();
                bus.Publish(kinloom::TownInitializedSignal{});
                bus.Publish(kinloom::SectionSetSignal(kinloom::SectionWindow::SectionType::Play));
                bus.Publish(kinloom::HeaderSetSignal{});
            };
        });
        registry.AddScene(kinloom::SceneLoader::kGameScene, [this](engine::Scene&) {
            Note("load Game");
            auto& probe = Probe("Game", levelReadyFrames);
            probe.ready = [this] {
                // Without a game state there is nothing to move on, and the journal gets no "level
                // set up" line.
                if (!Holder().State) return;
                Note("level set up");
                Holder().State->LevelState = kinloom::GameplayState::Initialized;
            };
        });
    }

    // Loads the boot scene; its start-up runs from there.
    void Boot() {
        // Scenes and subscriptions must be in place before the load at the end, or the first moves
        // would be missed.
        RegisterScenes();
        subscriptions.push_back(engine::MessageBus::Current().Subscribe<kinloom::LoadingSceneSignal>(
            [this](const kinloom::LoadingSceneSignal& s) {
                // Other kinds of loading leave no line in the journal.
                if (s.Type == LoadingType::GameTransition) Note(s.Loading ? "show" : "hide");
            }));
        subscriptions.push_back(engine::MessageBus::Current().Subscribe<kinloom::SceneChangedSignal>(
            [this](const kinloom::SceneChangedSignal& s) {
                Note(s.Scene == SceneType::Lobby ? "Lobby shown" : "Game shown");
                // Read while the signal is handled, because the transition may be over by the time
                // a test looks.
                coveredWhenShown = Loading().AnyActive();
            }));
        subscriptions.push_back(engine::MessageBus::Current().Subscribe<kinloom::GameLoadedSignal>(
            [this](const kinloom::GameLoadedSignal&) { Note("game loaded"); }));
        // A failed load ends Boot but not the test that called it.
        ASSERT_TRUE(GetEngine().GetScenes().LoadScene(kinloom::app::kBootScene));
    }

    // Steps until the journal's last line is `line`.
    bool StepUntilJournal(const std::string& line, int maxFrames = 900) {
        // Compares only the last line, once per check. A line that is followed by another before
        // the next check is not seen, so wait for the last one of a burst.
        auto done = [&] {
            Sync();
            return !journal.empty() && journal.back() == line;
        };
        return StepUntil(done, maxFrames);
    }
    // A line in the journal, after the loader's log lines written before it.
    void Note(const std::string& line) {
        Sync();
        journal.push_back(line);
    }

    // Needs a living global scope; this and the accessors built on it must not be used before one
    // exists.
    kinloom::GlobalLifetimeScope& Scope() { return *kinloom::GlobalLifetimeScope::Current(); }
    kinloom::SceneLoader& Loader() { return Scope().Resolve<kinloom::SceneLoader>(); }
    kinloom::LoadingTransition& Loading() { return Scope().Resolve<kinloom::LoadingTransition>(); }
    kinloom::GameDataHolder& Holder() { return Scope().Resolve<kinloom::GameDataHolder>(); }
    kinloom::GameService& Games() { return Scope().Resolve<kinloom::GameService>(); }
    kinloom::ProgressService& Progress() { return Scope().Resolve<kinloom::ProgressService>(); }
    // Returns -1 when the transition or its bar is not there, which keeps that apart from an empty
    // bar at 0.
    float Bar() {
        auto* game = Loading().gameLoadingTransition.Get();
        auto* fill = game ? game->fillObject.Get() : nullptr;
        return fill ? fill->FillAmount() : -1;
    }
    // False also when the transition or the notice does not exist, so it does not prove that the
    // notice is there and hidden.
    bool NoInternetShown() {
        auto* game = Loading().gameLoadingTransition.Get();
        auto* notice = game ? game->noInternet.Get() : nullptr;
        return notice && notice->IsActiveSelf();
    }

    std::vector<std::string> journal;
    // Holds the value of the latest scene change only.
    bool coveredWhenShown = false;
    int lobbyReadyFrames = 5;
    int levelReadyFrames = 5;

private:
    // The callback refers to this fixture and is used again on destruction, so the probe has to go
    // before the fixture does.
    SceneProbe& Probe(const std::string& name, int frames) {
        auto& probe = engine::SceneObject::Create(name + "Probe").AddComponent<SceneProbe>();
        probe.note = [this](const std::string& line) { Note(line); };
        probe.name = name;
        probe.framesToReady = frames;
        return probe;
    }
protected:
    // Moves the loader's log lines written since the last call into the journal.
    void Sync() {
        // `logged` is the index of the first unread entry. With 10 read and 12 present, entries 10
        // and 11 are looked at; those that do not match are skipped for good.
        for (; logged < capture.Entries().size(); ++logged) {
            const std::string& text = capture.Entries()[logged].text;
            if (text.find("loading Lobby") != std::string::npos || text.find("loading Level") != std::string::npos)
                journal.push_back(text);
        }
    }

    // Must not be cleared during a test: `logged` would then point past the end and new lines
    // would be missed.
    engine::LogCapture capture;

private:
    size_t logged = 0;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace boottest
