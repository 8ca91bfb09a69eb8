#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Format.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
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
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/PowerupButtonNew.h"
#include "scene_gameplay/RegularGameplayView.h"

using namespace kinloom;

namespace {

class LabelFitsTest : public gameplaytest::UiCanvasFixture {};

// The unlock level under a locked power-up, in both generations' bars, stays on one line inside its place in
// every shipped language: a long word for "level" shrinks instead of wrapping under the circle.
TEST_F(LabelFitsTest, APowerupsUnlockLevelStaysOnOneLineInEveryLanguage) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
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
        if (item.Language == Language::Arabic) {
            // Both bars' locked buttons, as a player sees them.
            old.SetButtonState(PowerupButtonState::Locked);
            newer->SetAsLockedState();
            old._lockLevelText->SetText(text);
            newer->_lockLevelText->SetText(text);
            Step(2);
            const std::filesystem::path dir = "/tmp/LabelFitsTest_shots";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot((dir / "powerup_lock_ar.png").string()));
        }
    }
}

// The power-up unlock window's title ("Hint Unlocked!") stays on one line inside the card's margins in every
// shipped language, for each power-up: the Japanese title ran from one edge of the card to the other.
TEST_F(LabelFitsTest, TheUnlockWindowsTitleStaysInsideItsCardInEveryLanguage) {
    auto& root = engine::SceneObject::CreateUI("BoosterUnlockWindow", &Canvas());
    BoosterUnlockWindow::BuildInto(root);
    auto* window = root.GetComponent<BoosterUnlockWindow>();
    ASSERT_TRUE(window && window->_unlockedText && window->_popupRectTransform);
    const engine::ui::Text& title = *window->_unlockedText;
    const float margin = 30;
    const float room = window->_popupRectTransform->GetSize().x - 2 * margin;
    auto& fallbacker = Create("Fonts").AddComponent<CJKFallbacker>();
    TranslationTable table;
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        SCOPED_TRACE(LanguageName(item.Language));
        auto update = fallbacker.UpdateFallbackAsync(item.Language);
        ASSERT_TRUE(StepUntil([&] { return update.IsDone(); }, 10));
        for (const char* name : {"Hint", "Eraser", "Freeze"}) {
            const std::string text = engine::Format(table.GetById(item.Language, "unlocked.booster", "{0} Unlocked!"),
                                                    table.GetById(item.Language, std::string("currency.") + name, name));
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, title.GetStyle(), title.GetRectTransform()->GetSize());
            EXPECT_EQ(layout.lines.size(), 1u) << text;
            EXPECT_TRUE(layout.fits) << text;
            for (const auto& line : layout.lines) EXPECT_LE(line.width, room) << text << " reaches into the card's margin";
        }
    }
}

}  // namespace
