#pragma once
#include <string>
#include <string_view>

#include "engine/render/Surface.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The colour emoji font: a bitmap font with one strike, opened once at that size. A sequence (with ZWJ joins,
// variation selectors and skin tones) is shaped by SDL2_ttf's HarfBuzz into one glyph.
class EmojiFont {
public:
    static constexpr int kStrike = 109;
    EmojiFont() = default;
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    // The glyph on a transparent square (RGBA32), at the font's strike. Null when the font is missing (logged
    // once) or it has no glyph for a character of the sequence.
    SurfacePtr Render(std::string_view sequence);
    bool Available();
    // Where the font is on this machine: fontconfig, else the Debian path; empty when neither has it.
    static std::string FindPath();

private:
    bool Open();
    TTF_Font* font_ = nullptr;
    bool tried_ = false, ttfInit_ = false;
};

}  // namespace engine
