// Rich text from clues and translations: never throws, and a text escaped for rich text shows exactly as it
// is (carriage returns aside, which the parser drops).
#include <string>

#include "FuzzSupport.h"
#include "engine/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Text(data, size);
    const engine::Color ink{0.1f, 0.2f, 0.3f, 1.0f};
    for (const engine::TextSpan& span : engine::ParseRichText(text, ink, 24.f)) {
        fuzz::Check(!span.text.empty(), "an empty span");
        fuzz::Check(span.size > 0 && span.size <= 1000.f, "a size out of range");
    }

    std::string shown;
    for (const engine::TextSpan& span : engine::ParseRichText(engine::EscapeRichText(text), ink, 24.f)) {
        fuzz::Check(!span.bold && !span.italic && !span.underline && span.size == 24.f, "an escaped text has a look");
        shown += span.text;
    }
    std::string expected;
    for (char c : text)
        if (c != '\r') expected += c;
    fuzz::Check(shown == expected, "an escaped text does not show as it is");
    return 0;
}
