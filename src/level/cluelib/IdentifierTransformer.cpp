/*
 * Rewrites and counts the curly-bracket placeholders of clue sentences with regular expressions
 * and plain searches. The functions keep no state between calls and each has its own idea of a
 * placeholder, from the strict letter and number of the renumbering to any bracket group for the
 * pattern.
 */
#include "level/cluelib/IdentifierTransformer.h"

#include <map>
#include <regex>
#include <set>

#include "foundation/util/StringExtension.h"

namespace kinloom {

std::string IdentifierTransformer::TransformIdentifiers(std::string_view input) {
    // No blanks are allowed here, so "{ M1 }" is copied through with its old number.
    static const std::regex kPlaceholder(R"(\{([MF])(\d+)\})");
    const std::string text(input);
    std::map<std::string, std::string> mapped;
    int men = 0, women = 0;
    std::string out;
    size_t last = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), kPlaceholder), end; it != end; ++it) {
        const std::string found = it->str();
        auto [slot, fresh] = mapped.try_emplace(found);
        // Only a placeholder not met before draws a number: "{F7} {M4} {F7} {F2}" becomes "{F1}
        // {M1} {F1} {F2}".
        if (fresh) slot->second = (*it)[1] == "M" ? "M" + std::to_string(++men) : "F" + std::to_string(++women);
        out.append(text, last, static_cast<size_t>(it->position()) - last);
        out += "{" + slot->second + "}";
        last = static_cast<size_t>(it->position() + it->length());
    }
    out.append(text, last);
    return out;
}

std::string IdentifierTransformer::ReplaceElements(std::string_view text, std::string_view string1,
                                                   std::string_view string2) {
    // The first two placeholders: "{" up to the next "}".
    std::string first, second;
    // Stops after two placeholders or at an unclosed bracket. The two may be equal, as in "{M1}
    // {M1}"; both then become string1 and string2 goes unused.
    for (size_t at = text.find('{'); at != std::string_view::npos && second.empty();) {
        const size_t close = text.find('}', at + 1);
        if (close == std::string_view::npos) break;
        std::string found(text.substr(at, close - at + 1));
        if (first.empty()) first = std::move(found);
        else second = std::move(found);
        at = text.find('{', close + 1);
    }
    std::string out(text);
    // The detour over temporary names keeps the persons apart. Putting M2 and M1 into "{M1} and
    // {M2}" directly would first give "{M2} and {M2}", and the second replacement would then
    // change both.
    if (!first.empty()) StringExtension::ReplaceAll(out, first, "{TEMP1}");
    if (!second.empty() && second != first) StringExtension::ReplaceAll(out, second, "{TEMP2}");
    StringExtension::ReplaceAll(out, "{TEMP1}", "{" + std::string(string1) + "}");
    StringExtension::ReplaceAll(out, "{TEMP2}", "{" + std::string(string2) + "}");
    return out;
}

int IdentifierTransformer::PersonIdentifierCount(std::string_view clue) {
    static const std::regex kAny(R"(\{\s*\w*\s*\})");
    const std::string text(clue);
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), kAny), std::sregex_iterator()));
}

int IdentifierTransformer::UniquePersonIdentifierCount(std::string_view clue) {
    static const std::regex kPerson(R"(\{\s*([MF]\d+)\s*\})");
    const std::string text(clue);
    std::set<std::string> ids;
    // The set holds the captured id without brackets or blanks, so "{M1} { M1 } {F2}" counts two.
    for (std::sregex_iterator it(text.begin(), text.end(), kPerson), end; it != end; ++it) ids.insert((*it)[1]);
    return static_cast<int>(ids.size());
}

std::string IdentifierTransformer::SentencePattern(std::string_view clue) {
    static const std::regex kGroup(R"(\{[^}]*\})");
    return std::regex_replace(std::string(clue), kGroup, "{ }");
}

}  // namespace kinloom
