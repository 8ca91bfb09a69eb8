#pragma once
#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "features/race/RaceOfferWindow.h"

namespace testsupport {

// A returning player past the race's unlock level lands in the lobby with the race offer in front of Play; the
// offer's close button, or null when no offer shows.
inline engine::Ref<engine::ui::Button> ShownRaceOfferClose(engine::World& world) {
    auto* offer = world.FindFirstObjectOfType<kinloom::RaceOfferWindow>();
    return offer && offer->IsShow() ? offer->closeButton : engine::Ref<engine::ui::Button>();
}

}  // namespace testsupport
