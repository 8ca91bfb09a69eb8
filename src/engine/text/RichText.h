#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// One stretch of text with the same look, as the rich-text tags leave it.
struct TextSpan {
    std::string text;  // UTF-8; a "<br>" or a newline is its own span holding "\n"
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color;      // the style's colour where no <color> tag is open
    float size = 0;   // the style's size where no <size> tag is open
};

// Splits rich text into spans. Tags: <b> <i> <u> <color=#RRGGBB|#RRGGBBAA|name> <size=N> and their closing
// forms, <br>. Anything else that looks like a tag (unknown, malformed, unmatched closing) stays as text.
// The entities &lt; &gt; &amp; stand for < > &.
std::vector<TextSpan> ParseRichText(std::string_view text, Color color, float size, bool bold = false,
                                    bool italic = false, bool underline = false);

// Whether the text's first letter (tags left out; digits, spaces and punctuation passed over) reads right to
// left: the side a row of it starts from.
bool StartsRightToLeft(std::string_view text);
// Whether the layout reads the text's first paragraph right to left: in a right-to-left language when it holds
// any right-to-left letter, otherwise when it starts right to left.
bool ReadsRightToLeft(std::string_view text, bool rightToLeftLanguage);

// Makes a text from data (a name, a translated text) show as it is inside rich text.
std::string EscapeRichText(std::string_view text);

}  // namespace engine
