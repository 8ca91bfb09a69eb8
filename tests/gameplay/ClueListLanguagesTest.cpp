#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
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
            const engine::RectTransform& rect = *view->HintItems()[static_cast<size_t>(i)]->Text()->GetRectTransform();
            const engine::Rect r = rect.GetRect();
            engine::Vec2 lo, hi;
            if (!engine::ui::LocalToScreenPoint(rect, {r.x, r.y}, lo) || !engine::ui::LocalToScreenPoint(rect, {r.xMax(), r.yMax()}, hi))
                continue;
            const int left = static_cast<int>(lo.x), right = static_cast<int>(hi.x);
            const int top = png.Height() - static_cast<int>(hi.y), bottom = png.Height() - static_cast<int>(lo.y);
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
};

// The play screen's clue list in Japanese and Arabic: every clue in the language with the names in place, and
// worded again when the language changes during play; Japanese rows start by their bullet, Arabic ones at the
// right edge, where that script starts reading.
TEST_F(ClueListLanguagesTest, TheClueListSpeaksThePlayersLanguage) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    StartCore();
    Speak(Language::Japanese);
    UseLevel(gameplaytest::AssetOf(kNamedFamily));
    Open();
    Step(30);
    const std::filesystem::path dir = "/tmp/ClueListLanguagesTest_shots";
    std::filesystem::create_directories(dir);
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

}  // namespace
