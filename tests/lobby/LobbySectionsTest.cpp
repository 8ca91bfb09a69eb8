/*
 * Checks the lobby's sections, footer tabs and windows in a headless lobby that is booted anew for
 * each test. A test asks for a section by pressing a tab, through Ask, or by initializing the menu
 * handler again, then steps frames and compares what the bus reported, which section is shown and
 * which tabs are lit. Later tests cover the windows made under the lobby root, the translated
 * titles, and the layout of titles and story rows. Changes spread over several frames, so most
 * checks come after a Step.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "app/HomePopupData.h"
#include "app/RuntimeData.h"
#include "app/signals/ActiveLanguageChangedSignal.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/Registry.h"
#include "engine/SceneManager.h"
#include "foundation/ui/AdInfoWindow.h"
#include "foundation/localisation/LanguageConfig.h"
#include "foundation/localisation/LocalizerService.h"
#include "lobby/FooterArea.h"
#include "lobby/MainMenuHandler.h"
#include "game/CurrencyView.h"
#include "liveops/NoAdsPanel.h"
#include "lobby/HeaderArea.h"
#include "lobby/MenuButton.h"
#include "engine/RectTransform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ViewBuilder.h"
#include "features/stories_skins_shop/SkinWindow.h"
#include "features/stories_skins_shop/StoryWindow.h"
#include "features/stories_skins_shop/StoryItemNew.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "support/ScreenShot.h"
#include "lobby/PlaySectionHandler.h"
#include "lobby/SectionHandler.h"

using namespace kinloom;

namespace {

class LobbySectionsTest : public lobbytest::LobbyTest {
protected:
    // The boot itself already reports Play into sectionsSet, so a test that wants to see only its
    // own reports clears the list first.
    void SetUp() override { BootTo(6); }
    SectionHandler& Sections() { return Lobby()->Resolve<SectionHandler>(); }
    // Goes through the button, as a player's press does, and advances no frames: the caller steps
    // before looking at the result. A missing tab fails the test but returns only from this
    // helper.
    void Tap(Type type) {
        MenuButton* tab = Tab(type);
        ASSERT_NE(tab, nullptr);
        tab->button->Press();
    }
    // Returns the whole list rather than the first hit, so two tabs lit at once fail a comparison
    // with a single type.
    std::vector<Type> ActiveTabs() {
        std::vector<Type> out;
        for (const auto& t : Footer().footerItems)
            if (t->IsActive()) out.push_back(t->SectionType);
        return out;
    }
};

TEST_F(LobbySectionsTest, TheLobbyOpensOnPlayAndReportsItOnce) {
    // Comparing the whole list also catches a second report of the same section, which a look at
    // the last entry would miss.
    EXPECT_EQ(sectionsSet, std::vector<Type>{Type::Play});
    EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
    EXPECT_EQ(ActiveTabs(), std::vector<Type>{Type::Play});
    EXPECT_TRUE(Global().Resolve<LoadingStateService>().IsLobbyReady());
    EXPECT_TRUE(Play().GetSceneObject().IsActiveInHierarchy());
}

TEST_F(LobbySectionsTest, TheFirstSectionFollowsTheModeThePlayerComesBackFrom) {
    struct Case {
        std::optional<GameplayMode> from;
        Type first;
    } cases[] = {
        {GameplayMode::StoryClassic, Type::Story},   {GameplayMode::Default, Type::Play},
        {GameplayMode::StoryGraph, Type::Story},     {GameplayMode::DailyChallenge, Type::Calendar},
        {GameplayMode::Challenge, Type::Play},       {GameplayMode::DailyChallenge, Type::Calendar},
        {std::nullopt, Type::Play},
    };
    // All rows run on the same lobby, so each one also starts from the section the row before it
    // left open.
    for (const Case& c : cases) {
        // Has to be set before Initialize, which chooses the first section from it.
        RuntimeData::HomePopupData().ComingFromLevelType = c.from;
        Lobby()->Resolve<MainMenuHandler>().Initialize();
        Step(8);
        EXPECT_EQ(Sections().GetActiveSection(), c.first) << static_cast<int>(c.first);
        EXPECT_EQ(Shown(), std::vector<Type>{c.first});
        EXPECT_EQ(sectionsSet.back(), c.first);
        // The mode stays for the home popup chain, which uses up a main level's return on the play section.
        const auto kept = c.from == GameplayMode::Default ? std::nullopt : c.from;
        // After a return from Default the value reads empty, while after StoryClassic it is still
        // StoryClassic.
        EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, kept);
    }
}

TEST_F(LobbySectionsTest, TapsOnTheActiveTabAndTheShopTabLeaveTheSectionAsItIs) {
    int messages = 0;
    // Stands in for any other listener on the bus. The subscription is held in a local, so it
    // lasts for both taps, and the counter it refers to is declared before it and outlives it.
    engine::Subscription listener = bus().SubscribeAsync<MenuButton::ToggleSection>(
        [&messages](const MenuButton::ToggleSection&, engine::CancelToken) -> engine::Task<> {
            ++messages;
            return {};
        });
    for (Type tapped : {Type::Play, Type::Shop}) {
        // Drops the boot's report, and then the previous round's, so an empty list means this tap
        // set no section.
        sectionsSet.clear();
        engine::LogCapture log;
        Tap(tapped);
        Step(8);
        EXPECT_TRUE(sectionsSet.empty()) << static_cast<int>(tapped);
        EXPECT_EQ(Sections().GetActiveSection(), Type::Play);
        EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
        EXPECT_EQ(ActiveTabs(), std::vector<Type>{Type::Play});
        EXPECT_TRUE(FooterShown());
        // Every other listener still hears the tap; the play section counts it as the last section asked.
        EXPECT_EQ(Lobby()->Resolve<PlaySectionHandler>().LastSection(), tapped);
        if (tapped == Type::Shop) {
            EXPECT_TRUE(log.Contains("main_shop from footer")) << "the shop opens at placement footer";
        }
    }
    // One message for each of the two taps, even though neither changed the section.
    EXPECT_EQ(messages, 2);
}

TEST_F(LobbySectionsTest, TheTownHidesTheFooterAndAnActiveTabHidesItsDot) {
    MenuButton& story = *Tab(Type::Story);
    MenuButton& calendar = *Tab(Type::Calendar);
    story.SetNotification(true);
    calendar.SetNotification(true);
    // Exempts the calendar from the rule the story tab follows: its dot stays on even while its
    // own section is open.
    calendar.ignoreNotifSet = true;
    // The rows depend on their order. The story dot is lit in the first Town row, goes out when
    // Story opens in the second, and stays out in the later Town row because nothing sets it
    // again.
    struct Case {
        Type type;
        bool footer;
        bool storyDot;
        bool calendarDot;
    } cases[] = {{Type::Town, false, true, true},
                 {Type::Story, true, false, true},
                 {Type::Calendar, true, false, true},
                 {Type::Town, false, false, true},
                 {Type::Play, true, false, true}};
    for (const Case& c : cases) {
        Ask(c.type);
        Step(8);
        EXPECT_EQ(sectionsSet.back(), c.type);
        EXPECT_EQ(FooterShown(), c.footer) << static_cast<int>(c.type);
        EXPECT_EQ(story.notification->IsActiveSelf(), c.storyDot) << static_cast<int>(c.type);
        EXPECT_EQ(calendar.notification->IsActiveSelf(), c.calendarDot) << static_cast<int>(c.type);
        // Only the shown section's tab plays its active look.
        for (const auto& t : Footer().footerItems)
            EXPECT_EQ(t->buttonAnim->GetBool(MenuButton::ActiveStateParam), t->SectionType == c.type) << t->GetSceneObject().GetName();
    }
}

TEST_F(LobbySectionsTest, AFooterOfNTabsTakesNFrames) {
    const int tabs = static_cast<int>(Footer().footerItems.size());
    // With a single tab the loop below would not run and the wait would go unchecked.
    ASSERT_GE(tabs, 2);
    // Calls the footer directly and keeps the task, so its progress can be polled frame by frame.
    // With five tabs it must be pending after frames 1 to 4 and done after the fifth.
    engine::Task<> toggle = Footer().ToggleFooter(Type::Story);
    for (int i = 1; i < tabs; ++i) {
        Step();
        EXPECT_FALSE(toggle.IsDone()) << "after " << i << " frames";
    }
    Step();
    EXPECT_TRUE(toggle.IsDone());
}

TEST_F(LobbySectionsTest, ALanguageChangeTranslatesTheFooterAgain) {
    engine::ui::Text& title = *Tab(Type::Story)->sectionTitle;
    const std::string translated = title.GetText();
    ASSERT_FALSE(translated.empty());
    // Overwrites the title so that a signal nobody handles leaves "stale" behind and fails the
    // comparison.
    title.SetText("stale");
    // No frame is stepped before the check, so the footer must translate within the publish
    // itself.
    bus().Publish(ActiveLanguageChangedSignal(Language::English));
    EXPECT_EQ(title.GetText(), translated);
}

// The lobby's registry makes its windows through the lobby's own scope, under its windows panel.
TEST_F(LobbySectionsTest, ALobbyWindowIsMadeUnderTheLobbysWindowsPanel) {
    // Registers a bare root with just the component, which is all this test needs from the window.
    GetEngine().GetRegistry().AddWindow(
        {.key = "AdInfoWindow", .build = [](engine::SceneObject& root) { root.AddComponent<AdInfoWindow>(); }});
    engine::LogCapture log;
    engine::Task<engine::Ref<AdInfoWindow>> made = Root().AdInfoWindow()->GetAsync();
    ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    engine::Ref<AdInfoWindow> window = made.Result();
    ASSERT_TRUE(window) << log.Count(engine::LogLevel::Error);
    EXPECT_EQ(window->GetSceneObject().GetParent(), Root().parent.Get());
    // Making a window is not opening it: after GetAsync it exists under the panel but doesn't
    // count as open.
    EXPECT_FALSE(Root().AdInfoWindow()->IsOpen());
}

// The lobby can go (a level starts) while a window is still loading: the waits end with it, nothing is made
// under the gone scene and nothing resumes into the freed registry.
TEST_F(LobbySectionsTest, TheLobbyEndingMidLoadEndsItsWindowWaits) {
    GetEngine().GetRegistry().AddWindow(
        {.key = "AdInfoWindow", .build = [](engine::SceneObject& root) { root.AddComponent<AdInfoWindow>(); }});
    // An empty scene, there only so that loading it ends the lobby.
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) {});
    AddressableUI<AdInfoWindow>* handle = Root().AdInfoWindow();
    ASSERT_NE(handle, nullptr);
    engine::Task<engine::Ref<AdInfoWindow>> loading = handle->GetAsync();
    // A second request while the first is still loading, so that both the caller that began the
    // load and one that joined it are checked.
    engine::Task<engine::Ref<AdInfoWindow>> waiting = handle->GetAsync();
    // Makes sure the scene change really falls in the middle of a load; with a finished one the
    // test would prove nothing.
    ASSERT_TRUE(handle->IsLoading());
    // The Ref turns false once the root is destroyed, which is how the test sees that the lobby is
    // gone. The raw handle is not used after the scene change.
    engine::Ref<UIRoot> root = &Root();
    engine::LogCapture log;
    ASSERT_NE(GetEngine().GetScenes().LoadScene("Elsewhere"), nullptr);
    Step(5);
    EXPECT_FALSE(root);
    for (engine::Task<engine::Ref<AdInfoWindow>>* task : {&loading, &waiting}) {
        ASSERT_TRUE(task->IsDone());
        // Either ending is accepted, a task that did not succeed or one that succeeded with an
        // empty Ref. Result is read only after success, thanks to the short circuit.
        EXPECT_TRUE(!task->IsCompletedSuccessfully() || !task->Result()) << "no window for a gone scene";
    }
    EXPECT_FALSE(log.Contains("Failed To Instantiate Window"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

namespace {

// Every footer tab's title is translated in every shipped language, and again at each change of language.
TEST_F(LobbySectionsTest, TheFooterTitlesAreTranslatedInEveryLanguage) {
    Step(30);
    std::vector<std::string> english;
    for (const auto& tab : Footer().footerItems) english.push_back(tab->sectionTitle->GetText());
    // A tab added to or removed from the footer has to be matched here.
    ASSERT_EQ(english.size(), 5u);
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        if (item.Language == Language::English) continue;
        Global().Resolve<LocalizerService>().SetActiveLanguage(item.Language);
        Step(10);
        SCOPED_TRACE(item.Key);
        const auto& tabs = Footer().footerItems;
        // Only a difference from English is checked, so a title spelt the same in both languages
        // counts as untranslated.
        for (size_t i = 0; i < tabs.size(); ++i) EXPECT_NE(tabs[i]->sectionTitle->GetText(), english[i]);
    }
}

}  // namespace

namespace {

engine::Rect RectOf(const engine::Component& c) { return c.GetSceneObject().GetRectTransform()->GetWorldRect(); }
// The comparisons are strict, so rectangles that merely touch do not overlap: one with y 0 and
// height 10 and another with y 10 give 10 < 10, which is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The Skins and Stories titles sit below the header's pills, and the last story row above the footer.
TEST_F(LobbySectionsTest, TheSectionTitlesShowBetweenTheHeaderAndTheFooter) {
    // Set before any section is opened, so that ExpectShot has a 720 by 1280 picture to take.
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    HeaderArea& header = *Root().Header().Get();
    for (auto [type, name] : {std::pair{Type::Skins, "skins"}, std::pair{Type::Story, "stories"}}) {
        SCOPED_TRACE(name);
        Tap(type);
        Step(40);
        engine::SceneObject& window = type == Type::Skins ? Root().SkinWindow().Get()->GetSceneObject() : Root().StoryWindow().Get()->GetSceneObject();
        auto* title = engine::ui::FindChildChecked<engine::ui::Text>(window, "Title");
        ASSERT_NE(title, nullptr);
        const engine::Rect pills[] = {RectOf(*header.coinView), RectOf(*header.hammerView), RectOf(*header.noAdsPanel),
                                      RectOf(*header.settingsBtn)};
        for (const engine::Rect& pill : pills) EXPECT_FALSE(Overlap(RectOf(*title), pill));
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_section_title_" + std::string(name) + ".png");
    }
    const engine::Rect footer = RectOf(Footer());
    // Relies on the loop above having ended with Story, which leaves the story section open for
    // this check.
    StoryWindow& stories = *Root().StoryWindow().Get();
    for (const auto& item : stories._graphStoryItems) {
        if (item->GetSceneObject().IsActiveInHierarchy()) {
            // World y grows upward and a rectangle's y is its lower edge. With a footer at y 0 and
            // height 100, an item must start at 100 or higher. Inactive items are skipped.
            EXPECT_GE(RectOf(*item).y, footer.y + footer.height) << "above the footer";
        }
    }
}

}  // namespace

namespace {

// A long story title takes a second line rather than shrinking to small print.
TEST_F(LobbySectionsTest, LongStoryTitlesStayReadable) {
    Tap(Type::Story);
    Step(40);
    int shown = 0;
    StoryWindow& stories = *Root().StoryWindow().Get();
    for (const auto* list : {&stories._classicStoryItems, &stories._graphStoryItems})
        for (const auto& item : *list) {
            if (!item->GetSceneObject().IsActiveInHierarchy()) continue;
            engine::ui::Text& title = *item->_titleText;
            SCOPED_TRACE(title.GetText());
            // Lays the text out again with the title's own style and size, to learn the font size
            // it ends up with.
            const engine::TextLayout layout =
                engine::LayoutText(engine::FontSet::Current(), title.GetText(), title.GetStyle(), title.GetRectTransform()->GetSize());
            EXPECT_TRUE(layout.fits);
            // Fitting alone could be had by shrinking the text, so the size is held to at least 17
            // as well.
            EXPECT_GE(layout.fontSize, 17);
            ++shown;
        }
    // Keeps the test from passing on empty or hidden lists: at least seven titles must have been
    // measured.
    EXPECT_GT(shown, 6);
}

}  // namespace
