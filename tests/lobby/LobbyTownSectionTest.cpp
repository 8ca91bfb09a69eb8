#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyRebootFixture.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/town/AddPersonButton.h"
#include "features/town/Town.h"
#include "features/town/TownLockBar.h"
#include "features/town/TownPerson.h"
#include "features/town/TownSectionHandler.h"
#include "features/town/TownService.h"
#include "features/town/TownWindow.h"
#include "lobby/BuildButton.h"
#include "lobby/TownInfoArea.h"
#include "support/ScreenShot.h"

using namespace kinloom;

namespace {

// The shipped lobby and towns, reached and left by taps as a player would (level 1 itself opens in the level).
class LobbyTownSectionTest : public lobbytest::LobbyRebootTest {
protected:
    TownWindow& Window() { return *Root().TownWindow().Get(); }
    TownSectionHandler& Handler() { return Lobby()->Resolve<TownSectionHandler>(); }
    Town* Focus() { return Lobby()->Resolve<TownService>().FocusTown(); }
    static bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveInHierarchy(); }
    void TapButton(const engine::ui::Button* b) {
        ASSERT_NE(b, nullptr);
        Tap(*b->GetSceneObject().GetRectTransform());
        Step(45);
    }
    void OpenTown() {
        TapButton(Play().buildButton->button.Get());
        ASSERT_EQ(Shown(), std::vector<Type>{Type::Town});
        ASSERT_TRUE(StepUntil([&] { return Handler().IsReady(); }, 120));
    }
};

TEST_F(LobbyTownSectionTest, TheBuildButtonOpensTheFirstTownTheArrowsVisitTheLockedOneAndCloseLeadsBackToPlay) {
    BootTo(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town1");
    EXPECT_TRUE(On(Focus()));
    EXPECT_FALSE(Window().townInfo->townTitle->GetText().empty());
    EXPECT_FALSE(On(Window()._lockBar.Get()));
    EXPECT_FALSE(On(Window()._prevTownButton.Get()));
    EXPECT_TRUE(On(Window()._addPersonButton.Get()));

    TapButton(Window()._nextTownButton.Get());
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town2");
    EXPECT_TRUE(On(Window()._lockBar.Get()));
    EXPECT_EQ(Window()._lockBar->_descText->GetText(), "Complete previous town to unlock");
    EXPECT_FALSE(On(Window()._addPersonButton.Get()));

    TapButton(Window()._prevTownButton.Get());
    EXPECT_EQ(Focus()->TownId, "town1");
    // A language change writes the title again.
    engine::ui::Text& title = *Window().townInfo->townTitle;
    const std::string translated = title.GetText();
    title.SetText("stale");
    bus().Publish(ActiveLanguageChangedSignal(Language::English));
    EXPECT_EQ(title.GetText(), translated);
    TapButton(Window()._closeButton.Get());
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
}

TEST_F(LobbyTownSectionTest, ARestartShowsTheSameTownAndTheSavedBarPersons) {
    BootTo(2);
    OpenTown();
    Handler().CreatePerson(TownPersonData("Qw12Er34", "Man_Dark", "Ben"));
    Focus()->SetBirthCount(1);
    Handler().SaveData();
    Reboot(2);
    OpenTown();
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->TownId, "town1");
    EXPECT_EQ(Focus()->BirthCount, 1);
    ASSERT_EQ(Handler().Persons().size(), 1u);
    EXPECT_EQ(Handler().Persons()[0]->ToData().Id(), "Qw12Er34");
}

// Off-screen, every text drawn: the section on the first town, then on the locked second.
TEST_F(LobbyTownSectionTest, TheTownSectionOnTheFirstTownAndOnALockedOneOffScreen) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    BootTo(2);
    OpenTown();
    Step(30);
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_town1.png");
    TapButton(Window()._nextTownButton.Get());
    Step(30);
    ASSERT_TRUE(On(Window()._lockBar.Get()));
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_town_section_locked.png");
}

}  // namespace
