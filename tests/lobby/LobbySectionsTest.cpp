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
#include "lobby/MenuButton.h"
#include "lobby/PlaySectionHandler.h"
#include "lobby/SectionHandler.h"

using namespace kinloom;

namespace {

class LobbySectionsTest : public lobbytest::LobbyTest {
protected:
    void SetUp() override { BootTo(6); }
    SectionHandler& Sections() { return Lobby()->Resolve<SectionHandler>(); }
    void Tap(Type type) {
        MenuButton* tab = Tab(type);
        ASSERT_NE(tab, nullptr);
        tab->button->Press();
    }
    std::vector<Type> ActiveTabs() {
        std::vector<Type> out;
        for (const auto& t : Footer().footerItems)
            if (t->IsActive()) out.push_back(t->SectionType);
        return out;
    }
};

TEST_F(LobbySectionsTest, TheLobbyOpensOnPlayAndReportsItOnce) {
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
    for (const Case& c : cases) {
        RuntimeData::HomePopupData().ComingFromLevelType = c.from;
        Lobby()->Resolve<MainMenuHandler>().Initialize();
        Step(8);
        EXPECT_EQ(Sections().GetActiveSection(), c.first) << static_cast<int>(c.first);
        EXPECT_EQ(Shown(), std::vector<Type>{c.first});
        EXPECT_EQ(sectionsSet.back(), c.first);
        // The mode stays for the home popup chain, which uses up a main level's return on the play section.
        const auto kept = c.from == GameplayMode::Default ? std::nullopt : c.from;
        EXPECT_EQ(RuntimeData::HomePopupData().ComingFromLevelType, kept);
    }
}

TEST_F(LobbySectionsTest, TapsOnTheActiveTabAndTheShopTabLeaveTheSectionAsItIs) {
    int messages = 0;
    engine::Subscription listener = bus().SubscribeAsync<MenuButton::ToggleSection>(
        [&messages](const MenuButton::ToggleSection&, engine::CancelToken) -> engine::Task<> {
            ++messages;
            return {};
        });
    for (Type tapped : {Type::Play, Type::Shop}) {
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
    EXPECT_EQ(messages, 2);
}

TEST_F(LobbySectionsTest, TheTownHidesTheFooterAndAnActiveTabHidesItsDot) {
    MenuButton& story = *Tab(Type::Story);
    MenuButton& calendar = *Tab(Type::Calendar);
    story.SetNotification(true);
    calendar.SetNotification(true);
    calendar.ignoreNotifSet = true;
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
    ASSERT_GE(tabs, 2);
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
    title.SetText("stale");
    bus().Publish(ActiveLanguageChangedSignal(Language::English));
    EXPECT_EQ(title.GetText(), translated);
}

// The lobby's registry makes its windows through the lobby's own scope, under its windows panel.
TEST_F(LobbySectionsTest, ALobbyWindowIsMadeUnderTheLobbysWindowsPanel) {
    GetEngine().GetRegistry().AddWindow(
        {.key = "AdInfoWindow", .build = [](engine::SceneObject& root) { root.AddComponent<AdInfoWindow>(); }});
    engine::LogCapture log;
    engine::Task<engine::Ref<AdInfoWindow>> made = Root().AdInfoWindow()->GetAsync();
    ASSERT_TRUE(StepUntil([&] { return made.IsDone(); }, 10));
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    engine::Ref<AdInfoWindow> window = made.Result();
    ASSERT_TRUE(window) << log.Count(engine::LogLevel::Error);
    EXPECT_EQ(window->GetSceneObject().GetParent(), Root().parent.Get());
    EXPECT_FALSE(Root().AdInfoWindow()->IsOpen());
}

// The lobby can go (a level starts) while a window is still loading: the waits end with it, nothing is made
// under the gone scene and nothing resumes into the freed registry.
TEST_F(LobbySectionsTest, TheLobbyEndingMidLoadEndsItsWindowWaits) {
    GetEngine().GetRegistry().AddWindow(
        {.key = "AdInfoWindow", .build = [](engine::SceneObject& root) { root.AddComponent<AdInfoWindow>(); }});
    GetEngine().GetRegistry().AddScene("Elsewhere", [](engine::Scene&) {});
    AddressableUI<AdInfoWindow>* handle = Root().AdInfoWindow();
    ASSERT_NE(handle, nullptr);
    engine::Task<engine::Ref<AdInfoWindow>> loading = handle->GetAsync();
    engine::Task<engine::Ref<AdInfoWindow>> waiting = handle->GetAsync();
    ASSERT_TRUE(handle->IsLoading());
    engine::Ref<UIRoot> root = &Root();
    engine::LogCapture log;
    ASSERT_NE(GetEngine().GetScenes().LoadScene("Elsewhere"), nullptr);
    Step(5);
    EXPECT_FALSE(root);
    for (engine::Task<engine::Ref<AdInfoWindow>>* task : {&loading, &waiting}) {
        ASSERT_TRUE(task->IsDone());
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
    ASSERT_EQ(english.size(), 5u);
    for (const LanguageDataItem& item : LanguageConfig::Shipped().Datas) {
        if (item.Language == Language::English) continue;
        Global().Resolve<LocalizerService>().SetActiveLanguage(item.Language);
        Step(10);
        SCOPED_TRACE(item.Key);
        const auto& tabs = Footer().footerItems;
        for (size_t i = 0; i < tabs.size(); ++i) EXPECT_NE(tabs[i]->sectionTitle->GetText(), english[i]);
    }
}

}  // namespace
