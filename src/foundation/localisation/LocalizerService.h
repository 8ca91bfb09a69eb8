#pragma once
#include <optional>
#include <string>

#include "engine/Callback.h"
#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LocalizerBase.h"

namespace engine {
class MessageBus;
}

namespace kinloom {

class FontFallbackers;

// The newer generation's localiser: a singleton entry point of the global scope, reached elsewhere through
// Instance(). It supports the languages of "Config/language_config", announces a switch on the bus
// (ActiveLanguageChangedSignal) and to OnLanguageChanged, and keeps the choice in the prefs.
class LocalizerService : public LocalizerBase {
public:
    static constexpr const char* FlagsAtlas = "flags";
    static constexpr const char* _prefKeySelectedLanguage = "PrefKey_SelectedLanguage";
    static constexpr const char* LANGUAGE_CONFIG = "Config/language_config";

    // Either may be null: no font update / the run's bus.
    LocalizerService(FontFallbackers* fontFallbackers, engine::MessageBus* languageChanged);
    ~LocalizerService() override;
    LocalizerService(const LocalizerService&) = delete;
    LocalizerService& operator=(const LocalizerService&) = delete;

    // Set by Initialize; null before (and after the run's engine ended).
    static LocalizerService* Instance();
    static const LanguageConfig& GetLanguageConfig() { return LanguageConfig::Shipped(); }

    engine::Lifetime& GetLifetime() override { return lifetime_; }

    // Resolves the language (stored choice, else the system's; unsupported ones give English), starts the
    // first switch and sets the remote texts' language.
    void Initialize();
    // The live-ops service's ready handler: the remote texts follow the active language.
    void OnRemoteConfigInitialized() { InitRemoteLanguage(); }

    // Direct writes, without side effects.
    void SetSelectedLanguageValue(Language language) { _selectedLanguage = language; }
    void SetActiveLanguageValue(Language language) { _activeLanguage = language; }

    // The flag of a supported language (an empty sprite for the others).
    engine::Sprite GetLanguageFlag() const { return GetLanguageFlag(_activeLanguage); }
    engine::Sprite GetLanguageFlag(Language language) const;

    // Told after every switch, with the active language.
    engine::Callback<Language> OnLanguageChanged;

protected:
    bool IsSupported(Language language) const override;
    engine::Task<> UpdateFonts(Language language) override;
    void Announce() override;
    void StoreSelectedLanguage(Language language) override;

private:
    engine::Ref<FontFallbackers> fontFallbackers_;
    engine::MessageBus* languageChanged_;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
