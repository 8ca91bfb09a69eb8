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

}  // namespace kinloom
