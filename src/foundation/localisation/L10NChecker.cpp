/*
 * Compares the placeholder names of each English text with those in the text that GetById gives
 * for the same id in each language of _checkLanguages, and logs and counts one problem per id and
 * language that differ.
 */
#include "foundation/localisation/L10NChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "foundation/localisation/Localizer.h"
#include "foundation/util/StringExtension.h"

namespace kinloom {

int L10NChecker::Check() {
    Localizer* localizer = _localizer.Get();
    if (!localizer) {
        // The result 0 is also what a run without mismatches returns; only this warning tells the
        // two apart.
        engine::Log::Warning("Localization", "The placeholder check has no localiser");
        return 0;
    }
    localizer->Initialize();
    const TranslationMap& english = localizer->Table().GetOrCreateLangMap(Language::English).first;
    // The loop runs over its own copy, so nothing GetById does to the table can disturb it.
    std::vector<std::pair<std::string, std::string>> rows(english.begin(), english.end());
    std::sort(rows.begin(), rows.end());  // the log reads in id order
    int problems = 0;
    for (const auto& [id, text] : rows) {
        auto reference = StringExtension::GetVarKeys(text);
        for (Language language : _checkLanguages) {
            if (StringExtension::GetVarKeys(localizer->GetById(language, id, text)) == reference) continue;
            engine::Log::Info(fmt::format("Mismatch var keys for id {} and language {}", id, LanguageName(language)));
            ++problems;
        }
    }
    engine::Log::Info(fmt::format("Total problem(s) found: {}", problems));
    return problems;
}

}  // namespace kinloom
