#pragma once
#include <string>
#include <string_view>

namespace kinloom {

// Text operations on the person placeholders of clue sentences ("{M1}", "{F2}").
class IdentifierTransformer {
public:
    // Renumbers person placeholders in order of first appearance, men and women counted apart:
    // "{M4} and {F9}" becomes "{M1} and {F1}"; a repeated placeholder keeps one number.
    static std::string TransformIdentifiers(std::string_view input);
    // Puts the two persons in: every occurrence of the first placeholder becomes {string1}, of the second
    // {string2}, whatever their letters; later placeholders stay as written.
    static std::string ReplaceElements(std::string_view text, std::string_view string1, std::string_view string2);

    // Placeholders: a pair of curly brackets around a word, blanks allowed ("{ }", "{M1}", "{ F2 }").
    static int PersonIdentifierCount(std::string_view clue);
    // Distinct person ids among the placeholders.
    static int UniquePersonIdentifierCount(std::string_view clue);
    // The sentence with every curly-bracket group made "{ }": two rows naming other persons compare equal.
    static std::string SentencePattern(std::string_view clue);
};

}  // namespace kinloom
