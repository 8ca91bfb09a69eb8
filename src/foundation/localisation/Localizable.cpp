/*
 * Picks between the two localisers by RuntimeData::Redesign and connects redraw functions to the
 * language callback of the one picked.
 */
#include "foundation/localisation/Localizable.h"

#include "app/RuntimeData.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"

namespace kinloom {

Localizer* Localizable::GetLocalizer() { return Localizer::GameCore(); }

LocalizerService* Localizable::GetLocalizerService() { return LocalizerService::Instance(); }

LocalizerBase* Localizable::GetRunningLocalizer() {
    if (RuntimeData::Redesign()) return GetLocalizerService();
    return GetLocalizer();
}

engine::Callback<Language>::Connection Localizable::FollowLanguage(engine::Component& owner, std::function<void()> redraw) {
    auto call = [redraw = std::move(redraw)](Language) { redraw(); };
    // The choice is made once, at this call; a connection does not move to the other localiser if
    // Redesign changes later.
    if (RuntimeData::Redesign()) {
        if (LocalizerService* service = GetLocalizerService()) return service->OnLanguageChanged.Add(owner, std::move(call));
    } else if (Localizer* localizer = GetLocalizer()) {
        return localizer->ActiveLanguageChangedCallback.Add(owner, std::move(call));
    }
    // Without a localiser the caller gets an empty connection, and redraw is never called.
    return {};
}

}  // namespace kinloom
