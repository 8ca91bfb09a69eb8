/*
 * Turns a content label into display text: translation comes first, so the escaping also covers
 * what the translator returns.
 */
#include "features/town/TownViewText.h"

#include "engine/text/RichText.h"
#include "foundation/localisation/LocalizerBase.h"

namespace kinloom {

std::string TownLabelText(LocalizerBase* translator, const std::string& label) {
    if (label.empty()) return {};
    return engine::EscapeRichText(translator ? translator->GetByValue(label) : label);
}

}  // namespace kinloom
