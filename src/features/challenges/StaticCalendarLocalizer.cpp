/*
 * Puts the name of the month whose pass is being bought into a list of labels, at each enable and
 * again when the language changes.
 */
#include "features/challenges/StaticCalendarLocalizer.h"

#include "app/RuntimeData.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/localisation/TextLocalizable.h"

namespace kinloom {

void StaticCalendarLocalizer::OnEnable() {
    // The flag keeps later enables from subscribing again. It stays false when the connection
    // fails, so the next enable tries once more.
    if (!following_) following_ = Localizable::FollowLanguage(*this, [this] { Localize(); }).Connected();
    Localize();
}

void StaticCalendarLocalizer::Localize() {
    const std::optional<engine::DateTime> month = RuntimeData::BuyingPassMonth();
    // Read when needed: the service of the running scope, never one that has ended.
    LocalizerService* service = Localizable::GetLocalizerService();
    if (!month || !service) return;
    const std::string name = month->ToString("MMMM", service->GetCultureInfo().DateNames());
    for (const auto& ref : tmpLocalizables)
        if (TextLocalizable* label = ref.Get()) label->LocalizeFormat(*service, name);
}

}  // namespace kinloom
