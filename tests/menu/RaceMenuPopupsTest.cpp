#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Particles.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/race/GameRaceManager.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferPopup.h"
#include "features/race/RaceRewardBoxNew.h"
#include "game/GameManager.h"
#include "game/progress/GameProgressManager.h"
#include "menu/OldMenuOnClock.h"

using namespace kinloom;

namespace {

// The race popups of the old main menu, shown by hand on a race the test arranges.
class RaceMenuPopupsTest : public OldMenuOnClockTest {
protected:
    void SetUp() override {
        OldMenuOnClockTest::SetUp();
        SetClaimable(false);
        auto& gm = Started();
        gm.ProgressManager()->SetLevelNumber(12, false);
        Open();
        Step(30);
        gm.RaceManager()->RefreshRaceData();
        race = gm.RaceManager()->GetCurrentRace();
        for (auto* p : std::initializer_list<MenuPopup*>{menu->_raceOfferPopup.Get()}) p->CompleteHide();
    }
    static std::string Content(MenuPopup& popup) { return popup._contentText ? popup._contentText->GetText() : std::string(); }
    static bool BalloonShown(const engine::Ref<RaceRewardBoxNew>& box) { return box->balloon->IsShow(); }

    RaceData race;
};

TEST_F(RaceMenuPopupsTest, TheOfferShowsTheOneJoinButtonOfThePriceAndTheLevelToFinish) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    struct Case {
        const char* name;
        PaymentType type;
        engine::ui::Button* shown;
    };
    const std::vector<Case> cases{
        {"coins", PaymentType::HardCurrency, offer._coinJoinButton.Get()},
        {"free", PaymentType::None, offer._button.Get()},
        {"advertisement", PaymentType::Ads, offer._adsJoinButton.Get()},
        {"hammers: no way to pay here", PaymentType::TownCurrency, nullptr},
    };
    race._raceLevelCount = 17;
    race._paymentCost = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        race._paymentType = c.type;
        offer.AnimateShowUnlocked(race, 11, nullptr);
        Step(30);
        EXPECT_EQ(offer.JoinButton(), c.shown);
        for (auto* b : {offer._button.Get(), offer._coinJoinButton.Get(), offer._adsJoinButton.Get()})
            EXPECT_EQ(b->GetSceneObject().IsActiveSelf(), b == c.shown);
        EXPECT_EQ(Content(offer), "Be the first to finish <color=#F9FF00>level 27</color> and win the grand prize!");
        EXPECT_FALSE(offer.IsLocked());
    }
    EXPECT_EQ(offer._coinCostText->GetText(), "50");

    offer.AnimateShowLocked(11, nullptr);
    Step(30);
    EXPECT_TRUE(offer.IsLocked());
    EXPECT_EQ(Content(offer), "Reach <color=#F9FF00>level 11</color> to unlock Race Mode");
    EXPECT_EQ(offer.JoinButton(), nullptr);
    EXPECT_FALSE(offer._unlockedGroup->IsActiveSelf());
    EXPECT_TRUE(offer._lockedGroup->IsActiveSelf());
}

TEST_F(RaceMenuPopupsTest, OneBalloonAtATimeAndEachShowStartsWithNone) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    ASSERT_GE(offer._rewardBoxes.size(), 2u);
    ASSERT_GE(race._rewards.size(), offer._rewardBoxes.size());
    const auto& boxes = offer._rewardBoxes;
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(30);
    for (const auto& box : boxes) EXPECT_FALSE(BalloonShown(box));
    boxes[0]->buttons[0]->Press();
    EXPECT_TRUE(BalloonShown(boxes[0]));
    boxes[0]->buttons[0]->Press();
    EXPECT_FALSE(BalloonShown(boxes[0])) << "a second tap hides it";
    boxes[0]->buttons[0]->Press();
    boxes[1]->buttons[0]->Press();
    EXPECT_TRUE(BalloonShown(boxes[1]));
    EXPECT_FALSE(BalloonShown(boxes[0])) << "another box's tap hides the first";
    Step(30);
    offer.AnimateShowUnlocked(race, 12, nullptr);
    for (const auto& box : boxes) EXPECT_FALSE(BalloonShown(box)) << "hidden again at the next show";
    EXPECT_EQ(boxes[1]->balloon->GetSceneObject().GetTransform().GetLocalScale().x, 0.f);
}

TEST_F(RaceMenuPopupsTest, FewerRewardsThanBoxesHideTheExtraBoxes) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    race._rewards.resize(1);
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(5);
    for (size_t i = 0; i < offer._rewardBoxes.size(); ++i) EXPECT_EQ(offer._rewardBoxes[i]->GetSceneObject().IsActiveSelf(), i == 0);
}

TEST_F(RaceMenuPopupsTest, TheOfferCloseHidesThenCallsBackAndItsParticlesRunOnlyWhileShown) {
    RaceOfferPopup& offer = *menu->_raceOfferPopup;
    EXPECT_FALSE(offer._particles->IsEmitting());
    bool hiddenFirst = false;
    int closes = 0;
    auto closed = offer.CloseCallback.Add(*menu, [&] {
        hiddenFirst = !offer.IsShow();
        ++closes;
    });
    offer.AnimateShowUnlocked(race, 12, nullptr);
    Step(30);
    EXPECT_TRUE(offer.IsShow());
    EXPECT_TRUE(offer._particles->IsEmitting());
    offer._closeButton->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hiddenFirst);
    EXPECT_FALSE(offer._particles->IsEmitting());
    Step(60);
    EXPECT_EQ(offer._canvasGroup->GetAlpha(), 0.f);
    closed.Disconnect();
}

}  // namespace
