#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizer.h"
#include "gameplay/GameplaySceneFixture.h"
#include "gameplay/HintView.h"
#include "support/PngImage.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// A couple and their two children, named, each clue naming the template it was made from.
const char* kNamedFamily = R"({
  "personData": [{"id": "M1", "name": "Arthur"}, {"id": "F1", "name": "Beth"}, {"id": "M2", "name": "Arlo"},
                 {"id": "F2", "name": "Mia"}],
  "sublevels": [{"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2", "F2"]}],
     "clues": [{"id": "F1", "clue": "{F1} is the wife of {M1}", "complete": "[ F1, M1 ]", "translationId": "clue.spouse_f_2"},
               {"id": "M2", "clue": "{M2} is {M1}'s son", "complete": "[ M2, M1 ]", "translationId": "clue.child_m_1"},
               {"id": "F2", "clue": "{F2} is the daughter of {F1}", "complete": "[ F2, F1 ]", "translationId": "clue.child_f_2"},
               {"id": "M1", "clue": "{M1} is {F2}'s father", "complete": "[ M1, F2 ]", "translationId": "clue.parent_m_1"}]}]})";

// The same family with clues written in Arabic that open with a name, as a level's own text (no translation).
const char* kNameLedArabicFamily = R"({
  "personData": [{"id": "M1", "name": "Arthur"}, {"id": "F1", "name": "Beth"}, {"id": "M2", "name": "Arlo"},
                 {"id": "F2", "name": "Mia"}],
  "sublevels": [{"id": "subLevel_0",
     "families": [{"id": "family_1", "parents": ["M1", "F1"], "children": ["M2", "F2"]}],
     "clues": [{"id": "F1", "clue": "{F1} هي زوجة {M1}", "complete": "[ F1, M1 ]"},
               {"id": "M2", "clue": "{M2} هو ابن {M1}", "complete": "[ M2, M1 ]"},
               {"id": "F2", "clue": "{F2} هي ابنة {F1}", "complete": "[ F2, F1 ]"},
               {"id": "M1", "clue": "{M1} هو والد {F2}", "complete": "[ M1, F2 ]"}]}]})";

// A view's box in the saved shot's pixels (y down): left, top, right, bottom.
std::array<int, 4> ShotBox(const engine::RectTransform& rect, const testsupport::PngImage& png) {
    const engine::Rect r = rect.GetRect();
    engine::Vec2 a, b;
    if (!engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, a) || !engine::ui::LocalToScreenPoint(rect, {r.xMax(), r.yMax()}, b))
        return {0, 0, 0, 0};
    return {static_cast<int>(std::min(a.x, b.x)), png.Height() - static_cast<int>(std::max(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), png.Height() - static_cast<int>(std::min(a.y, b.y))};
}

class ClueListLanguagesTest : public gameplaytest::GameplaySceneTest {
protected:
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        HintView* view = Find<HintView>();
        if (!view) return rows;
        for (int i = 0; i < view->RowCount(); ++i) rows.push_back(view->HintItems()[static_cast<size_t>(i)]->Text()->GetText());
        return rows;
    }
    // How far the ink of each row's text stays from its box's left and right edges, in the saved shot; rows
    // scrolled out of the panel have none.
    std::vector<std::pair<int, int>> RowInkMargins(const testsupport::PngImage& png) {
        std::vector<std::pair<int, int>> out;
        HintView* view = Find<HintView>();
        for (int i = 0; view && i < view->RowCount(); ++i) {
            const auto [left, top, right, bottom] = ShotBox(*view->HintItems()[static_cast<size_t>(i)]->Text()->GetRectTransform(), png);
            if (left >= right) continue;
            int first = right, last = left;
            for (int y = std::max(top, 0); y < std::min(bottom, png.Height()); ++y)
                for (int x = std::max(left, 0); x < std::min(right, png.Width()); ++x) {
                    const uint32_t p = png.Pixel(x, y);
                    if (((p >> 16) & 0xFF) < 140 && ((p >> 8) & 0xFF) < 140 && (p & 0xFF) < 140) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
                }
            if (first <= last) out.emplace_back(first - left, right - 1 - last);
        }
        return out;
    }
    void Speak(Language language) {
        GameManager::Current()->Localizer()->SetActiveLanguage(language);
        Step(4);
    }
    // The level played in `language` on a 720x1280 screen; the folder its shots go to.
    std::filesystem::path OpenAt720x1280(Language language, const char* level) {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        StartCore();
        Speak(language);
        UseLevel(gameplaytest::AssetOf(level));
        Open();
        Step(30);
        const std::filesystem::path dir = "/tmp/ClueListLanguagesTest_shots";
        std::filesystem::create_directories(dir);
        return dir;
    }
};

// The play screen's clue list in Japanese and Arabic: every clue in the language with the names in place, and
// worded again when the language changes during play; Japanese rows start by their bullet, Arabic ones at the
// right edge, where that script starts reading.
TEST_F(ClueListLanguagesTest, TheClueListSpeaksThePlayersLanguage) {
    const std::filesystem::path dir = OpenAt720x1280(Language::Japanese, kNamedFamily);
    struct Case {
        Language language;
        const char* shot;
        bool fromTheRight;  // each row starts at its box's right edge
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {Language::Japanese, "clue_list_ja.png", false,
         {"<u>Arthur</u>の妻は<u>Beth</u>です", "<u>Arlo</u>は<u>Arthur</u>の息子です", "<u>Beth</u>の娘は<u>Mia</u>です",
          "<u>Arthur</u>は<u>Mia</u>の父親です"}},
        {Language::Arabic, "clue_list_ar.png", true,
         {"زوجة <u>Arthur</u> هي <u>Beth</u>", "ابن <u>Arthur</u> هو <u>Arlo</u>", "ابنة <u>Beth</u> هي <u>Mia</u>",
          "والد <u>Mia</u> هو <u>Arthur</u>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        Speak(c.language);
        std::vector<std::string> rows = Rows();
        std::vector<std::string> expected = c.rows;
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());  // the list shuffles its clues
        EXPECT_EQ(rows, expected);
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot((dir / c.shot).string()));
        auto png = testsupport::PngImage::Load((dir / c.shot).string());
        EXPECT_GT(png.ColourCount(3), 300u);
        const auto margins = RowInkMargins(png);
        EXPECT_GE(margins.size(), 3u) << "the rows the panel shows";
        for (const auto& [left, right] : margins) EXPECT_LT(c.fromTheRight ? right : left, 6) << left << " " << right;
    }
}

// An Arabic clue that opens with a (Latin) name still reads from the right in Arabic: its row starts at the right
// edge with the bullet there, and while the eraser picks a clue the arrow beside the text points left, at it,
// inside the row (clear of the scroll bar). The same texts in English read from their first letter, the name:
// rows from the left, arrows on the left pointing right.
TEST_F(ClueListLanguagesTest, ANameLedArabicClueReadsFromTheRightWithItsArrowPointingAtIt) {
    const std::filesystem::path dir = OpenAt720x1280(Language::Arabic, kNameLedArabicFamily);
    HintView* view = Find<HintView>();
    ASSERT_NE(view, nullptr);
    auto shoot = [&](const std::string& name) {
        EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot((dir / name).string()));
        return testsupport::PngImage::Load((dir / name).string());
    };
    auto selectable = [&](bool on) {
        for (int i = 0; i < view->RowCount(); ++i) view->HintItems()[static_cast<size_t>(i)]->SetAndAnimateSelectable(on);
        Step(40);
    };
    struct Case {
        Language language;
        const char* name;
        bool fromTheRight;
    };
    // The first row's arrow as drawn: its red ink, row by row, left to right.
    std::vector<std::vector<std::string>> arrowInk;
    for (const Case& c : {Case{Language::Arabic, "ar", true}, Case{Language::English, "en", false}}) {
        SCOPED_TRACE(c.name);
        Speak(c.language);
        testsupport::PngImage png = shoot(std::string("clue_list_name_led_") + c.name + ".png");
        const auto margins = RowInkMargins(png);
        EXPECT_GE(margins.size(), 3u) << "the rows the panel shows";
        for (const auto& [left, right] : margins) EXPECT_LT(c.fromTheRight ? right : left, 6) << left << " " << right;

        selectable(true);
        png = shoot(std::string("clue_list_name_led_arrows_") + c.name + ".png");
        int arrows = 0;
        bool kept = false;
        const auto [panelLeft, panelTop, panelRight, panelBottom] = ShotBox(*view->_backgroundRenderer->GetRectTransform(), png);
        ASSERT_TRUE(view->_scrollTrack && view->_scrollTrack->GetSceneObject().IsActiveInHierarchy()) << "four rows overflow the panel";
        const int trackLeft = ShotBox(*view->_scrollTrack, png)[0];
        for (int i = 0; i < view->RowCount(); ++i) {
            HintItem& row = *view->HintItems()[static_cast<size_t>(i)];
            SCOPED_TRACE(row.Text()->GetText());
            const auto [rowLeft, rowTop, rowRight, rowBottom] = ShotBox(*row.GetSceneObject().GetRectTransform(), png);
            const auto [textLeft, textTop, textRight, textBottom] = ShotBox(*row.Text()->GetRectTransform(), png);
            if (rowTop < panelTop || rowBottom > panelBottom) continue;  // scrolled out of the panel
            const auto [bl, bt, br, bb] = ShotBox(*row._bulletImage->GetSceneObject().GetRectTransform(), png);
            EXPECT_EQ((bl + br) / 2 > (textLeft + textRight) / 2, c.fromTheRight) << "the bullet on the side the row starts";
            // The arrow's red ink in the row's margin before its text, out to the panel's edge.
            const int from = c.fromTheRight ? textRight : 0, to = c.fromTheRight ? png.Width() : textLeft;
            int first = to, last = from, top = rowBottom, bottom = rowTop;
            auto red = [&](int x, int y) {
                const uint32_t p = png.Pixel(x, y);
                return ((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 130 && (p & 0xFF) < 120;
            };
            for (int y = rowTop; y < rowBottom; ++y)
                for (int x = from; x < to; ++x)
                    if (red(x, y)) {
                        first = std::min(first, x), last = std::max(last, x);
                        top = std::min(top, y), bottom = std::max(bottom, y);
                    }
            if (last - first < 8) continue;
            ++arrows;
            EXPECT_GE(first, rowLeft - 16) << "beside the row";
            EXPECT_LE(last, rowRight) << "inside the row";
            EXPECT_LT(last + 1, trackLeft) << "clear of the scroll bar (drawn over what it meets); row " << rowLeft << ".." << rowRight << ", text " << textLeft << ".." << textRight << ", ink " << first << ".." << last;
            if (std::exchange(kept, true)) continue;
            std::vector<std::string> ink;
            for (int y = top; y <= bottom; ++y) {
                ink.emplace_back();
                for (int x = first; x <= last; ++x) ink.back() += red(x, y) ? '#' : '.';
            }
            arrowInk.push_back(ink);
        }
        EXPECT_GE(arrows, 3) << "arrows drawn";
        selectable(false);
    }
    // The right-to-left arrow is the left-to-right one (pointing right, at its text) turned round.
    ASSERT_EQ(arrowInk.size(), 2u);
    auto differing = [](const std::vector<std::string>& a, const std::vector<std::string>& b, bool mirrored) {
        int n = 0;
        for (size_t y = 0; y < std::min(a.size(), b.size()); ++y)
            for (size_t x = 0; x < std::min(a[y].size(), b[y].size()); ++x)
                n += a[y][x] != (mirrored ? b[y][b[y].size() - 1 - x] : b[y][x]);
        return n;
    };
    const int asDrawn = differing(arrowInk[0], arrowInk[1], false), turned = differing(arrowInk[0], arrowInk[1], true);
    std::string picture;
    for (size_t y = 0; y < std::max(arrowInk[0].size(), arrowInk[1].size()); ++y)
        picture += (y < arrowInk[0].size() ? arrowInk[0][y] : "") + "   " + (y < arrowInk[1].size() ? arrowInk[1][y] : "") + "\n";
    EXPECT_LT(turned * 3, asDrawn) << "right to left, then left to right:\n" << picture;
}

// The language changes while the pick arrows are still sliding in: once they settle, every arrow stands on the
// side its text now starts from and points at it (turned round for a right-to-left row), both ways.
TEST_F(ClueListLanguagesTest, ALanguageChangeWhileTheArrowsSlideInLeavesThemPointingAtTheirText) {
    OpenAt720x1280(Language::English, kNameLedArabicFamily);
    HintView* view = Find<HintView>();
    ASSERT_NE(view, nullptr);
    struct Case {
        Language from, to;
        bool fromTheRight;
    };
    for (const Case& c : {Case{Language::English, Language::Arabic, true}, Case{Language::Arabic, Language::English, false}}) {
        SCOPED_TRACE(c.fromTheRight ? "to Arabic" : "to English");
        Speak(c.from);
        for (int i = 0; i < view->RowCount(); ++i) view->HintItems()[static_cast<size_t>(i)]->SetAndAnimateSelectable(true);
        Step(2);
        Speak(c.to);
        Step(60);
        for (int i = 0; i < view->RowCount(); ++i) {
            HintItem& row = *view->HintItems()[static_cast<size_t>(i)];
            SCOPED_TRACE(row.Text()->GetText());
            const engine::RectTransform& arrow = *row._arrowImage->GetSceneObject().GetRectTransform();
            const engine::RectTransform& text = *row.Text()->GetRectTransform();
            engine::Vec2 arrowAt, textAt;
            ASSERT_TRUE(engine::ui::LocalToScreenPoint(arrow, arrow.GetRect().Center(), arrowAt));
            ASSERT_TRUE(engine::ui::LocalToScreenPoint(text, text.GetRect().Center(), textAt));
            EXPECT_EQ(arrowAt.x > textAt.x, c.fromTheRight) << "beside the side the text starts";
            EXPECT_FLOAT_EQ(arrow.GetSceneObject().GetTransform().GetLocalScale().x, c.fromTheRight ? -1.f : 1.f)
                << "pointing at the text";
        }
        for (int i = 0; i < view->RowCount(); ++i) view->HintItems()[static_cast<size_t>(i)]->SetAndAnimateSelectable(false);
        Step(40);
    }
}

}  // namespace
