#pragma once
#include <string>
#include <string_view>

// The few character properties the text layout needs, by code point ranges.
namespace engine::unicode {

// Reads one code point at `i` and advances; malformed UTF-8 gives U+FFFD and skips one byte.
char32_t Next(std::string_view text, size_t& i);
void Append(std::string& out, char32_t c);

// Marks and joiners that belong to the character before them.
bool Extends(char32_t c);
// Joiners, variation selectors and tags: never need a glyph of their own.
bool IsIgnorable(char32_t c);
bool IsRegionalIndicator(char32_t c);
// A character that asks for the colour emoji face when it is part of a character sequence.
bool AsksForEmoji(char32_t c);
bool IsSpace(char32_t c);
// Ideographs, kana, Hangul, CJK punctuation and full-width forms: lines may break between them.
bool IsCjk(char32_t c);
// Closing punctuation and small kana that must not start a line; opening punctuation that must not end one.
bool NoBreakBefore(char32_t c);
bool NoBreakAfter(char32_t c);
// Characters of no script (spaces, punctuation, digits): they stay with the face of the run they are in.
bool IsNeutral(char32_t c);
// Hebrew and Arabic letters and their presentation forms.
bool IsRightToLeft(char32_t c);

}  // namespace engine::unicode
