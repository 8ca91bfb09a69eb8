/*
 * Tests the text stack from markup to pixels: a string is parsed into styled spans, laid out
 * against a FontSet into lines of positioned runs, then rasterised into an SDL surface whose bytes
 * are inspected. The early tests need no fonts and call the colour and markup parsers directly.
 * The fixture tests share no font state, since each gets a fresh FontSet, and they must load a CJK
 * face before relying on one. Surfaces returned by RasteriseText belong to the caller, so the
 * tests free them. Several expected line breaks depend on the real glyph widths of the fonts in
 * use.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "engine/text/FontSet.h"
#include "engine/text/HtmlColor.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

using namespace engine;

namespace {

// Joins the runs with nothing between them, so a space shows up here only if a run holds it. A
// wrapped line is expected without the space it broke at, and a line with no runs gives an empty
// string.
std::string LineText(const TextLine& line) {
    std::string s;
    for (const TextRun& r : line.runs) s += r.text;
    return s;
}

std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> out;
    for (const TextLine& l : layout.lines) out.push_back(LineText(l));
    return out;
}

// Counts pixels more than half opaque, which leaves out the faint edges of antialiased glyphs.
// Offset 3 is alpha because the surface must be RGBA32, four bytes a pixel in that memory order.
// Rows are stepped by pitch, as SDL may pad them beyond w * 4.
int OpaquePixels(const SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) n += static_cast<const uint8_t*>(s->pixels)[y * s->pitch + x * 4 + 3] > 128;
    return n;
}

// The wrapping test spells out where this text breaks at size 24 in 300 units, and the auto-size
// test needs it to land strictly between its two limits, so a change of wording affects both.
const char* kClue = "Mary is the mother of John, and the aunt of the youngest grandchild of Peter's second wife.";
// Has no spaces but does have commas and a full stop, so breaks must fall between characters while
// keeping that punctuation off the start of a line.
const char* kJapanese = "今日は晴れていたので、私たちは公園まで歩いて行き、大きな木の下でお弁当を食べました。";

class TextTest : public ::testing::Test {
protected:
    // GoogleTest constructs a new fixture object for each test, so loaded faces, edited fallback
    // lists and the language direction don't carry over to the next one.
    FontSet fonts;
};

}  // namespace

TEST(HtmlColor, ParsesHexAndNames) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Three digits are doubled, so f00 means FF 00 00, and an optional fourth byte is the alpha.
    // Digits and names match in either case. Five digits, a bare # and an unknown name are
    // refused.
    const Case cases[] = {
        {"#0059AB", true, Color::FromBytes(0x00, 0x59, 0xAB)},
        {"#0059ab80", true, Color::FromBytes(0x00, 0x59, 0xAB, 0x80)},
        {"#f00", true, Color::FromBytes(255, 0, 0)},
        {"red", true, Color::FromBytes(255, 0, 0)},
        {"White", true, Color::White()},
        {"grey", true, Color::FromBytes(128, 128, 128)},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
        {"#", false, {}},
        {"notacolour", false, {}},
    };
    for (const Case& c : cases) {
        // The quarter grey is not the colour of any case. A failed parse must therefore leave it
        // untouched, and a successful one must replace all four channels, alpha included.
        Color out(0.25f, 0.25f, 0.25f, 0.25f);
        EXPECT_EQ(ParseHtmlColor(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.color : Color(0.25f, 0.25f, 0.25f, 0.25f)) << c.text;
    }
}

TEST(RichText, TagsSetTheLookOfSpans) {
    auto spans = ParseRichText("a<b>b<i>c</i></b><u>d</u><color=#0059AB>e</color><size=30>f</size><br>g", Color::White(), 20);
    // The eight spans are a, b, c, d, e, f, the line break and g. The break is a span of its own
    // even though g after it has the same look.
    ASSERT_EQ(spans.size(), 8u);
    std::string joined;
    for (auto& s : spans) joined += s.text;
    EXPECT_EQ(joined, "abcdef\ng");
    EXPECT_FALSE(spans[0].bold);
    EXPECT_TRUE(spans[1].bold && !spans[1].italic);
    EXPECT_TRUE(spans[2].bold && spans[2].italic);
    EXPECT_TRUE(spans[3].underline && !spans[3].bold);
    EXPECT_EQ(spans[4].color, Color::FromBytes(0x00, 0x59, 0xAB));
    EXPECT_EQ(spans[5].size, 30);
    EXPECT_EQ(spans[6].text, "\n");
    // Both closing tags have taken effect by now, so size and colour are back to the values passed
    // to the parser.
    EXPECT_EQ(spans[7].size, 20);
    EXPECT_EQ(spans[7].color, Color::White());

    // A tag's body has no length limit of its own.
    spans = ParseRichText("<size=30." + std::string(80, '0') + ">f</size>g", Color::White(), 20);
    // The 80 zeros after the point leave the value at 30, and the closing tag still ends it before
    // g.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "f");
    EXPECT_EQ(spans[0].size, 30);
}

TEST(RichText, WhatIsNotATagStaysText) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A tag that is unknown, unfinished, unmatched or has a bad value is shown letter for letter.
    // In the last case "<b" meets another < before any >, so it is text, while the <i> inside is a
    // real tag and vanishes, leaving "<bx>y". Entities are decoded after tags are recognised, so
    // &lt;b&gt; shows as <b> without turning bold, and &copy; is left as written.
    const Case cases[] = {
        {"<x>a</x>", "<x>a</x>"},
        {"a < b", "a < b"},
        {"<b", "<b"},
        {"</b>a", "</b>a"},
        {"<color=#zz>a</color>", "<color=#zz>a</color>"},
        {"<color>a", "<color>a"},
        {"<size=-4>a", "<size=-4>a"},
        {"<size=big>a", "<size=big>a"},
        {"<b=1>a", "<b=1>a"},
        {"&lt;b&gt; &amp; &copy;", "<b> & &copy;"},
        {"<b><i>x</b></i>", "x"},
        {"<<b>>", "<>"},
        {"<b<i>x>y", "<bx>y"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Comparing the joined text leaves the test independent of how the parser divides literal
        // text into spans.
        for (auto& s : ParseRichText(c.text, Color::White(), 20)) joined += s.text;
        EXPECT_EQ(joined, c.shown) << c.text;
    }
}

TEST(RichText, AClosingTagEndsTheLatestOpenTagOfItsKind) {
    const Color red = Color::FromBytes(0xFF, 0, 0), blue = Color::FromBytes(0, 0, 0xFF);
    // Colours nest like a stack: the first closing tag drops blue and uncovers red for c, and the
    // second uncovers the base white for d.
    auto spans = ParseRichText("<color=red>a<color=blue>b</color>c</color>d", Color::White(), 20);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].color, red);
    EXPECT_EQ(spans[1].color, blue);
    EXPECT_EQ(spans[2].color, red);
    EXPECT_EQ(spans[3].color, Color::White());

    spans = ParseRichText("<size=10>a<size=200%>b</size>c</size>d", Color::White(), 20);
    ASSERT_EQ(spans.size(), 4u);
    EXPECT_EQ(spans[0].size, 10);
    // 200% of the enclosing 10 is 20. Taken from the base size of 20 it would have been 40.
    EXPECT_EQ(spans[1].size, 20) << "a percentage is of the size open around it";
    EXPECT_EQ(spans[2].size, 10);
    EXPECT_EQ(spans[3].size, 20);

    // Crossed and repeated tags: each closing tag ends one open tag of its own kind, and a tag that leaves
    // the look as it was starts no new span.
    spans = ParseRichText("<b><i>x</b>y</i>z<b><b>p</b>q</b>r", Color::White(), 20);
    // The spans are x, y, z, pq and r. Closing bold while italic was opened later leaves y italic,
    // so tags need not close in reverse order.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_TRUE(spans[0].bold && spans[0].italic);
    EXPECT_TRUE(!spans[1].bold && spans[1].italic);
    EXPECT_TRUE(!spans[2].bold && !spans[2].italic);
    // The second <b> changes nothing visible and its closing tag still leaves one bold open, so p
    // and q share a span. Bold ends at the second closing tag, before r.
    EXPECT_EQ(spans[3].text, "pq");
    EXPECT_TRUE(spans[3].bold);
    EXPECT_FALSE(spans[4].bold);
}

TEST(RichText, EscapedDataShowsAsItIs) {
    // The "&lt;" entry must come back as those four characters and not as <, so the ampersand has
    // to be escaped as well as the angle brackets.
    for (const char* data : {"<b>Tom & Jerry</b>", "a<br>b", "&lt;", "1 < 2 > 0"}) {
        std::string joined;
        auto spans = ParseRichText("<b>" + EscapeRichText(data) + "</b>", Color::White(), 20);
        for (auto& s : spans) {
            // The outer bold must hold over the whole of the data, so nothing inside it may act as
            // a closing tag.
            EXPECT_TRUE(s.bold);
            joined += s.text;
        }
        EXPECT_EQ(joined, data);
    }
}

TEST_F(TextTest, LongEnglishClueWrapsAtSpaces) {
    TextStyle style;
    style.size = 24;
    // A box height of 0 sets no limit: the four lines below still count as fitting.
    TextLayout layout = LayoutText(fonts, kClue, style, {300, 0});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Mary is the mother of", "John, and the aunt of the",
                                                       "youngest grandchild of", "Peter's second wife."}));
    EXPECT_TRUE(layout.fits);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, 300) << i;
        if (i + 1 < layout.lines.size()) {  // greedy: the next line's first word did not fit
            std::string next = LineText(layout.lines[i + 1]);
            // Puts back the space that the break swallowed, then adds the next line's first word.
            // For the first pair this measures "Mary is the mother of John,", which has to be
            // wider than 300. If the next line is a single word, find returns npos and substr
            // takes it whole.
            std::string longer = LineText(layout.lines[i]) + " " + next.substr(0, next.find(' '));
            EXPECT_GT(PreferredSize(fonts, longer, style).x, 300) << longer;
            // y grows downwards, so later lines have larger values.
            EXPECT_GT(layout.lines[i + 1].y, layout.lines[i].y);
        }
    }
}

TEST_F(TextTest, HyphenatedWordsBreakAfterTheHyphen) {
    TextStyle style;
    style.size = 24;
    struct Case {
        const char* text;
        const char* fits;  // the box is as wide as this
        std::vector<std::string> lines;
    };
    // In the first case the box holds "great-" but not the whole compound, so the line ends just
    // after the hyphen. In the second the hyphen alone would fit, yet it has to move down with its
    // 5.
    const Case cases[] = {
        {"Anna's great-grandmother", "Anna's great-gran", {"Anna's great-", "grandmother"}},
        {"it is -5", "it is -", {"it is", "-5"}},  // never after a leading hyphen
    };
    for (const Case& c : cases) {
        // The width is measured with the same fonts and style, so the cases don't depend on exact
        // glyph widths. The extra unit keeps rounding from pushing the measured text over the
        // edge.
        float width = PreferredSize(fonts, c.fits, style).x + 1;
        EXPECT_EQ(Lines(LayoutText(fonts, c.text, style, {width, 0})), c.lines) << c.text;
    }
}

TEST_F(TextTest, JapaneseWithoutSpacesBreaksBetweenCharacters) {
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::Japanese));
    TextStyle style;
    style.size = 24;
    // Three widths move the breaks to different characters, which gives the punctuation rule more
    // than one chance to fail.
    for (float width : {120.f, 200.f, 333.f}) {
        TextLayout layout = LayoutText(fonts, kJapanese, style, {width, 0});
        EXPECT_GT(layout.lines.size(), 1u);
        EXPECT_TRUE(layout.fits);
        std::string joined;
        for (const TextLine& line : layout.lines) {
            EXPECT_LE(line.width, width);
            std::string text = LineText(line);
            // rfind with position 0 can match only at the start, so a result of 0 means the line
            // begins with that mark. Otherwise it returns npos.
            EXPECT_NE(text.rfind("、", 0), 0u) << "a line starts with a comma: " << text;
            EXPECT_NE(text.rfind("。", 0), 0u) << text;
            joined += text;
        }
        // There are no spaces to drop at a break, so the joined lines must equal the input
        // exactly.
        EXPECT_EQ(joined, kJapanese);
    }
}

TEST_F(TextTest, HardBreaksAndLineSpacing) {
    TextStyle style;
    style.size = 20;
    TextLayout single = LayoutText(fonts, "one<br>two\n\nfour", style);
    // <br> and a newline both end a line, and two newlines in a row keep an empty line between
    // them.
    EXPECT_EQ(Lines(single), (std::vector<std::string>{"one", "two", "", "four"}));
    style.lineSpacing = 2;
    TextLayout doubled = LayoutText(fonts, "one<br>two\n\nfour", style);
    // Line spacing scales the distance from one line's top to the next. The tolerance of one unit
    // leaves room for rounding.
    EXPECT_NEAR(doubled.lines[1].y - doubled.lines[0].y, 2 * (single.lines[1].y - single.lines[0].y), 1);
    // The style is changed in place, so this layout still has double spacing. With rich text off,
    // the tags are ordinary characters.
    style.richText = false;
    EXPECT_EQ(Lines(LayoutText(fonts, "<b>one</b>", style)), std::vector<std::string>{"<b>one</b>"});
}

TEST_F(TextTest, AlignmentPlacesLinesInTheBox) {
    TextStyle style;
    style.size = 20;
    struct Case {
        TextAlign h;
        TextVerticalAlign v;
        float x, y;  // fraction of the free space before the line
    };
    for (const Case& c : {Case{TextAlign::Left, TextVerticalAlign::Top, 0, 0},
                          Case{TextAlign::Center, TextVerticalAlign::Middle, 0.5f, 0.5f},
                          Case{TextAlign::Right, TextVerticalAlign::Bottom, 1, 1}}) {
        style.align = c.h;
        style.verticalAlign = c.v;
        TextLayout layout = LayoutText(fonts, "Hi", style, {200, 100});
        const TextLine& line = layout.lines.at(0);
        EXPECT_NEAR(line.x, (200 - line.width) * c.x, 1);
        EXPECT_NEAR(line.y, (100 - line.height) * c.y, 1);
        // With a box given, the bounds are the box itself and not the extent of the ink, whatever
        // the alignment.
        EXPECT_EQ(layout.bounds, Rect(0, 0, 200, 100));
    }
}

TEST_F(TextTest, ChainCoversEveryLanguageWithCjkLoaded) {
    // The order matters: the checks after ReleaseCjk use entry 0 as the text that needs no CJK
    // face and entry 1 as the one that does.
    const char* texts[] = {
        "Who is the grandmother? Élise, Zoë & Søren!",
        "谁是约翰的祖母？她住在北京。",
        "ジョンのおばあさんは誰ですか？東京に住んでいます。",
        "존의 할머니는 누구입니까? 서울에 삽니다.",
        "Играть · Ελληνικά · مرحبا · שלום · สวัสดี · नमस्ते",
        "👩‍⚕️ 👨‍🍳 🧑🏽‍🚒 🇯🇵 ❤️ 1️⃣",
        "★ ☆ ♥ → ✓ ⏰ ⭐ © ™ ½ €",
    };
    // One language is loaded, yet the Japanese and Korean entries must be covered too, so its face
    // has to supply kana and Hangul as well.
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::SimplifiedChinese));
    for (const char* t : texts) EXPECT_EQ(MissingGlyphs(fonts, t), U"") << t;
    fonts.ReleaseCjk();
    // Accented Latin comes from faces that stay after the release. The Chinese text then reports
    // its characters as missing.
    EXPECT_EQ(MissingGlyphs(fonts, texts[0]), U"");
    std::u32string missing = MissingGlyphs(fonts, texts[1]);
    EXPECT_NE(missing.find(U'祖'), std::u32string::npos);
    EXPECT_EQ(missing.find(U'?'), std::u32string::npos);
}

TEST_F(TextTest, CjkFacesComeAndGoWithTheLanguage) {
    EXPECT_FALSE(fonts.IsLoaded("CJK-KR"));
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::Korean));
    // Loading another language replaces the previous one, so the Korean face must be gone without
    // an explicit release.
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::TraditionalChinese));
    EXPECT_FALSE(fonts.IsLoaded("CJK-KR"));
    EXPECT_TRUE(fonts.IsLoaded("CJK-TC"));
    // This is a reference to the live list, not a copy, so the check after ReleaseCjk sees the
    // face removed from it.
    const auto& body = fonts.Font("Body").fallbacks;
    EXPECT_EQ(std::count(body.begin(), body.end(), "CJK-TC"), 1);
    EXPECT_EQ(std::count(body.begin(), body.end(), "CJK-KR"), 0);
    EXPECT_EQ(body.back(), "Emoji");  // CJK goes before the emoji face
    fonts.ReleaseCjk();
    EXPECT_FALSE(fonts.IsLoaded("CJK-TC"));
    EXPECT_EQ(std::count(body.begin(), body.end(), "CJK-TC"), 0);
}

TEST_F(TextTest, TitleFontUsesQuicksandOnlyForTextsItCovers) {
    TextStyle style;
    style.font = "Title";
    // Collects the families that supplied glyphs, with duplicates merged by the set. The style is
    // captured by reference, so switching its font to Body further down changes what later calls
    // measure.
    auto families = [&](const char* text) {
        std::set<std::string> out;
        // The range binds to a member of the temporary layout, which keeps that layout alive until
        // the loop ends.
        for (const TextLine& l : LayoutText(fonts, text, style).lines)
            for (const TextRun& r : l.runs) out.insert(FontSet::Source(*r.face).family);
        return out;
    };
    EXPECT_EQ(families("Play now"), std::set<std::string>{"Quicksand"});
    EXPECT_EQ(families("Играть"), std::set<std::string>{"Noto Sans"});
    // The face is chosen per piece of text: the letters stay in the title face while the emoji
    // comes from the fallback.
    EXPECT_EQ(families("Play 🎉"), (std::set<std::string>{"Quicksand", "Noto Color Emoji"}));
    style.font = "Body";
    EXPECT_EQ(families("★"), std::set<std::string>{"Noto Sans Symbols2"});  // a star of text
    EXPECT_EQ(families("⭐"), std::set<std::string>{"Noto Color Emoji"});   // shown as emoji without a selector
    // Here the heart is followed by a variation selector asking for the emoji form, which
    // overrides its default text form.
    EXPECT_EQ(families("❤️"), std::set<std::string>{"Noto Color Emoji"});
}

TEST_F(TextTest, GameEditsTheFallbackList) {
    // With no fallbacks left, Arabic has to come from the font's own face, which lacks it.
    fonts.Font("Body").fallbacks.clear();
    EXPECT_NE(MissingGlyphs(fonts, "مرحبا"), U"");
    fonts.AddFallback("Body", "NotoSansArabic");
    // Adding a face already in the list must not add a second entry, or the single removal below
    // would leave one behind.
    fonts.AddFallback("Body", "NotoSansArabic");
    EXPECT_EQ(fonts.Font("Body").fallbacks.size(), 1u);
    EXPECT_EQ(MissingGlyphs(fonts, "مرحبا"), U"");
    fonts.RemoveFallback("Body", "NotoSansArabic");
    EXPECT_NE(MissingGlyphs(fonts, "مرحبا"), U"");
}

TEST_F(TextTest, MissingFontIsReportedOnceAndTheChainGoesOn) {
    LogCapture log;
    // Neither the family name nor the path exists, so the face can't be found by either route.
    fonts.RegisterFace("Gone", {.family = "No Such Family Kinloom", .regular = "/nonexistent/Gone.ttf"});
    // Put at the front so that the lookup meets the missing face before any working fallback.
    fonts.Font("Body").fallbacks.insert(fonts.Font("Body").fallbacks.begin(), "Gone");
    // Three rounds of layout and drawing must give one warning in total, not one for each use.
    for (int i = 0; i < 3; ++i) {
        TextLayout layout = LayoutText(fonts, "Still readable", TextStyle{});
        EXPECT_EQ(Lines(layout), std::vector<std::string>{"Still readable"});
        SDL_Surface* s = RasteriseText(layout);
        EXPECT_GT(OpaquePixels(s), 50);
        SDL_FreeSurface(s);
    }
    EXPECT_FALSE(fonts.IsAvailable("Gone"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "Gone"), 1);
    TextStyle unknown;
    unknown.font = "NoSuchFont";
    // An unknown font name must still produce a line of text, and its warning also appears once
    // over both layouts.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Lines(LayoutText(fonts, "Body instead", unknown)).size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchFont"), 1);
}

TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits) {
    TextStyle style;
    style.autoSize = true;
    style.minSize = 8;
    style.maxSize = 60;
    const Vec2 box{220, 70};
    TextLayout layout = LayoutText(fonts, kClue, style, box);
    EXPECT_TRUE(layout.fits);
    // Strictly inside the limits, so the size came from the search and not from clamping to either
    // end.
    EXPECT_GT(layout.fontSize, 8);
    EXPECT_LT(layout.fontSize, 60);
    EXPECT_LE(layout.size.y, box.y);
    TextStyle fixed = style;
    fixed.autoSize = false;
    // The copy differs only in having a fixed size one unit larger. That this overflows shows the
    // search didn't stop a whole unit early.
    fixed.size = layout.fontSize + 1;
    EXPECT_FALSE(LayoutText(fonts, kClue, fixed, box).fits);
    EXPECT_EQ(LayoutText(fonts, "Hi", style, {220, 200}).fontSize, 60);  // short texts stop at the maximum
}

TEST_F(TextTest, PreferredSizeMatchesTheLayout) {
    TextStyle style;
    style.size = 24;
    Vec2 preferred = PreferredSize(fonts, "Hello there world", style);
    EXPECT_GT(preferred.x, 100);
    EXPECT_EQ(LayoutText(fonts, "Hello there world", style, {preferred.x, 0}).lines.size(), 1u);
    // One unit less than the preferred width must already force a break, so the measured width has
    // no slack in it.
    EXPECT_EQ(LayoutText(fonts, "Hello there world", style, {preferred.x - 1, 0}).lines.size(), 2u);
    Vec2 narrow = PreferredSize(fonts, "Hello there world", style, preferred.x - 1);
    // The narrower limit does not change the reported width. Only the height responds, growing by
    // more than half for the second line.
    EXPECT_EQ(narrow.x, preferred.x);
    EXPECT_GT(narrow.y, preferred.y * 1.5f);
}

TEST_F(TextTest, RightToLeftParagraphsReadFromTheRight) {
    // Returns the left edge of the first run containing the word, or -1 if no run does. Two words
    // held by one run would give the same x and fail the strict comparisons below.
    auto xOf = [](const TextLayout& layout, std::string_view word) {
        for (const TextRun& r : layout.lines.at(0).runs)
            if (r.text.find(word) != std::string::npos) return r.x;
        return -1.f;
    };
    // "peace 123 world": in a Hebrew paragraph the first word is rightmost and the number reads left to right.
    TextLayout hebrew = LayoutText(fonts, "שלום 123 עולם", TextStyle{});
    ASSERT_EQ(hebrew.lines.size(), 1u);
    EXPECT_GT(xOf(hebrew, "שלום"), xOf(hebrew, "123"));
    EXPECT_GT(xOf(hebrew, "123"), xOf(hebrew, "עולם"));
    // An English paragraph keeps its order around a Hebrew word.
    TextLayout english = LayoutText(fonts, "Tom שלום Ann", TextStyle{});
    EXPECT_LT(xOf(english, "Tom"), xOf(english, "שלום"));
    EXPECT_LT(xOf(english, "שלום"), xOf(english, "Ann"));
}

// A left-aligned label starts where its paragraph starts reading: Hebrew and Arabic lines at the right edge,
// each paragraph by its own first strong character; centred and right-aligned texts stay where they were put.
TEST_F(TextTest, LeftAlignedLinesStartWhereTheirParagraphReads) {
    TextStyle style;
    style.size = 20;
    struct Case {
        const char* text;
        TextAlign align;
        std::vector<float> x;  // fraction of the free space before each line
    };
    const Case cases[] = {
        {"Tom and Ann", TextAlign::Left, {0}},
        {"שלום עולם", TextAlign::Left, {1}},
        {"123 שלום", TextAlign::Left, {1}},           // digits are no direction: the Hebrew word decides
        {"Tom שלום", TextAlign::Left, {0}},
        {"שלום\nTom\nعائلة", TextAlign::Left, {1, 0, 1}},
        {"שלום עולם", TextAlign::Center, {0.5f}},
        {"שלום עולם", TextAlign::Right, {1}},
        {"Tom and Ann", TextAlign::Right, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        style.align = c.align;
        TextLayout layout = LayoutText(fonts, c.text, style, {300, 0});
        // Stops here if the line count differs, because the loop below indexes the lines by the
        // expected list.
        ASSERT_EQ(layout.lines.size(), c.x.size());
        for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(layout.lines[i].x, (300 - layout.lines[i].width) * c.x[i], 1) << i;
    }
    // Every line of a wrapped Arabic clue ends at the right edge.
    style.align = TextAlign::Left;
    TextLayout wrapped = LayoutText(fonts, "زوجة آرثر هي بيث وابنها الأكبر هو آرلو وابنتها الصغرى هي ميا", style, {150, 0});
    ASSERT_GT(wrapped.lines.size(), 1u);
    for (const TextLine& line : wrapped.lines) EXPECT_NEAR(line.x + line.width, 150, 1);
}

// In a right-to-left language a paragraph holding any Hebrew or Arabic letter reads right to left, even when it
// opens with a Latin name or a number: the name stands at the right end and the line starts at the right edge.
// A paragraph with no such letter, and every paragraph of a left-to-right language, reads as its first letter does.
TEST_F(TextTest, TheLanguageShownDecidesHowAMixedParagraphReads) {
    TextStyle style;
    style.size = 20;
    struct Case {
        const char* text;
        bool rightToLeftLanguage;
        float width;
        std::vector<float> x;               // fraction of the free space before each line (left-aligned)
        std::vector<const char*> firstLine;  // runs holding these, left to right, on the first line
    };
    // The Latin-first sentence appears with the flag on and off, and its expected order is
    // reversed between the two. "2026" stays at the left even with the flag on, as digits alone
    // don't turn a paragraph. In the two-paragraph cases each paragraph is judged by its own
    // letters, giving {0, 1} and {1, 0}.
    const Case cases[] = {
        {"Arthur هو ابن Beth", true, 300, {1}, {"Beth", "ابن", "Arthur"}},
        {"Arthur הוא הבן של Beth", true, 300, {1}, {"Beth", "הבן", "Arthur"}},
        {"<u>Arthur</u> هو ابن <u>Beth</u>", true, 300, {1}, {"Beth", "ابن", "Arthur"}},
        {"12 Arthur هو ابن", true, 300, {1}, {"ابن", "Arthur"}},
        {"Arthur هو ابن Beth", false, 300, {0}, {"Arthur", "ابن", "Beth"}},
        {"Arthur and Beth", true, 300, {0}, {"Arthur"}},
        {"2026", true, 300, {0}, {"2026"}},
        {"Tom\nשלום Ann", true, 300, {0, 1}, {"Tom"}},
        {"שלום Ann\nTom", true, 300, {1, 0}, {"Ann", "שלום"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.rightToLeftLanguage ? "right-to-left language" : "left-to-right language");
        // The direction is stored in the font set and lasts until it is set again, so each case
        // sets it before its layout.
        fonts.SetRightToLeftLanguage(c.rightToLeftLanguage);
        TextLayout layout = LayoutText(fonts, c.text, style, {c.width, 0});
        ASSERT_EQ(layout.lines.size(), c.x.size()) << testing::PrintToString(Lines(layout));
        for (size_t i = 0; i < c.x.size(); ++i)
            EXPECT_NEAR(layout.lines[i].x, (c.width - layout.lines[i].width) * c.x[i], 1) << i;
        // Both positions start at -1 and the comparison is strict, so a word found in no run fails
        // the check too.
        float before = -1;
        for (const char* word : c.firstLine) {
            float at = -1;
            for (const TextRun& r : layout.lines[0].runs)
                if (r.text.find(word) != std::string::npos) at = r.x;
            EXPECT_GT(at, before) << word << " in " << testing::PrintToString(Lines(layout));
            before = at;
        }
        // A row asks the same question before its text is laid out (to put its bullet on the side it starts).
        EXPECT_EQ(ReadsRightToLeft(c.text, c.rightToLeftLanguage), c.x[0] == 1);
    }
    // The right-to-left letter only on the last line of a wrapped paragraph: every line still reads from the right.
    fonts.SetRightToLeftLanguage(true);
    TextLayout wrapped = LayoutText(fonts, "Arthur Beth Arlo Mia Tom Ann Lena Otto שלום", style, {120, 0});
    // More than two lines are needed so that several of them hold Latin names alone and still have
    // to end at the right edge.
    ASSERT_GT(wrapped.lines.size(), 2u);
    for (const TextLine& line : wrapped.lines) EXPECT_NEAR(line.x + line.width, 120, 1) << LineText(line);
}

TEST_F(TextTest, MalformedInputNeverBreaks) {
    // The bad UTF-8 is built from two literals because the "ba" of "bad" would otherwise be read
    // as more hex digits of \xc3. The last string is given its length so that it doesn't stop at
    // the embedded NUL: the 12 bytes include the literal's own terminator. The 400 letters offer
    // no place to break.
    const std::string inputs[] = {
        "<", ">", "<<<>>>", "<color=>x", "<size=99999>big</size>", "<size=0.001>tiny", "</color></b></i>",
        "<b><i><u>open", std::string("\xff\xfe\xc3") + "bad utf8 \xe3\x81", "\t\t  \n  ", "", "a\r\nb",
        std::string(400, 'W'), "👩‍👩‍👧‍👦‍👦‍👦‍", "\u0301\u0301start with a mark", std::string("nul\0inside\x01", 12),
    };
    TextStyle style;
    for (const std::string& in : inputs) {
        // Each input is laid out without a box, and again auto-sized into a very small one.
        for (Vec2 box : {Vec2{}, Vec2{50, 20}}) {
            style.autoSize = box.x > 0;
            TextLayout layout = LayoutText(fonts, in, style, box);
            SDL_Surface* s = RasteriseText(layout, Color(1, 0.5f, 0.5f, 0.5f));
            ASSERT_NE(s, nullptr) << in;
            // Empty text must still give a real surface at least one pixel wide, so callers need
            // no special case for it.
            EXPECT_GE(s->w, 1);
            SDL_FreeSurface(s);
        }
    }
}

TEST_F(TextTest, OutlandishNumbersAreKeptInRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        float size, lineSpacing, minSize, maxSize, scale;
        Vec2 box;
    };
    // The rows cover NaN throughout, negatives with a zero scale, huge values with an infinite
    // maximum, and zero size with a negative scale in an infinitely wide box.
    const Case cases[] = {
        {nan, nan, nan, nan, nan, {nan, nan}},   {-5, -3, 50, 10, 0, {-10, -10}},
        {1e9f, 1e9f, 1e9f, inf, 1e9f, {1e30f, 1e30f}}, {0, 1, 0, 0, -1, {inf, 0}},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.size = c.size;
        style.lineSpacing = c.lineSpacing;
        style.minSize = c.minSize;
        style.maxSize = c.maxSize;
        // True for the second row alone, whose minimum of 50 is above its maximum of 10. NaN
        // compares unequal to 50, so the first row keeps a fixed size.
        style.autoSize = c.minSize == 50;
        TextLayout layout = LayoutText(fonts, "Odd <size=99999>numbers</size>\nhere", style, c.box, c.scale);
        EXPECT_TRUE(std::isfinite(layout.size.x) && std::isfinite(layout.size.y));
        SDL_Surface* s = RasteriseText(layout);
        ASSERT_NE(s, nullptr);
        // However large the size and scale, the surface width has to stay within this cap.
        EXPECT_LE(s->w, 8192);
        SDL_FreeSurface(s);
        EXPECT_TRUE(std::isfinite(PreferredSize(fonts, "x", style, c.box.x).y));
    }
}

TEST_F(TextTest, RenderedSurfaceHasTheTextAtThePixelScale) {
    TextStyle style;
    style.size = 20;
    style.color = Color::FromBytes(0, 89, 171);
    // The last argument is the pixel scale. The layout's own measurements stay unscaled, which is
    // why the expected surface size below is the bounds times 2, rounded up.
    TextLayout layout = LayoutText(fonts, "<b>Grandma</b> is here", style, {}, 2);
    SDL_Surface* s = RasteriseText(layout);
    ASSERT_NE(s, nullptr);
    // Both OpaquePixels and the colour search below index bytes as R, G, B, A, so they depend on
    // this format.
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(s->w, static_cast<int>(std::ceil(layout.bounds.width * 2)));
    EXPECT_EQ(s->h, static_cast<int>(std::ceil(layout.bounds.height * 2)));
    EXPECT_GT(OpaquePixels(s), 300);
    // Straight alpha: an opaque pixel keeps the text colour whatever its coverage.
    bool sawColour = false;
    // One counter walks the pixels row by row: i / w is the row and i % w the column. It stops at
    // the first nearly opaque pixel with the exact text colour.
    for (int i = 0; i < s->w * s->h && !sawColour; ++i) {
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + (i / s->w) * s->pitch + (i % s->w) * 4;
        if (p[3] > 250) sawColour = p[0] == 0 && p[1] == 89 && p[2] == 171;
    }
    EXPECT_TRUE(sawColour);
    SDL_FreeSurface(s);
}

TEST_F(TextTest, MultiLanguageSamplePng) {
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::Japanese));
    TextStyle style;
    style.size = 26;
    style.color = Color::FromBytes(40, 40, 60);
    // The name in angle brackets is escaped, so it is drawn as text. Unlike the tags around it, it
    // must not reach the parser as markup.
    const std::string sample =
        "<size=34><b>Kinloom</b></size> <i>family trees</i> <u>underlined</u>\n"
        "<b><color=#0059AB>Mary</color></b> is the mother of <color=#C03030>" + EscapeRichText("<John>") + "</color>.\n"
        "谁是约翰的祖母？ ジョンのおばあさん。 존의 할머니\n"
        "مرحبا بالعالم · שלום עולם · สวัสดี · नमस्ते\n"
        "👩‍⚕️👨‍🍳🧑🏽‍🚒👵🇯🇵 ❤️";
    EXPECT_EQ(MissingGlyphs(fonts, sample, style), U"");
    TextLayout layout = LayoutText(fonts, sample, style, {640, 0});
    SDL_Surface* text = RasteriseText(layout);
    ASSERT_NE(text, nullptr);
    // The extra 20 pixels make a margin of 10 on each side, matching the offset of the blit.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, text->w + 20, text->h + 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 250, 246, 235, 255));
    // SDL uses only x and y of this rectangle to place the copy and ignores its width and height.
    SDL_Rect at{10, 10, text->w, text->h};
    SDL_BlitSurface(text, nullptr, page, &at);
    testsupport::TempDir dir;
    std::string path = (dir / "text_sample.png").string();
    EXPECT_EQ(IMG_SavePNG(page, path.c_str()), 0) << path;
    // Counted on the text surface, because the page is opaque everywhere and would pass with no
    // glyphs at all.
    EXPECT_GT(OpaquePixels(text), 2000);
    SDL_FreeSurface(page);
    SDL_FreeSurface(text);
}

TEST(TextFonts, OneSetPerEngineEndingWithIt) {
    testsupport::HeadlessEngine run;
    FontSet& fonts = FontSet::Current();
    // The current set must be the engine's own module, the same object and not an equal copy.
    EXPECT_EQ(&fonts, &run.GetEngine().Module<FontSet>());
    ASSERT_TRUE(fonts.LoadCjk(CjkLanguage::Korean));
    run.Restart();
    // The set is fetched again because the earlier reference belongs to the engine state before
    // the restart. Its Korean face must not carry over.
    FontSet& next = FontSet::Current();
    EXPECT_FALSE(next.IsLoaded("CJK-KR"));
    EXPECT_NE(MissingGlyphs(next, "할머니"), U"");
}
