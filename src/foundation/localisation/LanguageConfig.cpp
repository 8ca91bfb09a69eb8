/*
 * Loads the list of supported languages from a JSON resource and keeps it for the run. Shipped
 * reads the text on its first call and hands it to Parse, which turns each usable entry into an
 * item, in file order. Bad input shortens or empties the list instead of failing, so callers must
 * cope with an empty one.
 */
#include "foundation/localisation/LanguageConfig.h"

#include <fmt/format.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace kinloom {

namespace {
constexpr const char* kResource = "Config/language_config";
constexpr const char* kTag = "Localization";
}  // namespace

const LanguageDataItem* LanguageConfig::GetLanguage(Language initLanguage) const {
    // Parse keeps duplicates, so when a language is listed twice the earlier entry wins here.
    for (const LanguageDataItem& item : Datas)
        if (item.Language == initLanguage) return &item;
    return nullptr;
}

LanguageConfig LanguageConfig::Parse(std::string_view text) {
    LanguageConfig config;
    std::string error;
    std::optional<engine::Json> doc = engine::json::Parse(text, &error);
    if (!doc || !doc->is_object()) {
        engine::Log::Error(kTag, fmt::format("The language configuration is no JSON object ({}); only English "
                                             "is supported",
                                             error.empty() ? "not an object" : error));
        return config;
    }
    for (const engine::Json& entry : engine::json::GetArray(*doc, "Datas")) {
        // Dropped without a log line, unlike an object that names no language, which is warned
        // about below.
        if (!entry.is_object()) continue;
        LanguageDataItem item;
        item.Key = engine::json::GetString(entry, "Key");
        // The key is checked first because operator[] on a const object must not be asked for a
        // missing key. The empty object is neither number nor string, so such an entry ends in the
        // warning.
        const engine::Json& lang = entry.contains("Language") ? entry["Language"] : engine::json::EmptyObject();
        std::optional<Language> language;
        if (lang.is_number_integer()) {
            // Range-checked before the narrowing: 4294967301 is no language, not language 5.
            auto n = engine::json::TryInt(lang);
            if (n && *n >= 0 && *n < kLanguageCount) language = static_cast<Language>(*n);
        } else if (lang.is_string()) {
            language = LanguageFromName(lang.get<std::string>());
        }
        if (!language) {
            engine::Log::Warning(kTag, fmt::format("Language configuration entry '{}' names no language; skipped",
                                                   engine::json::Dump(entry)));
            continue;
        }
        item.Language = *language;
        config.Datas.push_back(std::move(item));
    }
    return config;
}

const LanguageConfig& LanguageConfig::Shipped() {
    struct RunSlot {
        std::unique_ptr<LanguageConfig> shipped;
    };
    auto* slot = engine::Engine::CurrentModuleToWrite<RunSlot>(kTag, "loading the shipped languages");
    // Without a slot to write to, callers share one constant empty list, and nothing is loaded.
    if (!slot) {
        static const LanguageConfig kNone{};
        return kNone;
    }
    std::unique_ptr<LanguageConfig>& shipped = slot->shipped;
    if (!shipped) {
        std::optional<std::string> text = engine::Resources::LoadText(kResource);
        // A missing resource also fills the slot, so neither the read nor the error below is
        // repeated in this run.
        shipped = std::make_unique<LanguageConfig>(text ? Parse(*text) : LanguageConfig{});
        if (!text) engine::Log::Error(kTag, "No language configuration; only English is supported");
    }
    return *shipped;
}

}  // namespace kinloom
