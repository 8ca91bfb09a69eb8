#pragma once
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "foundation/ui/MenuPopup.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/WindowSession.h"
#include "support/WindowTest.h"

namespace testsupport {

// The offer popup on screen with its appear zoom settled, so a tap lands where its close button rests; null
// when none shows.
inline kinloom::BaseOfferPopup* SettledOfferPopup() {
    auto* popups = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
    if (!popups || !popups->IsPopupVisible()) return nullptr;
    kinloom::BaseOfferPopup* popup = popups->CurrentPopup();
    auto* close = popup->_closeButton.Get();
    if (!close || !close->IsActiveAndEnabled() || !close->IsInteractable()) return nullptr;
    return std::abs(popup->GetSceneObject().GetTransform().GetLocalScale().x - 1) < 1e-3f ? popup : nullptr;
}

// Steps until `done`, closing every offer popup that shows on the way with its close button, as a player closes
// the offers that come between them and what they came for; `tap` presses the button as the road does.
inline bool StepUntilPastOffers(const std::function<void()>& step, const std::function<void(engine::Ref<engine::ui::Button>)>& tap,
                                const std::function<bool()>& done, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) return true;
        if (kinloom::BaseOfferPopup* popup = SettledOfferPopup()) tap(popup->_closeButton);
        step();
    }
    return done();
}

// An offer popup a headless twin closed on its way: its name and where the window run clicks it shut.
struct ClosedOffer {
    std::string name;
    WindowPoint close;
};

// A headless road taps the screen where the button is, noting each popup it closes in `closed` when given, as a
// point of a window `height` pixels high.
inline std::function<void(engine::Ref<engine::ui::Button>)> TapOfferClose(menutest::OldRoadRun& run, std::vector<ClosedOffer>* closed,
                                                                         int height = kWindowHeight) {
    return [&run, closed, height](engine::Ref<engine::ui::Button> close) {
        if (closed) {
            auto* popups = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
            closed->push_back({popups->CurrentPopup()->GetSceneObject().GetName(), InWindow(run.ScreenOf(close), height)});
        }
        run.TapWhenShown(close, 60);
    };
}

inline bool StepUntilPastOffers(menutest::OldRoadRun& run, const std::function<bool()>& done, int maxFrames,
                                std::vector<ClosedOffer>* closed = nullptr) {
    return StepUntilPastOffers([&run] { run.Step(); }, TapOfferClose(run, closed), done, maxFrames);
}

// A fixture that only steps frames: the close button is pressed as a click.
inline bool StepUntilPastOffers(const std::function<void()>& step, const std::function<bool()>& done, int maxFrames) {
    return StepUntilPastOffers(step, [](engine::Ref<engine::ui::Button> close) { close->Press(); }, done, maxFrames);
}

// Steps `frames` frames closing the offer popups that show meanwhile (a lobby's or menu's arrival offers),
// then on until their request has ended; false when one stays.
inline bool CloseArrivalOffers(const std::function<void()>& step, const std::function<void(engine::Ref<engine::ui::Button>)>& tap,
                               int frames = 120) {
    StepUntilPastOffers(step, tap, [] { return false; }, frames);
    return StepUntilPastOffers(step, tap, [] {
        auto* popups = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
        return !popups || !popups->IsRequestRunning();
    }, 60 * 10);
}

inline bool CloseArrivalOffers(menutest::OldRoadRun& run, int frames = 120, std::vector<ClosedOffer>* closed = nullptr,
                               int height = kWindowHeight) {
    return CloseArrivalOffers([&run] { run.Step(); }, TapOfferClose(run, closed, height), frames);
}

// A fixture that only steps frames: the close buttons are pressed as clicks.
inline bool CloseArrivalOffers(const std::function<void()>& step, int frames = 120) {
    return CloseArrivalOffers(step, [](engine::Ref<engine::ui::Button> close) { close->Press(); }, frames);
}

// Closes the popups the old menu's home queue shows on arrival, its offers' among them (one still loading or
// zooming in is waited for), keeping in `closes` where each close button was for the window run's clicks.
inline void CloseHomeQueue(menutest::OldRoadRun& twin, std::vector<WindowPoint>& closes, int most = 8, int height = kWindowHeight) {
    twin.Step(120);
    for (int i = 0; i < most; ++i) {
        twin.StepUntil([] {
            auto* offers = kinloom::LiveOpsSystem::FindIfInitialized<kinloom::OfferPopupService>();
            return !offers || !offers->IsRequestRunning() || SettledOfferPopup();
        }, 120);
        engine::Ref<engine::ui::Button> close;
        if (kinloom::BaseOfferPopup* offer = SettledOfferPopup()) close = offer->_closeButton;
        for (auto* popup : twin.GetEngine().GetWorld().FindObjectsOfType<kinloom::MenuPopup>(true))
            if (!close && popup->IsShow() && popup->_closeButton) close = popup->_closeButton;
        if (!close) break;
        closes.push_back(InWindow(twin.ScreenOf(close), height));
        twin.Tap(twin.ScreenOf(close));
        twin.Step(90);
    }
}

// The window run's side of the offers its twin closed, in the twin's order: each popup's show line is waited
// for, its appear zoom (and a loading curtain still lifting) let pass, its close button clicked, again while its
// close line does not come. A popup shown again later in the run is told apart by the closes already logged.
// False, with the offer, when one never came or stayed open.
inline bool CloseOffersInWindow(WindowSession& session, const std::filesystem::path& log, const std::vector<ClosedOffer>& offers,
                                std::string* missing = nullptr, std::chrono::milliseconds bound = std::chrono::seconds(30)) {
    for (const ClosedOffer& offer : offers) {
        const int times = CountInFile(log, "Closes " + offer.name + "\n") + 1;
        bool closed = false;
        if (WaitForLine(log, "Shows " + offer.name + "\n", bound, times))
            for (int click = 0; click < 4 && !closed; ++click) {
                std::this_thread::sleep_for(std::chrono::seconds(2));
                closed = session.Click(offer.close.x, offer.close.y) && WaitForLine(log, "Closes " + offer.name + "\n", std::chrono::seconds(5), times);
            }
        if (!closed) {
            if (missing) *missing = offer.name;
            return false;
        }
    }
    return true;
}

// The offers a start of the game on `data` as it stands meets in the old menu, closed by a headless run of a
// copy of it in `copy` (the window's folder stays untouched), for a window run's start its twin never made.
inline std::vector<ClosedOffer> ArrivalOffersOfAStart(const std::filesystem::path& data, const std::filesystem::path& copy,
                                                      const std::filesystem::path& config, const std::string& size, uint64_t seed,
                                                      const engine::Clock* clock = nullptr) {
    std::filesystem::remove_all(copy);
    std::filesystem::copy(data, copy, std::filesystem::copy_options::recursive);
    std::vector<ClosedOffer> offers;
    menutest::OldRoadRun run(copy, config, size, seed, clock);
    if (run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) CloseArrivalOffers(run, 240, &offers);
    run.Quit();
    return offers;
}

}  // namespace testsupport
