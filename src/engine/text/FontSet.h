#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

class Engine;

// Where a face's files are. fontconfig is asked first (by family and style); the paths are the Debian paths,
// used when fontconfig has no such family. A missing bold or italic file is synthesised from the regular one.
struct FaceSource {
    std::string family;  // fontconfig family, e.g. "Noto Sans"
    std::string regular, bold, italic, boldItalic;
    int index = 0;          // face index inside a collection (.ttc)
    int fixedStrike = 0;    // > 0: a bitmap face with one strike of this pixel size, drawn at it and scaled
    std::string script;     // shaping script tag for runs of this face ("Arab"); empty: HarfBuzz guesses
    bool rightToLeft = false;
    bool colour = false;    // colour glyphs: never tinted by the text colour (alpha still applies)
    bool onDemand = false;  // provides glyphs only between LoadFace and ReleaseFace
};

enum class CjkLanguage { SimplifiedChinese, TraditionalChinese, Japanese, Korean };

// A font as the game names it: a primary face and an ordered fallback list that the game may edit.
struct FontChain {
    std::string primary;
    std::vector<std::string> fallbacks;
    // The primary face is used only for texts it covers entirely (titles in the rounded face); other
    // texts start at the first fallback.
    bool primaryOnlyIfCovers = false;
};

// The faces and fonts of a run: opens each face once per pixel size, closes them all at its end. Works without
// video. Fonts "Body" (Noto Sans, the other scripts' faces, symbols, emoji) and "Title" (Quicksand where it covers the
// text, then the same) exist from the start; the CJK faces join both while LoadCjk is in effect.
// The run's one set is the engine module `engine.Module<FontSet>()`; tests and tools may make their own.
class FontSet {
public:
    FontSet();
    explicit FontSet(Engine&) : FontSet() {}
    // The current engine's set (made on first use). Throws std::logic_error when no engine runs.
    static FontSet& Current();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Faces by name. Registering an existing name replaces its source (and closes what was open of it).
    void RegisterFace(const std::string& name, FaceSource source);
    bool HasFace(std::string_view name) const;
    // Whether the face can provide glyphs now: its files exist, and an on-demand face is loaded.
    bool IsAvailable(std::string_view name);
    // The file of the face's regular variant; empty when it is missing or unknown.
    std::string RegularFile(std::string_view name);

    // Fonts by name. Font() creates an empty one on first use; the returned chain may be edited freely.
    FontChain& Font(const std::string& name);
    const FontChain* FindFont(std::string_view name) const;
    // Appends the face to the fallback list of the font if it is not there yet / removes every occurrence.
    void AddFallback(const std::string& font, const std::string& face);
    void RemoveFallback(const std::string& font, const std::string& face);

    // On-demand faces. Loading opens the file now (false if it is missing: logged once); releasing closes it.
    bool LoadFace(std::string_view name);
    void ReleaseFace(std::string_view name);
    bool IsLoaded(std::string_view name) const;

    // The CJK face of a language ("CJK-SC", "CJK-TC", "CJK-JP", "CJK-KR"): LoadCjk loads it and puts it into
    // the fallback lists of "Body" and "Title" (before the emoji face), releasing any other CJK face first.
    bool LoadCjk(CjkLanguage language);
    void ReleaseCjk();
    static const char* CjkFaceName(CjkLanguage language);

    // Whether the language shown reads right to left. Its paragraphs that hold a right-to-left letter are then
    // laid out right to left even when they open with a Latin name; other paragraphs read as their first
    // letter does.
    void SetRightToLeftLanguage(bool on) { rightToLeftLanguage_ = on; }
    bool RightToLeftLanguage() const { return rightToLeftLanguage_; }

    // --- for the layout and rasteriser --------------------------------------------------------------
    struct Face;
    // The faces of a font, skipping unavailable ones. Unknown font names use "Body".
    struct ChainFaces {
        std::vector<Face*> faces;
        bool primaryOnlyIfCovers = false;  // faces[0] is the primary and is kept only for texts it covers
    };
    // Faces after the first that gives metrics may turn out missing when first asked: Provides is then false.
    ChainFaces Chain(std::string_view font);
    // Whether the face's files are there (looked up now if they were not yet).
    bool Usable(Face& face);
    bool Provides(Face& face, char32_t c);
    static const FaceSource& Source(const Face& face);
    // A TTF font of the face at a pixel size (a fixed-strike face always at its strike); null if missing.
    _TTF_Font* Open(Face& face, int pixelSize, bool bold, bool italic);
    // The shaped width of UTF-8 text in pixels, remembered (layouts measure the same words again and again).
    int TextWidth(_TTF_Font* font, std::string_view text);

private:
    Face* FindFace(std::string_view name) const;
    std::vector<std::unique_ptr<Face>> faces_;
    std::deque<std::pair<std::string, FontChain>> fonts_;  // a deque: chains handed out stay where they are
    void* fontconfig_ = nullptr;
    std::vector<std::string> unknownFonts_;  // names already reported
    bool rightToLeftLanguage_ = false;
    struct WidthKey {
        _TTF_Font* font;
        std::string text;
        bool operator==(const WidthKey&) const = default;
    };
    struct WidthKeyHash {
        std::size_t operator()(const WidthKey& k) const;
    };
    std::unordered_map<WidthKey, int, WidthKeyHash> widths_;
};

}  // namespace engine
