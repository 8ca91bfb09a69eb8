#include "foundation/localisation/Localizer.h"

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/FontFallbackers.h"
#include "foundation/localisation/LanguageHelper.h"

namespace kinloom {

namespace {
engine::Ref<Localizer>& GameCoreSlot() {
    struct RunSlot {
        engine::Ref<Localizer> slot{};
    };
    return engine::Engine::Current().Module<RunSlot>().slot;
}
}  // namespace

Localizer* Localizer::GameCore() { return GameCoreSlot().Get(); }

void Localizer::SetGameCore(Localizer* localizer) {
    GameCoreSlot() = localizer;
}

bool Localizer::IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Localizer::Initialize() {
    Table() = TranslationTable(_defLanguage);
    _selectedLanguage = static_cast<Language>(
        engine::Prefs::Current().GetInt(_prefKeySelectedLanguage, static_cast<int>(_selectedLanguage)));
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
    if (GameCoreSlot().Get() == this) GameCoreSlot() = nullptr;
}

}  // namespace kinloom
