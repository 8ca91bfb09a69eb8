#pragma once
#include <string>
#include <string_view>

#include "engine/Lifetime.h"
#include "engine/task/Task.h"
#include "foundation/localisation/CultureInfo.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/TranslationTable.h"

namespace kinloom {

// What the old and the newer localiser share: the table, the selected and active languages, lookups with
// remote texts first, the switch (fonts, then the announcement) and the language codes. Each localiser says
// which languages it supports, how it updates the fonts, how it announces and where it keeps the choice.
class LocalizerBase {
public:
    static constexpr const char* StringsResourceFileName = TranslationTable::StringsResourceFileName;

    virtual ~LocalizerBase() = default;
    virtual engine::Lifetime& GetLifetime() = 0;

    // By id in the active language; the remote text under "<group>/<id>" first (returned as it is).
    std::string GetById(std::string_view id, std::string_view defValue, std::string_view remoteGroup = "UI");
    // By id in a language, no remote text.
    std::string GetById(Language translateLanguage, std::string_view id, std::string_view defValue);
    std::string GetByValue(std::string_view value);
    std::string GetByValue(Language translateLanguage, std::string_view value);

    // Shows texts in `language` once its fonts are ready; returns at once. Not validated: pass a supported one.
    void SetActiveLanguage(Language language);
    // Stores the player's choice (not flushed) and sets the remote texts' language to it.
    void SetSelectedLanguage(Language language);
    void SetRemoteLanguage(Language language);
    void InitRemoteLanguage() { SetRemoteLanguage(_activeLanguage); }

    Language SelectedLanguage() const { return _selectedLanguage; }
    Language ActiveLanguage() const { return _activeLanguage; }
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool value) { _isInitialized = value; }

    // The remote texts' locale of a language, and of the selected one ("en" while following the system).
    std::string GetIsoCode(Language language) const;
    std::string GetCurrentIsoCode() const { return GetIsoCode(_selectedLanguage); }
    // The culture for dates and numbers: the one of the language shown.
    CultureInfo GetCultureInfo() const;

    bool TryGetFromRemote(const std::string& key, std::string& translation) const;
    static Language UnifyChineseLanguageDesignations(Language language);
    void PurgeExcessLanguages() { _table.PurgeExcessLanguages(_activeLanguage); }
    TranslationTable& Table() { return _table; }

protected:
    virtual bool IsSupported(Language language) const = 0;
    virtual engine::Task<> UpdateFonts(Language language) = 0;
    // Tells every subscriber; each one's failure is logged and the others still hear.
    virtual void Announce() = 0;
    virtual void StoreSelectedLanguage(Language language) = 0;

    // The stored choice (the system language when it is 43), Chinese unified, English when unsupported.
    Language ResolveStartLanguage(Language stored) const;
    void ResetCaches() { _table = TranslationTable(_table.DefaultLanguage()); }

    Language _selectedLanguage = Language::Unknown;
    Language _activeLanguage = Language::Unknown;
    bool _isInitialized = false;

private:
    engine::Task<> SwitchLanguage(Language language);

    TranslationTable _table;
};

}  // namespace kinloom
