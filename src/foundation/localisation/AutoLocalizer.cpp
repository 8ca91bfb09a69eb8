/*
 * Binds a label to one of two localisers when it wakes, RuntimeData::Redesign() choosing which,
 * and writes its text at once and again after each language change. Both callbacks ignore the
 * language passed to them, because the text is looked up afresh through the stored localiser.
 */
#include "foundation/localisation/AutoLocalizer.h"

#include "app/RuntimeData.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/L10NData.h"
#include "foundation/util/ComponentExtensions.h"

namespace kinloom {

void AutoLocalizer::Awake() {
    // The subscription ends with this component (its owner), so nothing is left to remove at its end.
    if (RuntimeData::Redesign()) {
        if (LocalizerService* service = Localizable::GetLocalizerService()) {
            localizer_ = service;
            service->OnLanguageChanged.Add(*this, [this](Language) { SetLocalization(); });
        }
    } else if (Localizer* old = Localizable::GetLocalizer()) {
        localizer_ = old;
        old->ActiveLanguageChangedCallback.Add(*this, [this](Language) { SetLocalization(); });
    }
    SetLocalization();
}

std::string AutoLocalizer::CurrentTranslation() const {
    LocalizerBase* localizer = localizer_.Get();
    // The handle is weak: once the localiser is gone this reads null and the label turns empty.
    if (!localizer) return {};
    return L10NData(_id, _defValue, _remoteGroup).GetTranslateValue(*localizer);
}

void AutoLocalizer::SetLocalization() { ComponentExtensions::TrySetText(_uiText, CurrentTranslation()); }

}  // namespace kinloom
