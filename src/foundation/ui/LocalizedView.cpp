/*
 * Translates the view's whole list of texts, with the running localiser or one the caller passes
 * in.
 */
#include "foundation/ui/LocalizedView.h"

#include "foundation/localisation/LocalizableExtension.h"

namespace kinloom {

void LocalizedView::Localize() { LocalizableExtension::LocalizeAll(_localizables); }

void LocalizedView::Localize(LocalizerService& localizer) { LocalizableExtension::LocalizeAll(_localizables, localizer); }

}  // namespace kinloom
