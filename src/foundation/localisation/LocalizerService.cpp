/*
 * Runs the newer localiser: Initialize makes it current, resets the table, reads the stored choice
 * and starts the first switch. The base class then calls back into UpdateFonts and Announce, which
 * reaches the message bus first and the direct subscribers second. The destructor takes the
 * instance out of the slot again.
 */
#include "foundation/localisation/LocalizerService.h"

#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Engine.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LanguageHelper.h"

namespace kinloom {

namespace {
struct InstanceSlot {
    LocalizerService* instance = nullptr;
};
}  // namespace

// With a null bus the current engine's one is taken, so an engine must be running at construction
// in that case.
LocalizerService::LocalizerService(FontFallbackers* fontFallbackers, engine::MessageBus* languageChanged)
    : fontFallbackers_(fontFallbackers),
      languageChanged_(languageChanged ? languageChanged : &engine::Engine::Current().Module<engine::MessageBus>()) {}

LocalizerService::~LocalizerService() {
    lifetime_.End();
    // Cleared only if the slot still points here, so destroying an older service does not unset a
    // newer one.
    if (auto* slot = engine::Engine::CurrentModule<InstanceSlot>(); slot && slot->instance == this) slot->instance = nullptr;
}

LocalizerService* LocalizerService::Instance() {
    auto* slot = engine::Engine::CurrentModule<InstanceSlot>();
    return slot ? slot->instance : nullptr;
}

void LocalizerService::Initialize() {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<InstanceSlot>("Localizer", "making the localizer service current"))
        slot->instance = this;
    ResetCaches();
    // The present value serves as the default, so without a stored choice _selectedLanguage stays
    // as it was.
    _selectedLanguage = static_cast<Language>(
        engine::Prefs::Current().GetInt(_prefKeySelectedLanguage, static_cast<int>(_selectedLanguage)));
    SetActiveLanguage(ResolveStartLanguage(_selectedLanguage));
    InitRemoteLanguage();
    Table().GetOrCreateLangMap(_activeLanguage);
}

bool LocalizerService::IsSupported(Language language) const {
    return GetLanguageConfig().GetLanguage(language) != nullptr;
}

engine::Sprite LocalizerService::GetLanguageFlag(Language language) const {
    if (const LanguageDataItem* item = GetLanguageConfig().GetLanguage(language))
        return LanguageHelper::FlagSprite(item->Key);
    return {};
}

engine::Task<> LocalizerService::UpdateFonts(Language language) {
    // Without fallbackers the task simply completes, and the switch goes on to the announcement.
    if (FontFallbackers* f = fontFallbackers_.Get()) co_await f->UpdateFallbacks(language);
}

void LocalizerService::Announce() {
    languageChanged_->Publish(ActiveLanguageChangedSignal{_activeLanguage});
    OnLanguageChanged.InvokeCatching(_activeLanguage);
}

void LocalizerService::StoreSelectedLanguage(Language language) {
    engine::Prefs::Current().SetInt(_prefKeySelectedLanguage, static_cast<int>(language));
}

}  // namespace kinloom
