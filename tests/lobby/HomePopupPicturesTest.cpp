/*
 * Takes off-screen pictures of the lobby's daily reward, race and daily challenge popups and hands
 * each to the shot check under its own file name. After a boot at level 12 each popup is created
 * through its handle, shown, stepped until it has settled, pictured and hidden. One instance
 * serves several pictures in a row, so a hide has to run out before the next show begins.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LobbyFixture.h"
#include "app/RaceService.h"
#include "engine/render/RenderSystem.h"
#include "features/challenges/DailyChallengeOfferWindow.h"
#include "features/challenges/DailyRewardWindow.h"
#include "features/race/RaceData.h"
#include "features/race/RaceOfferWindow.h"
#include "features/race/RaceResultWindow.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

class HomePopupPicturesTest : public lobbytest::LobbyTest {
protected:
    // Creation is a task that needs frames to pass, so the result is read only after stepping, for
    // at most 10 frames. The popup exists after this but is not shown yet.
    template <class T>
    T& Made(AddressableUI<T>* handle) {
        engine::Task<engine::Ref<T>> made = handle->GetAsync();
        EXPECT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
        return *made.Result();
    }
    // The 90 frames let the entrance end before the picture, and the 40 after the hide clear the
    // screen for the next popup. The name is only the middle part: "race_offer" becomes
    // kinloom_home_race_offer.png.
    void Shoot(const std::string& name, const std::function<void()>& show, const std::function<void()>& hide) {
        show();
        Step(90);
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_home_" + name + ".png");
        hide();
        Step(40);
    }
};

// The home popups off-screen, each with every text drawn.
TEST_F(HomePopupPicturesTest, EachHomePopupOffScreen) {
    // Set before the boot, so the lobby is built and drawn for the 720 by 1280 target from its
    // first frame.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(12);
    Step(60);
    if (Root().RaceOffer()->IsOpen()) Root().RaceOffer()->Get()->AnimateHide();  // the chain's own offer
    Step(40);
    auto& reward = Made(Root().DailyReward());
    const std::vector<SimpleGameItem> normal{SimpleGameItem::Coins(50)};
    const std::vector<SimpleGameItem> special{SimpleGameItem::Coins(200), SimpleGameItem::Hammers(5), {GameItemType::Hint, 2}};
    // The day index counts from zero: 0 is pictured as day 1, 3 as day 4 and 6 as day 7.
    Shoot("daily_reward_day1", [&] { reward.AnimateShow(0, normal, {}); }, [&] { reward.AnimateHide(); });
    Shoot("daily_reward_day4", [&] { reward.AnimateShow(3, normal, {}); }, [&] { reward.AnimateHide(); });
    Shoot("daily_reward_day4_doubled", [&] {
        reward.AnimateShow(3, normal, {});
        reward.AnimateDoubleReward();
    }, [&] { reward.AnimateHide(); });
    // Taken before the gift opens at the end of the entrance, then once it has opened.
    reward.AnimateShow(6, special, {});
    // Shoot is not used here because its fixed 90 frames leave no choice of moment: 20 frames stop
    // short of the gift opening, and 200 more go past it.
    Step(20);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_home_daily_reward_day7.png");
    Step(200);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_home_daily_reward_day7_opened.png");
    reward.AnimateHide();
    Step(40);

    RaceData& race = Global().Resolve<RaceService>().GetCurrentRace();
    auto& offer = Made(Root().RaceOffer());
    Shoot("race_offer", [&] { offer.AnimateShowUnlocked(race, 12, {}); }, [&] { offer.AnimateHide(); });
    Shoot("race_offer_locked", [&] { offer.AnimateShowLocked(11, {}); }, [&] { offer.AnimateHide(); });
    auto& result = Made(Root().RaceResult());
    Shoot("race_result_win", [&] { result.AnimateShow({SimpleGameItem::Coins(100)}, 2, {}); }, [&] { result.AnimateHide(); });
    // An empty reward list with place 4 gives the losing picture, where 100 coins with place 2
    // gave the winning one.
    Shoot("race_result_lose", [&] { result.AnimateShow({}, 4, {}); }, [&] { result.AnimateHide(); });
    auto& challenge = Made(Root().DailyChallengeOffer());
    Shoot("daily_challenge_offer", [&] { challenge.AnimateShow(engine::DateTime::Now(), {}); }, [&] { challenge.AnimateHide(); });
}

}  // namespace
