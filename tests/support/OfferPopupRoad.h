#pragma once
#include <cmath>
#include <functional>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/OfferPopupService.h"
#include "support/OldRoad.h"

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

// A headless road taps the screen where the button is.
inline bool StepUntilPastOffers(menutest::OldRoadRun& run, const std::function<bool()>& done, int maxFrames) {
    return StepUntilPastOffers([&run] { run.Step(); }, [&run](engine::Ref<engine::ui::Button> close) { run.TapWhenShown(close, 60); },
                               done, maxFrames);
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

inline bool CloseArrivalOffers(menutest::OldRoadRun& run, int frames = 120) {
    return CloseArrivalOffers([&run] { run.Step(); }, [&run](engine::Ref<engine::ui::Button> close) { run.TapWhenShown(close, 60); }, frames);
}

// A fixture that only steps frames: the close buttons are pressed as clicks.
inline bool CloseArrivalOffers(const std::function<void()>& step, int frames = 120) {
    return CloseArrivalOffers(step, [](engine::Ref<engine::ui::Button> close) { close->Press(); }, frames);
}

}  // namespace testsupport
