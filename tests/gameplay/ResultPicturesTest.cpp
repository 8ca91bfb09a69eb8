#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/SceneObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "foundation/config/DataEditor.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameSkinManager.h"
#include "game/manager/RootFixture.h"
#include "gameplay/BaseReviveView.h"
#include "gameplay/FailResultView.h"
#include "gameplay/WinChallengeResultView.h"
#include "gameplay/WinResultView.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The level-end screens drawn off screen, each over the game's own colours, as a player sees them.
class ResultPicturesTest : public RootTest {
protected:
    void Shoot(const std::string& name, const std::function<void(engine::SceneObject& canvas)>& show, int frames) {
        Restart();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        Started();
        DataEditor::Economy::General->LevelCanDoubleCoins = true;
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        show(canvas);
        Step(frames);
        const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
        const std::string file = keep ? std::string(keep) + "/" + name + ".png" : (shots / (name + ".png")).string();
        ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file)) << name;
        auto png = testsupport::PngImage::Load(file);
        ASSERT_FALSE(png.Empty()) << name;
        EXPECT_GT(png.ColourCount(3), 60u) << name << ": not a flat fill";
        auto& fonts = GetEngine().Module<engine::FontSet>();
        for (auto* text : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Text>()) {
            if (text->GetText().empty() || !text->GetSceneObject().IsActiveInHierarchy()) continue;
            EXPECT_TRUE(engine::MissingGlyphs(fonts, text->GetText(), text->GetStyle()).empty()) << name << ": " << text->GetText();
        }
    }
    testsupport::TempDir shots;
};

TEST_F(ResultPicturesTest, TheLevelEndScreens) {
    Shoot("win_result_fly_in", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3), {GameItemType::Hint, 1}}, GameplayMode::Default));
    }, 60 * 2 + 20);
    Shoot("win_result_buttons", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton(); });
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, GameplayMode::Default));
    }, 60 * 7);
    // After the double is watched: the doubled rewards beside Continue alone, no used button left blank.
    Shoot("win_result_doubled", [](engine::SceneObject& canvas) {
        auto& win = WinResultView::Build(canvas);
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton().OnComplete(win, [&win] { win.DoubleReward(true); }); });
        win.AnimateShow(WinResultData(true, 12, 240, 10, 30, 8, {SimpleGameItem::Coins(40), SimpleGameItem::Hammers(3)}, GameplayMode::Default));
    }, 60 * 10);
    Shoot("win_challenge_three_stars", [](engine::SceneObject& canvas) {
        auto& win = WinChallengeResultView::Build(canvas);
        win.PreButtonShowCallback.Add(win, [&win] { win.AnimateShowButton(); });
        win.AnimateShow(WinChallengeResultData(3, 240, {SimpleGameItem::Coins(60)}, 10, 0, 0, GameplayMode::Challenge));
    }, 60 * 7);
    Shoot("fail_result", [](engine::SceneObject& canvas) {
        auto& fail = FailResultView::Build(canvas);
        fail.PreButtonShowCallback.Add(fail, [&fail] { fail.AnimateShowButton(); });
        fail.AnimateShow(true, true);
    }, 60 * 3);
    Shoot("revive_coins_and_ads", [](engine::SceneObject& canvas) {
        auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
        revive.SetButtonState(BaseReviveView::ButtonState::CoinsAndAds);
        revive.SetIsCancelUseEnergy(true);
        revive.AnimateShow();
    }, 60 * 3);
    Shoot("revive_waiting_video", [](engine::SceneObject& canvas) {
        auto& revive = BaseReviveView::Build<DefReviveView>(canvas, "ReviveView");
        revive.SetButtonState(BaseReviveView::ButtonState::CoinsAndTimeoutAds);
        revive.SetButtonTime(DateTimeExtension::ToEpoch(engine::DateTime::Now()) + 90 * 60);
        revive.AnimateShow();
    }, 60 * 3);
    Shoot("skin_offer", [this](engine::SceneObject&) {
        auto* popup = Root().SkinOfferPopup();
        popup->SetOfferSkin(Root().SkinManager()->GetExclusiveUnownedSkin());
        popup->AnimateShow();
    }, 60 * 2);
}

}  // namespace
