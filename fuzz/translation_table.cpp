// The translation table: any table text parses without throwing for every language, and a lookup in what
// it gave never throws either.
#include "FuzzSupport.h"
#include "foundation/localisation/Language.h"
#include "foundation/localisation/TranslationTable.h"

using kinloom::Language;
using kinloom::TranslationTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string_view text = fuzz::Text(data, size);
    try {
        for (Language language : {Language::English, Language::French, Language::Arabic}) {
            auto [byId, byValue] = TranslationTable::ParseText(text, language, Language::English);
            for (const auto& [id, value] : byId) (void)TranslationTable::UnescapeValue(value);
            (void)byValue;
        }
        (void)TranslationTable::UnescapeValue(text);
        (void)TranslationTable::FormatKey(text);
    } catch (...) {
        fuzz::Check(false, "the translation table threw");
    }
    return 0;
}
