/*
 * Picks the start language from the prefs, a development override or the system, then lets the
 * base class run the switch through the hooks defined here. The base calls UpdateFonts first and
 * Announce afterwards. One instance per engine run can be registered in a module slot, which
 * GameCore reads and OnDestroy clears.
 */
#include "foundation/localisation/Localizer.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LanguageHelper.h"

namespace kinloom {

namespace {
struct GameCoreSlot {
    engine::Ref<Localizer> slot{};
};
}  // namespace

Localizer* Localizer::GameCore() {
    auto* slot = engine::Engine::CurrentModule<GameCoreSlot>();
    return slot ? slot->slot.Get() : nullptr;
}

void Localizer::SetGameCore(Localizer* localizer) {
    // Clearing only touches a slot that is already there; setting asks for a writable one, and
    // either request may give null, in which case nothing is stored.
    if (!localizer) {
        if (auto* slot = engine::Engine::CurrentModule<GameCoreSlot>()) slot->slot = nullptr;
    } else if (auto* slot = engine::Engine::CurrentModuleToWrite<GameCoreSlot>("Localizer", "setting the game's localizer")) {
        slot->slot = localizer;
    }
}

bool Localizer::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Localizer::Initialize() {
    // The fresh table drops texts cached earlier and takes _defLanguage, which
    // ResolveStartLanguage falls back to, so this must come before it.
    Table() = TranslationTable(_defLanguage);
    _selectedLanguage = static_cast<Language>(
        engine::Prefs::Current().GetInt(_prefKeySelectedLanguage, static_cast<int>(_selectedLanguage)));
    // The override only steers the start language: _selectedLanguage keeps the stored choice.
    Language stored = IsDevelopmentBuild() && _languageOverride != Language::Unknown ? _languageOverride
                                                                                     : _selectedLanguage;
    SetActiveLanguage(ResolveStartLanguage(stored));
    Table().GetOrCreateLangMap(_activeLanguage);
}

bool Localizer::IsSupported(Language language) const {
    return _languageRepo && _languageRepo->GetLanguage(language) != nullptr;
}

engine::Sprite Localizer::GetLanguageFlag(Language language) const {
    if (const LanguageData* data = _languageRepo ? _languageRepo->GetLanguage(language) : nullptr)
        return LanguageHelper::FlagSprite(data->FlagSprite());
    return {};
}

engine::Task<> Localizer::UpdateFonts(Language language) {
    co_await FontFallbackers::UpdateAll(_fallbackers, language);
}

void Localizer::Announce() { ActiveLanguageChangedCallback.InvokeCatching(_activeLanguage); }

void Localizer::StoreSelectedLanguage(Language language) {
    engine::Prefs::Current().SetInt(_prefKeySelectedLanguage, static_cast<int>(language));
}

void Localizer::OnDestroy() {
    // A localiser registered later stays in place when an older one is destroyed.
    if (GameCore() == this) SetGameCore(nullptr);
}

}  // namespace kinloom
