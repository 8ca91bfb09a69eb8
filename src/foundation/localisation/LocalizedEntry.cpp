/*
 * Binds a label to a localiser once, shows its translation, and repeats that on every language
 * change through a weakly held service.
 */
#include "foundation/localisation/LocalizedEntry.h"

#include "engine/ui/Text.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/util/ComponentExtensions.h"

namespace kinloom {

void LocalizedEntry::Initialize(LocalizerService& localizerService) {
    if (init) return;
    service = &localizerService;
    // Must be set before the next call, since SetLocalization returns early while init is false
    // and the first text would never appear.
    init = true;
    SetLocalization();
    // Owned by this component: destroying it unsubscribes.
    localizerService.OnLanguageChanged.Add(*this, [this](Language) { SetLocalization(); });
}

void LocalizedEntry::SetLocalization() {
    LocalizerService* localizer = init ? service.Get() : nullptr;
    if (!localizer) return;
    ComponentExtensions::TrySetText(_uiText, L10NData(_id, _defValue, _remoteGroup).GetTranslateValue(*localizer));
}

}  // namespace kinloom
