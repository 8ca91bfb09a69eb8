#pragma once
#include <string_view>

namespace engine {

class FontSet;

// The reading direction of the language shown, kept for a font set (the run's set follows the game's language).
// When it reads right to left, a paragraph laid out with the set that holds any right-to-left letter reads right
// to left even when it opens with a Latin name; other paragraphs read the way their first letter does.
void SetRightToLeftLanguage(FontSet& fonts, bool on);
bool IsRightToLeftLanguage(const FontSet& fonts);

// Whether the set's layout reads the text's first paragraph right to left: the side a row of it starts from.
bool ReadsRightToLeft(const FontSet& fonts, std::string_view text);

}  // namespace engine
