#include "gameplay/modes/ChallengePlayFixture.h"
#include "sdk/ads/AdLayer.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/OfferPopupRoad.h"

namespace challengetest {
namespace {

// The challenge as a player sees it on the 720x1280 screen: the intro card over the whole tree, the play
// with its bar, stars, timer and the extension offered, and the win with its stars.
class ChallengePictureTest : public ChallengePlayTest {
protected:
    ChallengePictureTest() {
        offscreen = true;
        adFill = "always";
    }
    testsupport::TempDir dir;
};

TEST_F(ChallengePictureTest, IntroPlayAndWin) {
    Open();
    testsupport::ExpectShot(GetEngine(), dir, "challenge_intro.png");
    Find<kinloom::ChallengeIntroPopup>()->_button->Press();
    ASSERT_TRUE(StepUntil([&] { return Find<kinloom::PersonDragger>()->IsEnabled(); }, 60 * 10));
    ASSERT_TRUE(StepUntil([] { return sdk::ads::AdLayer::Current().IsRewardedReady(); }, 60 * 5));
    clock->SetTimeLeft(52);
    ASSERT_TRUE(StepUntil([&] { return loop->IsExtendShown(); }, 90));
    Step(40);
    testsupport::ExpectShot(GetEngine(), dir, "challenge_play_extension.png");
    clock->SetTimeLeft(100);
    Step(40);
    WinWith(80);
    ASSERT_TRUE(testsupport::StepUntilPastOffers([this] { Step(); }, [&] { return WinButtonsUp(); }, 60 * 20));
    EXPECT_TRUE(StepUntil([&] { return Win().LitStars() == 3; }, 60 * 5)) << "80 s left: three stars";
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "challenge_win.png");
}

}  // namespace
}  // namespace challengetest
