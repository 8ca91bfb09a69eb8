/*
 * Takes pictures of the skins tab and of the skin offer, story offer and graph unlock popups
 * through the real game and an offscreen backend. Every picture starts with Offscreen, which
 * restarts the game, so nothing set up for one carries into the next. State is set before the
 * scene or popup is shown, the steps let the animations finish, and ExpectShot then takes the
 * picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "features/stories_skins_shop/MenuSkinManager.h"
#include "features/stories_skins_shop/SkinItem.h"
#include "features/stories_skins_shop/SkinOfferPopup.h"
#include "features/stories_skins_shop/StoryGraphUnlockPopup.h"
#include "features/stories_skins_shop/StoryLevel.h"
#include "features/stories_skins_shop/StoryOfferPopup.h"
#include "game/GameCurrencyManager.h"
#include "game/GameSkinManager.h"
#include "game/GameStoryManager.h"
#include "game/manager/RootFixture.h"
#include "game/progress/GameProgressManager.h"
#include "menu/MainMenuManager.h"
#include "menu/MainMenuScene.h"
#include "support/OfferPopupRoad.h"
#include "menu/MenuNavButton.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The old skins tab and the offer popups drawn off screen at the reference size, as a player sees them.
class SkinTabPicturesTest : public RootTest {
protected:
    // The backend is set between Restart and Started, so the game comes up already drawing to the
    // 720 by 1280 target.
    GameManager& Offscreen() {
        Restart();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        return Started();
    }
};

TEST_F(SkinTabPicturesTest, TheFramesTab) {
    auto& gm = Offscreen();
    // Mode, level, coins and the owned frame are set before the menu scene loads, so the tab is
    // built from them and the tiles show the mix checked below.
    gm.ProgressManager()->SetProgressionMode(ProgressionMode::BlendHard);
    gm.ProgressManager()->SetLevelNumber(3, false);
    gm.CurrencyManager()->SetHardCurrency(900, false);
    gm.SkinManager()->OwnSkin("frame_silver", true, false);
    engine::SceneManager::Current().LoadScene(MainMenuScene::kSceneName);
    auto* menu = GetEngine().GetWorld().FindFirstObjectOfType<MainMenuManager>(true);
    ASSERT_TRUE(StepUntil([&] { return menu->IsStartUpDone(); }, 60));
    // The arrival offer would cover the tab in the picture.
    EXPECT_TRUE(testsupport::CloseArrivalOffers([this] { Step(); }));
    menu->GetNavButton("nav_skin")->_button->Press();
    Step(90);
    auto* tab = GetEngine().GetWorld().FindFirstObjectOfType<MenuSkinManager>(true);
    // A locked coin tile, a locked video tile with its sparkle, an owned unused one whose ribbon is gone, the
    // used one.
    EXPECT_TRUE(tab->FindItem(SkinType::Frame, "frame_gold")->_buyPriceGroupGO->IsActiveSelf());
    EXPECT_TRUE(tab->FindItem(SkinType::Frame, "frame_star")->_starParticleGO->IsActiveSelf());
    EXPECT_TRUE(tab->FindItem(SkinType::Frame, "frame_silver")->_useButton->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(tab->FindItem(SkinType::Frame, "frame_silver")->_bannerGO->IsActiveSelf());
    EXPECT_TRUE(tab->FindItem(SkinType::Frame, "frame_default")->_usedGO->IsActiveSelf());
    testsupport::ExpectShot(GetEngine(), dir, "old_skins_tab_frames.png");
}

TEST_F(SkinTabPicturesTest, TheOfferPopups) {
    {
        auto& gm = Offscreen();
        auto* popup = gm.SkinOfferPopup();
        popup->SetOfferSkin(gm.SkinManager()->GetSkinFrame("frame_star"));
        popup->AnimateShow();
        // Three seconds of steps outlast the entrance, whose last part, the close button, ends at
        // 1.2 + 0.55 + 0.4 = 2.15 s.
        Step(60 * 3);
        testsupport::ExpectShot(GetEngine(), dir, "old_skin_offer.png");
    }
    {
        auto& gm = Offscreen();
        auto* popup = gm.StoryOfferPopup();
        const StoryLevel* story = gm.StoryManager()->GetLevel("story_2");
        // The popup needs a real level, so a missing one ends the whole test here, including the
        // graph unlock picture.
        ASSERT_NE(story, nullptr);
        popup->SetOfferLevel(story, true, "");
        popup->AnimateShow();
        Step(60 * 3);
        EXPECT_TRUE(popup->_adsIconGO->IsActiveSelf());
        testsupport::ExpectShot(GetEngine(), dir, "old_story_offer.png");
    }
    {
        // Called only for the restart and the backend. This popup is not fetched from the game
        // manager but built on a canvas made here.
        Offscreen();
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& popup = StoryGraphUnlockPopup::Build(canvas);
        Step(1);
        popup.AnimateShow();
        // Two seconds are enough, as this popup has the 0.7 s panel entrance but none for its
        // buttons.
        Step(60 * 2);
        testsupport::ExpectShot(GetEngine(), dir, "old_graph_unlock.png");
    }
}

}  // namespace
