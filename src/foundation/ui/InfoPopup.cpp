/*
 * Supplies what the shared popup leaves open: how its texts are translated, and a factory that
 * fixes the type and the object's name.
 */
#include "foundation/ui/InfoPopup.h"

#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void InfoPopup::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

InfoPopup& InfoPopup::Build(engine::SceneObject& parent, const std::string& contentId, const std::string& buttonId) {
    return MakePopup<InfoPopup>(parent, "InfoPopup", contentId, buttonId);
}

}  // namespace kinloom
