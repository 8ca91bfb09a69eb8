/*
 * Boots the lobby, opens its missing-hammers window and checks the text, the two buttons and the
 * reuse of the window object. Open takes the window from loading to visible, and the tests then
 * read its fields and press its buttons directly. A launch is judged by the signal counted in the
 * fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/signals/LoadGameplaySignal.h"
#include "engine/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/town/NotEnoughHammersWindow.h"
#include "lobby/UIRoot.h"
#include "sdk/liveops/Localization.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"

using namespace kinloom;

namespace {

// The lobby's window from its registry key, opened as the town section opens it: SetUp, then shown.
class NotEnoughHammersWindowTest : public lobbytest::LobbyTest {
protected:
    NotEnoughHammersWindowTest() {
        subs.push_back(bus().Subscribe<LoadGameplaySignal>([this](const LoadGameplaySignal&) { ++launches; }));
    }
    NotEnoughHammersWindow* Open(int missing) {
        engine::Task<engine::Ref<NotEnoughHammersWindow>> load = Root().NotEnoughHammers()->GetAsync();
        // Five frames are given for the load to finish. Get is null if it did not, and Open passes
        // that on, so callers assert before using the window.
        Step(5);
        NotEnoughHammersWindow* w = Root().NotEnoughHammers()->Get();
        if (!w) return nullptr;
        w->SetUp(missing);
        w->SetActive(true);
        Step();
        return w;
    }

    int launches = 0;
    // Declared after launches, so it is destroyed before the counter its callback writes to.
    std::vector<engine::Subscription> subs;
};

TEST_F(NotEnoughHammersWindowTest, StatesTheMissingHammersPlaysTheCurrentLevelAndCloses) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(3);
    NotEnoughHammersWindow* w = Open(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->missingHammersText->GetText(), "You need 4 more hammers");
    testsupport::TempDir shots;
    Step(30);  // the button shapes drawn as they stay
    testsupport::ExpectShot(GetEngine(), shots, "not_enough_hammers.png");

    w->playLevels->Press();
    EXPECT_EQ(launches, 1) << "the current main level is launched";
    EXPECT_TRUE(w->GetSceneObject().IsActiveSelf()) << "left open for the scene change to take away";

    // The window is still open from the first round, so this also covers setting it up again while
    // shown.
    w = Open(9);
    ASSERT_NE(w, nullptr);
    w->closeBtn->Press();
    EXPECT_FALSE(w->GetSceneObject().IsActiveSelf());
    // The window is inactive by now; the search with true still has to find it, and find one.
    EXPECT_EQ(GetEngine().GetWorld().FindObjectsOfType<NotEnoughHammersWindow>(true).size(), 1u) << "one window, reused";
}

TEST_F(NotEnoughHammersWindowTest, ARemoteTextWithABrokenPlaceholderIsShownAsItStands) {
    BootTo(3);
    // Replaced before Open, because SetUp is given the count there.
    sdk::liveops::Localization::Current().SetText("en", "UI/missing.hammers.text", "Need {0 hammers");
    NotEnoughHammersWindow* w = Open(2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->missingHammersText->GetText(), "Need {0 hammers");
}

}  // namespace
