/*
 * Looks a text up in two steps, locale then key, in a table reached through the current engine's
 * module.
 */
#include "sdk/liveops/Localization.h"

#include "engine/Engine.h"

namespace sdk::liveops {

Localization& Localization::Current() { return engine::Engine::Current().Module<Localization>(); }

std::string Localization::GetLocalizedValue(const std::string& key) const {
    auto lang = texts_.find(language_);
    if (lang == texts_.end()) return key;
    auto it = lang->second.find(key);
    return it == lang->second.end() ? key : it->second;
}

// Adds the locale when it is new and replaces an earlier text of the same key.
void Localization::SetText(const std::string& locale, const std::string& key, std::string text) {
    texts_[locale][key] = std::move(text);
}

}  // namespace sdk::liveops
