/*
 * Turns an emoji sequence into a square surface with the glyph in its middle, loading the font on
 * first use. Render and Available both go through Open, which starts SDL_ttf, asks FindPath for a
 * file and opens it at kStrike. Open makes this attempt once per object and remembers the outcome,
 * so a font installed later is not picked up by an existing EmojiFont.
 */
#include "engine/render/EmojiFont.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <stdexcept>

#ifdef KINLOOM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/text/FontSet.h"
#include "engine/text/Unicode.h"

namespace engine {

EmojiFont::~EmojiFont() {
    if (font_) TTF_CloseFont(font_);
    // Tracked apart from font_, because TTF_Init can succeed and the font still be missing. The
    // font has to be closed before the library is shut down.
    if (ttfInit_) TTF_Quit();
}

std::string EmojiFont::FindPath() {
    // The run's font set has fontconfig open already: a second configuration of our own costs ~5 ms at start.
    if (Engine* engine = Engine::TryCurrent()) {
        FontSet* fonts = engine->FindModule<FontSet>();
        if (!fonts) {
            // Module may throw std::logic_error; fonts then stays null and the look-up goes on to
            // the ways below.
            try {
                fonts = &engine->Module<FontSet>();
            } catch (const std::logic_error&) {
            }
        }
        if (fonts) {
            std::string path = fonts->RegularFile("Emoji");
            if (!path.empty()) return path;
        }
    }
#ifdef KINLOOM_HAVE_FONTCONFIG
    // A private configuration, destroyed after the look-up, so nothing of fontconfig stays behind.
    if (FcConfig* config = FcInitLoadConfigAndFonts()) {
        std::string found;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* family = nullptr;
            FcChar8* file = nullptr;
            // FcFontMatch gives the closest font it has, not necessarily the one asked for, so the
            // family is compared before the file is accepted. Both strings belong to the match,
            // hence the copy into found before the pattern is destroyed.
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                std::string_view(reinterpret_cast<char*>(family)) == "Noto Color Emoji" &&
                FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
                found = reinterpret_cast<char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        FcConfigDestroy(config);
        if (!found.empty()) return found;
    }
#endif
    const char* debian = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    std::error_code ec;
    // With an error code, exists does not throw: an unreadable path counts as absent.
    return std::filesystem::exists(debian, ec) ? debian : "";
}

bool EmojiFont::Open() {
    if (tried_) return font_ != nullptr;
    // Set before the steps that can fail, so later calls neither repeat them nor log again.
    tried_ = true;
    if (TTF_Init() != 0) {
        Log::Error("Render", std::string("no font library: ") + TTF_GetError());
        return false;
    }
    ttfInit_ = true;
    std::string path = FindPath();
    if (path.empty()) {
        Log::Error("Render", "the colour emoji font is not on this machine; portraits and icons show placeholders");
        return false;
    }
    font_ = TTF_OpenFont(path.c_str(), kStrike);
    if (!font_) Log::Error("Render", "cannot open " + path + ": " + TTF_GetError());
    return font_ != nullptr;
}

bool EmojiFont::Available() { return Open(); }

SurfacePtr EmojiFont::Render(std::string_view sequence) {
    if (sequence.empty() || !Open()) return nullptr;
    for (size_t i = 0; i < sequence.size();) {
        char32_t cp = unicode::Next(sequence, i);
        // Joiners and selectors are consumed by shaping; every other character needs a glyph of its own.
        if (unicode::IsIgnorable(cp) || cp == 0x20E3) continue;
        if (cp == 0xFFFD || !TTF_GlyphIsProvided32(font_, cp)) return nullptr;
    }
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    std::string text(sequence);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font_, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    SurfacePtr glyph(raw);
    // On a square, centred, so that portraits of any sequence share one shape.
    int side = std::max(glyph->w, glyph->h);
    SurfacePtr square = surface::Make(side, side);
    if (!square) return nullptr;
    // Copies colour and alpha as they are. Blending onto the transparent square would multiply the
    // colour by its alpha: 200 at half alpha would be stored as about 100 and leave dark edges.
    SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_NONE);
    // A 136x128 glyph gets a 136 square and starts at y = 4.
    SDL_Rect dst{(side - glyph->w) / 2, (side - glyph->h) / 2, glyph->w, glyph->h};
    SDL_BlitSurface(glyph.get(), nullptr, square.get(), &dst);
    return square;
}

}  // namespace engine
