#include <gtest/gtest.h>

#include <string>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/CJKFallbacker.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/TranslationTable.h"
#include "game/PowerupType.h"
#include "gameplay/PowerupButton.h"
#include "gameplay/UiCanvasFixture.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/PowerupButtonNew.h"
#include "scene_gameplay/RegularGameplayView.h"

using namespace kinloom;

namespace {

class LabelFitsTest : public gameplaytest::UiCanvasFixture {};

// The unlock level under a locked power-up, in both generations' bars, stays on one line inside its place in
// every shipped language: a long word for "level" shrinks instead of wrapping under the circle.
TEST_F(LabelFitsTest, APowerupsUnlockLevelStaysOnOneLineInEveryLanguage) {
    PowerupButton& old = PowerupButton::Build(Canvas(), PowerupType::Solve, "💡");
    GameplayViews::BuildRegularView(Canvas());
    auto* newer = GetWorld().FindFirstObjectOfType<PowerupButtonNew>(true);
    ASSERT_TRUE(newer);
    auto& fallbacker = Create("Fonts").AddComponent<CJKFallbacker>();
    TranslationTable table;
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        SCOPED_TRACE(LanguageName(item.Language));
        auto update = fallbacker.UpdateFallbackAsync(item.Language);
        ASSERT_TRUE(StepUntil([&] { return update.IsDone(); }, 10));
        const std::string text = engine::Format(table.GetById(item.Language, "home.level", "Lv. {0}"), 88);
        for (const engine::ui::Text* label : {old._lockLevelText.Get(), newer->_lockLevelText.Get()}) {
            ASSERT_TRUE(label);
            const engine::Vec2 box = label->GetRectTransform()->GetSize();
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, label->GetStyle(), box);
            EXPECT_EQ(layout.lines.size(), 1u) << text;
            EXPECT_TRUE(layout.fits) << text;
        }
    }
}

}  // namespace
