/*
 * Keeps a registry of font faces and named fallback chains, and opens SDL_ttf fonts from them on
 * demand. Registering a face only stores its description; its files are searched per variant on
 * first use, through fontconfig when built in, then at the fixed paths. Chain turns a font name
 * into the faces to try in order, Provides tells whether a face has a character, and Open returns
 * the font for a size and style, synthesising styles that have no file. Measured widths are cached
 * by font pointer, so wherever fonts are closed during the set's life the width cache is emptied
 * too.
 */
#include "engine/text/FontSet.h"

#include <SDL_ttf.h>
#include <fmt/format.h>
#include <strings.h>
#include <unistd.h>

#include <array>
#include <map>
#include <tuple>

#include "engine/Engine.h"
#include "engine/Log.h"

#ifdef KINLOOM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace engine {
namespace {

// The pixel size used when a font is opened only to test that it loads or which characters it has.
constexpr int kProbeSize = 16;
const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kNotoCjk = "/usr/share/fonts/opentype/noto/";
const std::string kQuicksand = "/usr/share/fonts/truetype/quicksand/";

// The values index Face::files, Face::resolved and the path table in FileOf, so their order must
// stay the same in all of them.
enum Variant { Regular, Bold, Italic, BoldItalic, VariantCount };

struct File {
    std::string path;
    int index = 0;
};

// An empty path counts as unreadable; that is also how a missing variant is stored.
bool Readable(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

#ifdef KINLOOM_HAVE_FONTCONFIG
// Asks fontconfig for the family in the variant's weight and slant; only an exact family and style count.
bool FindWithFontconfig(FcConfig* config, const std::string& family, Variant v, File& out) {
    // A face without a family name, or a configuration that failed to load, leaves the choice to
    // the fixed paths.
    if (family.empty() || !config) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    bool bold = v == Bold || v == BoldItalic, italic = v == Italic || v == BoldItalic;
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been applied to the pattern beforehand.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    // A match alone proves little: fontconfig returns the nearest font it has, so an absent family
    // yields some other one. That is why family, weight and slant are compared below.
    if (!match) return false;
    bool ok = false;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    int weight = 0, slant = 0, index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(matchedFamily), family.c_str()) == 0) {
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // Weights are split in two at demibold, so a medium file serves as regular and a semibold
        // one as bold. Oblique counts as italic.
        bool isBold = weight >= FC_WEIGHT_DEMIBOLD, isItalic = slant != FC_SLANT_ROMAN;
        if (isBold == bold && isItalic == italic) {
            // The file string belongs to the match, so it is copied into out before the match is
            // destroyed.
            out = {reinterpret_cast<const char*>(file), index};
            ok = true;
        }
    }
    FcPatternDestroy(match);
    return ok;
}
#endif

}  // namespace

// One registered face with up to four variant files and the fonts opened from them. It owns the
// fonts in the open map but has no destructor that closes them, so Close must run before a Face is
// dropped.
struct FontSet::Face {
    void* fontconfig = nullptr;  // the set's FcConfig
    std::string name;
    FaceSource source;
    // Each variant's file is looked up when first needed: a fontconfig match costs about a third of a
    // millisecond, and most faces of a chain are never drawn in a run.
    std::array<bool, VariantCount> resolved{};
    std::array<File, VariantCount> files;  // empty path: the variant is synthesised or missing
    bool reported = false;                 // the missing file was logged
    bool broken = false;                   // the regular file is missing or cannot be opened
    bool loaded = false;                   // for on-demand faces
    std::map<std::tuple<int, int, int>, TTF_Font*> open;  // (variant file, synthetic style, pixel size)

    void Close() {
        for (auto& [key, font] : open) TTF_CloseFont(font);
        open.clear();
    }

    // Returns the file for a variant, searching at most once per registration. The flag is set
    // before the search, so a failed lookup is remembered as an empty path, and an entry that Open
    // blanks later stays blank.
    const File& FileOf(int v) {
        if (resolved[v]) return files[v];
        resolved[v] = true;
        const std::array<const std::string*, VariantCount> paths{&source.regular, &source.bold, &source.italic,
                                                                 &source.boldItalic};
#ifdef KINLOOM_HAVE_FONTCONFIG
        if (FindWithFontconfig(static_cast<FcConfig*>(fontconfig), source.family, static_cast<Variant>(v), files[v]) &&
            Readable(files[v].path))
            return files[v];
#endif
        // This also overwrites a fontconfig result that turned out to be unreadable. All variants
        // share source.index, so the files of a collection must hold their faces in the same
        // order.
        files[v] = Readable(*paths[v]) ? File{*paths[v], source.index} : File{};
        return files[v];
    }

    // The regular file decides whether the face is there at all.
    void Resolve() {
        if (resolved[Regular]) return;
        if (FileOf(Regular).path.empty()) Broken("is missing on this machine");
    }

    // Marks the face unusable on every call but logs only the first time, until RegisterFace
    // resets both flags.
    void Broken(std::string_view why) {
        broken = true;
        if (reported) return;
        reported = true;
        Log::Warning("Text", fmt::format("Font '{}' ({}) {}; texts go on with the other fonts", name,
                                         source.family.empty() ? source.regular : source.family, why));
    }
};

FontSet::FontSet() {
    if (TTF_Init() != 0) Log::Error("Text", fmt::format("TTF_Init failed: {}", TTF_GetError()));
#ifdef KINLOOM_HAVE_FONTCONFIG
    // A configuration of our own, so that closing the set frees everything fontconfig allocated for it.
    fontconfig_ = FcInitLoadConfigAndFonts();
#endif

    // Registration opens no file here, so listing faces that this machine lacks costs nothing
    // until they are looked up.
    RegisterFace("NotoSans", {.family = "Noto Sans",
                              .regular = kNoto + "NotoSans-Regular.ttf",
                              .bold = kNoto + "NotoSans-Bold.ttf",
                              .italic = kNoto + "NotoSans-Italic.ttf",
                              .boldItalic = kNoto + "NotoSans-BoldItalic.ttf",
                              .script = "Latn"});
    struct Script {
        const char* name;
        const char* family;
        const char* file;
        const char* tag;
        bool rtl;
    };
    for (const Script& s : {Script{"NotoSansArabic", "Noto Sans Arabic", "NotoSansArabic", "Arab", true},
                            Script{"NotoSansHebrew", "Noto Sans Hebrew", "NotoSansHebrew", "Hebr", true},
                            Script{"NotoSansThai", "Noto Sans Thai", "NotoSansThai", "Thai", false},
                            Script{"NotoSansDevanagari", "Noto Sans Devanagari", "NotoSansDevanagari", "Deva", false}})
        RegisterFace(s.name, {.family = s.family,
                              .regular = kNoto + s.file + "-Regular.ttf",
                              .bold = kNoto + s.file + "-Bold.ttf",
                              .script = s.tag,
                              .rightToLeft = s.rtl});
    RegisterFace("NotoSansSymbols", {.family = "Noto Sans Symbols",
                                     .regular = kNoto + "NotoSansSymbols-Regular.ttf",
                                     .bold = kNoto + "NotoSansSymbols-Bold.ttf"});
    // No bold path is given, so unless fontconfig finds a bold file, Open emboldens the regular
    // one.
    RegisterFace("NotoSansSymbols2", {.family = "Noto Sans Symbols2", .regular = kNoto + "NotoSansSymbols2-Regular.ttf"});
    RegisterFace("Quicksand", {.family = "Quicksand",
                               .regular = kQuicksand + "Quicksand-Regular.ttf",
                               .bold = kQuicksand + "Quicksand-Bold.ttf",
                               .script = "Latn"});
    for (CjkLanguage lang : {CjkLanguage::Japanese, CjkLanguage::Korean, CjkLanguage::SimplifiedChinese,
                             CjkLanguage::TraditionalChinese}) {
        // Both tables are indexed by the language's enum value, in the same order as the names in
        // CjkFaceName. Japanese, at position 2, gives region JP and face 0 of the collection;
        // Simplified Chinese, at position 0, gives SC and face 2.
        static constexpr const char* kRegion[] = {"SC", "TC", "JP", "KR"};
        static constexpr int kIndex[] = {2, 3, 0, 1};  // faces of the collection
        int l = static_cast<int>(lang);
        RegisterFace(CjkFaceName(lang), {.family = std::string("Noto Sans CJK ") + kRegion[l],
                                         .regular = kNotoCjk + "NotoSansCJK-Regular.ttc",
                                         .bold = kNotoCjk + "NotoSansCJK-Bold.ttc",
                                         .index = kIndex[l],
                                         .onDemand = true});
    }
    // Open replaces every requested size by the fixed strike, so requests for 16 and 40 pixels
    // share a single font of size 109.
    RegisterFace("Emoji", {.family = "Noto Color Emoji",
                           .regular = kNoto + "NotoColorEmoji.ttf",
                           .fixedStrike = 109,
                           .colour = true});

    std::vector<std::string> scripts{"NotoSansArabic", "NotoSansHebrew",  "NotoSansThai", "NotoSansDevanagari",
                                     "NotoSansSymbols", "NotoSansSymbols2", "Emoji"};
    Font("Body") = {"NotoSans", scripts, false};
    // Body has already taken its copy of the list, so only Title gets NotoSans as its first
    // fallback, ahead of the faces for other scripts.
    scripts.insert(scripts.begin(), "NotoSans");
    Font("Title") = {"Quicksand", scripts, true};
}

FontSet& FontSet::Current() { return Engine::Current().Module<FontSet>(); }

FontSet::~FontSet() {
    // Fonts have to be closed while SDL_ttf is still initialised, so this comes before TTF_Quit.
    for (auto& face : faces_) face->Close();
    faces_.clear();
#ifdef KINLOOM_HAVE_FONTCONFIG
    if (fontconfig_) FcConfigDestroy(static_cast<FcConfig*>(fontconfig_));
#endif
    TTF_Quit();
}

FontSet::Face* FontSet::FindFace(std::string_view name) const {
    for (const auto& face : faces_)
        if (face->name == name) return face.get();
    return nullptr;
}

// Registering an existing name replaces its source but keeps the same Face object, so pointers to
// the Face stay valid while its open fonts do not. The files are searched again, and an on-demand
// face needs a new LoadFace.
void FontSet::RegisterFace(const std::string& name, FaceSource source) {
    Face* face = FindFace(name);
    if (!face) {
        faces_.push_back(std::make_unique<Face>());
        face = faces_.back().get();
        face->name = name;
        face->fontconfig = fontconfig_;
    }
    face->Close();
    widths_.clear();
    face->source = std::move(source);
    face->resolved = {};
    face->broken = face->reported = face->loaded = false;
}

bool FontSet::HasFace(std::string_view name) const { return FindFace(name) != nullptr; }

// An on-demand face that is not loaded is reported as unavailable without any file search. For the
// others the answer may trigger the first lookup, and with it the warning about a missing file.
bool FontSet::IsAvailable(std::string_view name) {
    Face* face = FindFace(name);
    if (!face || (face->source.onDemand && !face->loaded)) return false;
    face->Resolve();
    return !face->broken;
}

// Unlike IsAvailable, this ignores whether an on-demand face is loaded. The result is empty for an
// unknown or broken face.
std::string FontSet::RegularFile(std::string_view name) {
    Face* face = FindFace(name);
    if (!face) return {};
    face->Resolve();
    return face->broken ? std::string() : face->files[Regular].path;
}

FontChain& FontSet::Font(const std::string& name) {
    for (auto& [n, chain] : fonts_)
        if (n == name) return chain;
    fonts_.emplace_back(name, FontChain{});
    return fonts_.back().second;
}

const FontChain* FontSet::FindFont(std::string_view name) const {
    for (const auto& [n, chain] : fonts_)
        if (n == name) return &chain;
    return nullptr;
}

// Goes through Font, so an unknown font name creates a new chain that has this face as a fallback
// and no primary set here. A face already listed keeps its position.
void FontSet::AddFallback(const std::string& font, const std::string& face) {
    FontChain& chain = Font(font);
    if (std::find(chain.fallbacks.begin(), chain.fallbacks.end(), face) == chain.fallbacks.end())
        chain.fallbacks.push_back(face);
}

void FontSet::RemoveFallback(const std::string& font, const std::string& face) {
    FontChain& chain = Font(font);
    std::erase(chain.fallbacks, face);
}

bool FontSet::LoadFace(std::string_view name) {
    Face* face = FindFace(name);
    if (!face) {
        Log::Warning("Text", fmt::format("LoadFace: no face '{}'", name));
        return false;
    }
    // Set before the file is tried and left set on failure, so IsLoaded says that loading was
    // requested, not that it worked. Chain skips a broken face in either case.
    face->loaded = true;
    face->Resolve();
    // A file can exist and still be unusable, so one font is opened as a test. It stays in the
    // open map, where Provides can use it.
    return !face->broken && Open(*face, kProbeSize, false, false) != nullptr;
}

void FontSet::ReleaseFace(std::string_view name) {
    if (Face* face = FindFace(name)) {
        face->Close();
        widths_.clear();  // its fonts' addresses may come back for other fonts
        face->loaded = false;
    }
}

bool FontSet::IsLoaded(std::string_view name) const {
    Face* face = FindFace(name);
    return face && face->loaded;
}

const char* FontSet::CjkFaceName(CjkLanguage language) {
    static constexpr const char* kNames[] = {"CJK-SC", "CJK-TC", "CJK-JP", "CJK-KR"};
    return kNames[static_cast<int>(language)];
}

// Keeps at most one CJK face loaded: the other languages are released and removed from every
// chain, then this one is added to Body and Title. Calling it again for the same language adds no
// duplicate.
bool FontSet::LoadCjk(CjkLanguage language) {
    const std::string name = CjkFaceName(language);
    for (CjkLanguage other : {CjkLanguage::SimplifiedChinese, CjkLanguage::TraditionalChinese,
                              CjkLanguage::Japanese, CjkLanguage::Korean})
        if (other != language) {
            ReleaseFace(CjkFaceName(other));
            for (auto& [n, chain] : fonts_) std::erase(chain.fallbacks, std::string(CjkFaceName(other)));
        }
    bool ok = LoadFace(name);
    for (const char* font : {"Body", "Title"}) {
        FontChain& chain = Font(font);
        if (std::find(chain.fallbacks.begin(), chain.fallbacks.end(), name) != chain.fallbacks.end()) continue;
        auto emoji = std::find(chain.fallbacks.begin(), chain.fallbacks.end(), "Emoji");
        // Inserted before Emoji so that the colour face stays behind the text faces. If a chain
        // has no Emoji, find returns the end and the name is appended. This happens even when
        // loading failed.
        chain.fallbacks.insert(emoji, name);
    }
    return ok;
}

void FontSet::ReleaseCjk() {
    for (CjkLanguage lang : {CjkLanguage::SimplifiedChinese, CjkLanguage::TraditionalChinese,
                             CjkLanguage::Japanese, CjkLanguage::Korean}) {
        ReleaseFace(CjkFaceName(lang));
        for (auto& [n, chain] : fonts_) std::erase(chain.fallbacks, std::string(CjkFaceName(lang)));
    }
}

// Builds the ordered list of distinct faces for a font, leaving out unknown, broken and unloaded
// on-demand ones. An unknown font name is logged once and uses Body; without a Body the result is
// empty.
FontSet::ChainFaces FontSet::Chain(std::string_view font) {
    const FontChain* chain = FindFont(font);
    if (!chain) {
        if (std::find(unknownFonts_.begin(), unknownFonts_.end(), font) == unknownFonts_.end()) {
            unknownFonts_.emplace_back(font);
            Log::Warning("Text", fmt::format("No font '{}'; texts in it use 'Body'", font));
        }
        chain = FindFont("Body");
    }
    ChainFaces out;
    if (!chain) return out;
    // Faces are resolved in order only until one that can give the text its metrics is found; the ones after
    // are looked up when a character asks for them (Provides), so a run in one script never opens the others.
    bool metricsFound = false;
    auto add = [&](const std::string& name) {
        Face* face = FindFace(name);
        if (!face || (face->source.onDemand && !face->loaded) || face->broken ||
            std::find(out.faces.begin(), out.faces.end(), face) != out.faces.end())
            return;
        // With NotoSans present, Body resolves that face alone and adds the rest unchecked. If it
        // is missing, NotoSansArabic is tried next, and so on. A colour face is added without a
        // check and never ends this search.
        if (!metricsFound && !face->source.colour) {
            if (!Usable(*face)) return;
            metricsFound = true;
        }
        out.faces.push_back(face);
    };
    add(chain->primary);
    // The restriction holds only if the primary really came first. When it was skipped, a fallback
    // stands at the front and must not be treated as the primary.
    out.primaryOnlyIfCovers = chain->primaryOnlyIfCovers && !out.faces.empty() && out.faces[0]->name == chain->primary;
    for (const std::string& name : chain->fallbacks) add(name);
    return out;
}

bool FontSet::Usable(Face& face) {
    face.Resolve();
    return !face.broken;
}

// May open a font as a side effect, and answers false for a face that cannot be opened.
bool FontSet::Provides(Face& face, char32_t c) {
    // Coverage does not depend on size or style: any open font of the face answers.
    TTF_Font* font = face.open.empty() ? Open(face, kProbeSize, false, false) : face.open.begin()->second;
    return font && TTF_GlyphIsProvided32(font, c) != 0;
}

const FaceSource& FontSet::Source(const Face& face) { return face.source; }

// Returns a font owned by the face, or null if the face is broken. The pointer lasts only until
// the face is closed, which a later Open can also cause when the face holds too many fonts.
TTF_Font* FontSet::Open(Face& face, int pixelSize, bool bold, bool italic) {
    // Past this check the regular file has a path, which the last fallback below relies on.
    face.Resolve();
    if (face.broken) return nullptr;
    if (face.source.fixedStrike > 0) pixelSize = face.source.fixedStrike;
    pixelSize = std::clamp(pixelSize, 1, 2000);
    int want = bold ? (italic ? BoldItalic : Bold) : (italic ? Italic : Regular);
    int file = want, synthetic = TTF_STYLE_NORMAL;
    // Picks the closest file and synthesises what it lacks. Bold italic tries the bold file with a
    // synthetic slant, then the italic file emboldened, then the regular file with both.
    if (face.FileOf(want).path.empty()) {
        if (want == BoldItalic && !face.FileOf(Bold).path.empty()) {
            file = Bold;
            synthetic = TTF_STYLE_ITALIC;
        } else if (want == BoldItalic && !face.FileOf(Italic).path.empty()) {
            file = Italic;
            synthetic = TTF_STYLE_BOLD;
        } else {
            file = Regular;
            synthetic = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        }
    }
    if (face.source.colour) synthetic = TTF_STYLE_NORMAL;  // emboldened or slanted bitmaps look broken
    // The key holds the file and style actually used, not those requested, so a colour face
    // without a bold file shares one font between regular and bold.
    auto key = std::make_tuple(file, synthetic, pixelSize);
    if (auto it = face.open.find(key); it != face.open.end()) return it->second;
    if (face.open.size() >= 48) {
        // Many sizes (auto-size tries several): start again rather than keep every one open.
        face.Close();
        widths_.clear();
    }
    const File& f = face.files[file];
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    // A styled file that fails to open is blanked and the request repeated, which then picks the
    // next fallback. Each retry removes one styled file, so the recursion ends at the regular one,
    // whose failure breaks the face.
    if (!font) {
        if (file == Regular) face.Broken(fmt::format("cannot be opened ({})", TTF_GetError()));
        else face.files[file] = {};
        return file == Regular ? nullptr : Open(face, pixelSize, bold, italic);
    }
    if (synthetic != TTF_STYLE_NORMAL) TTF_SetFontStyle(font, synthetic);
    if (!face.source.script.empty()) TTF_SetFontScriptName(font, face.source.script.c_str());
    if (face.source.rightToLeft) TTF_SetFontDirection(font, TTF_DIRECTION_RTL);
    face.open.emplace(key, font);
    return font;
}

// Mixing in the font pointer separates the same text measured in different fonts or sizes.
std::size_t FontSet::WidthKeyHash::operator()(const WidthKey& k) const {
    return std::hash<std::string>{}(k.text) ^ (std::hash<const void*>{}(k.font) * 31);
}

// Returns the width in pixels, or 0 for a null font or empty text. A failed measurement is cached
// as 0 too, so it is not repeated.
int FontSet::TextWidth(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    // The key's own copy of the text also supplies the terminating zero that SDL_ttf needs and a
    // string_view does not guarantee.
    WidthKey key{font, std::string(text)};
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, key.text.c_str(), &w, &h) != 0) w = 0;
    // Bounds the memory used by changing texts: the whole cache is dropped and refills as texts
    // are measured again.
    if (widths_.size() > 8192) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

}  // namespace engine
