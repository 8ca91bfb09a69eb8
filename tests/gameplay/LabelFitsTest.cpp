#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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
#include "gameplay/PowerupUnlockPopup.h"
#include "gameplay/UiCanvasFixture.h"
#include "scene_gameplay/GameplayViews.h"
#include "scene_gameplay/BoosterUnlockWindow.h"
#include "scene_gameplay/PowerupButtonNew.h"
#include "scene_gameplay/RegularGameplayView.h"

using namespace kinloom;

namespace {

class LabelFitsTest : public gameplaytest::UiCanvasFixture {
protected:
    // `body` once for each shipped language, with that language's fonts loaded.
    void InEveryLanguage(const std::function<void(Language)>& body) {
        auto& fallbacker = Create("Fonts").AddComponent<CJKFallbacker>();
        for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
            SCOPED_TRACE(LanguageName(item.Language));
            auto update = fallbacker.UpdateFallbackAsync(item.Language);
            ASSERT_TRUE(StepUntil([&] { return update.IsDone(); }, 10));
            body(item.Language);
        }
    }
    TranslationTable table;
};

// The unlock level under a locked power-up, in both generations' bars, stays on one line inside its place in
// every shipped language: a long word for "level" shrinks instead of wrapping under the circle.
TEST_F(LabelFitsTest, APowerupsUnlockLevelStaysOnOneLineInEveryLanguage) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    PowerupButton& old = PowerupButton::Build(Canvas(), PowerupType::Solve, "💡");
    GameplayViews::BuildRegularView(Canvas());
    auto* newer = GetWorld().FindFirstObjectOfType<PowerupButtonNew>(true);
    ASSERT_TRUE(newer);
    InEveryLanguage([&](Language language) {
        const std::string text = engine::Format(table.GetById(language, "home.level", "Lv. {0}"), 88);
        for (const engine::ui::Text* label : {old._lockLevelText.Get(), newer->_lockLevelText.Get()}) {
            ASSERT_TRUE(label);
            const engine::Vec2 box = label->GetRectTransform()->GetSize();
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, label->GetStyle(), box);
            EXPECT_EQ(layout.lines.size(), 1u) << text;
            EXPECT_TRUE(layout.fits) << text;
        }
        if (language == Language::Arabic) {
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
    });
}

// The power-up unlock windows' texts stay in their places in every shipped language, for each power-up: the
// newer window's title ("Hint Unlocked!") on one line inside the card's margins (the Japanese one ran from
// edge to edge), the old popup's description inside its box (three Japanese lines ran into the name).
TEST_F(LabelFitsTest, TheUnlockWindowsTextsStayInTheirPlacesInEveryLanguage) {
    PowerupUnlockPopup& old = PowerupUnlockPopup::Build(Canvas());
    ASSERT_TRUE(old._descText);
    const engine::ui::Text& description = *old._descText;
    auto& root = engine::SceneObject::CreateUI("BoosterUnlockWindow", &Canvas());
    BoosterUnlockWindow::BuildInto(root);
    auto* window = root.GetComponent<BoosterUnlockWindow>();
    ASSERT_TRUE(window && window->_unlockedText && window->_popupRectTransform);
    const engine::ui::Text& title = *window->_unlockedText;
    const float margin = 30;
    const float room = window->_popupRectTransform->GetSize().x - 2 * margin;
    InEveryLanguage([&](Language language) {
        for (auto [id, value] : {std::pair{"powerup.solve.unlock", 1}, {"powerup.eraser.unlock", 1}, {"powerup.freeze.unlock", 10}}) {
            const std::string text = engine::Format(table.GetById(language, id, ""), value);
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, description.GetStyle(), description.GetRectTransform()->GetSize());
            EXPECT_TRUE(layout.fits) << text;
        }
        for (const char* name : {"Hint", "Eraser", "Freeze"}) {
            const std::string text = engine::Format(table.GetById(language, "unlocked.booster", "{0} Unlocked!"),
                                                    table.GetById(language, std::string("currency.") + name, name));
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, title.GetStyle(), title.GetRectTransform()->GetSize());
            EXPECT_EQ(layout.lines.size(), 1u) << text;
            EXPECT_TRUE(layout.fits) << text;
            for (const auto& line : layout.lines) EXPECT_LE(line.width, room) << text << " reaches into the card's margin";
        }
    });
}

}  // namespace
