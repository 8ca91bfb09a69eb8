/*
 * Looks texts up, remote ones first where a group is given, and carries out language switches. A
 * switch records the active language at once, then waits for the fonts, sets the text direction
 * and announces. The subclass hooks supply the fonts, the announcement, the storage and the
 * supported languages. Selecting a language and activating one are separate calls: neither does
 * the other's work.
 */
#include "foundation/localisation/LocalizerBase.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/FontSet.h"
#include "foundation/localisation/LanguageHelper.h"
#include "sdk/liveops/ConfigService.h"
#include "sdk/liveops/Localization.h"

namespace kinloom {

std::string LocalizerBase::GetById(std::string_view id, std::string_view defValue, std::string_view remoteGroup) {
    // The default group and the id "time.unit.day" give the key "UI/time.unit.day".
    std::string key = std::string(remoteGroup) + "/" + std::string(id);
    std::string remote;
    if (TryGetFromRemote(key, remote)) return remote;
    return GetById(_activeLanguage, id, defValue);
}

std::string LocalizerBase::GetById(Language translateLanguage, std::string_view id, std::string_view defValue) {
    return _table.GetById(translateLanguage, id, defValue);
}

std::string LocalizerBase::GetByValue(std::string_view value) { return GetByValue(_activeLanguage, value); }

std::string LocalizerBase::GetByValue(Language translateLanguage, std::string_view value) {
    return _table.GetByValue(translateLanguage, value);
}

bool LocalizerBase::TryGetFromRemote(const std::string& key, std::string& translation) const {
    translation = sdk::liveops::Localization::Current().GetLocalizedValue(key);
    // Getting the key itself back counts as having no text. The output is overwritten either way,
    // so on false it holds the key and not a translation.
    return translation != key;
}

Language LocalizerBase::UnifyChineseLanguageDesignations(Language language) {
    return language == Language::ChineseSimplified || language == Language::ChineseTraditional ? Language::Chinese
                                                                                              : language;
}

void LocalizerBase::SetActiveLanguage(Language language) {
    // Set before the switch starts, so lookups use the new language at once, even while the fonts
    // are still loading.
    _activeLanguage = language;
    SwitchLanguage(language).Forget();
}

engine::Task<> LocalizerBase::SwitchLanguage(Language language) {
    std::exception_ptr fontFailure;
    // A font failure is kept and logged below instead of ending the coroutine, so the direction
    // and the announcement still follow.
    try {
        co_await UpdateFonts(language);
    } catch (...) {
        fontFailure = std::current_exception();
    }
    if (fontFailure) engine::Log::Exception("Localization font update", fontFailure);
    // Texts worded for the announcement are laid out in the direction of the language they are in.
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        engine->Module<engine::FontSet>().SetRightToLeftLanguage(_activeLanguage == Language::Arabic ||
                                                                 _activeLanguage == Language::Hebrew);
    // The announcement carries the language active now: of two overlapping switches both tell the later one.
    try {
        Announce();
    } catch (...) {
        engine::Log::Exception("Localization announcement", std::current_exception());
    }
    _isInitialized = true;  // a failing subscriber must not keep the boot waiting
}

void LocalizerBase::SetSelectedLanguage(Language language) {
    // Leaves _activeLanguage alone; the shown texts change only through SetActiveLanguage.
    _selectedLanguage = language;
    SetRemoteLanguage(language);
    StoreSelectedLanguage(language);
}

void LocalizerBase::SetRemoteLanguage(Language language) {
    sdk::liveops::Localization::Current().SetLanguage(GetIsoCode(language));
    // The live-ops configuration's own texts (the shop's) follow the same language.
    sdk::liveops::ConfigService::Instance().SetLocale(GetIsoCode(language));
}

std::string LocalizerBase::GetIsoCode(Language language) const { return LanguageHelper::GetIsoCode(language); }

CultureInfo LocalizerBase::GetCultureInfo() const { return CultureInfo::For(_activeLanguage); }

Language LocalizerBase::ResolveStartLanguage(Language stored) const {
    Language candidate = stored == Language::Unknown ? LanguageHelper::GetSystemLanguage() : stored;
    // Unified before the support check, so a stored ChineseTraditional is looked up as Chinese. If
    // that is unsupported too, the table's default language is used, without a check of its own.
    candidate = UnifyChineseLanguageDesignations(candidate);
    return IsSupported(candidate) ? candidate : _table.DefaultLanguage();
}

}  // namespace kinloom
