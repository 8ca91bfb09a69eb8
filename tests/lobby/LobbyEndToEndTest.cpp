/*
 * Plays a new player's first days by scripted taps in four runs over one data directory, so each
 * run starts from what the one before it saved. The free functions look up the scopes and scenes
 * at each call, because these are replaced when a run or a scene changes; a pointer kept from one
 * run must not be used in the next. Each run waits for a playable level or a ready lobby, moves
 * the clock where needed, clears the offers in front of the player, checks, and quits before the
 * next one opens the same data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CurrencyService.h"
#include "app/GameDataHolder.h"
#include "app/GameState.h"
#include "app/GlobalLifetimeScope.h"
#include "app/LoadingTransition.h"
#include "app/SceneLoader.h"
#include "app/SectionWindow.h"
#include "app/Section.h"
#include "app/SettingsService.h"
#include "engine/Json.h"
#include "engine/MessageBus.h"
#include "engine/Prefs.h"
#include "engine/RectTransform.h"
#include "engine/di/LifetimeScope.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/challenges/CalendarWindow.h"
#include "features/challenges/DailyChallengePlayButton.h"
#include "features/challenges/DailyRewardWindow.h"
#include "foundation/localisation/LanguageItem.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/FingerCursor.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsClock.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "lobby/BuildButton.h"
#include "lobby/FooterArea.h"
#include "lobby/HeaderArea.h"
#include "lobby/LanguageSelectWindow.h"
#include "lobby/MenuButton.h"
#include "lobby/PlayWindow.h"
#include "lobby/SettingsWindow.h"
#include "lobby/TownInfoArea.h"
#include "lobby/UIRoot.h"
#include "scene_gameplay/VictoryWindow.h"
#include "support/FileText.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"

using namespace kinloom;
using Type = SectionWindow::SectionType;

namespace {

// All four runs use the same seed and screen size, so what differs between them is the saved data
// and the clock.
constexpr uint64_t kSeed = 20261230;
constexpr const char* kSize = "540x960";

GlobalLifetimeScope& Global() { return *GlobalLifetimeScope::Current(); }
SceneLoader& Loader() { return Global().Resolve<SceneLoader>(); }
// The scene alone is not enough: while a loading transition is active it lies over the lobby and a
// tap would not reach the buttons.
bool LobbyReady() { return Loader().LobbyScene() && !Global().Resolve<LoadingTransition>().AnyActive(); }
// Null when the lobby scene has no scope or the scope has no UI root. Most helpers below
// dereference the result at once, so they may be called only after LobbyReady has held.
UIRoot* LobbyRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().LobbyScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
UIRoot* GameRoot() {
    auto* scope = engine::di::LifetimeScope::Of(Loader().GameScene());
    return scope ? scope->TryResolve<UIRoot>() : nullptr;
}
MenuButton* Tab(Type type) {
    for (const auto& t : LobbyRoot()->Footer().Get()->footerItems)
        if (t && t->SectionType == type) return t.Get();
    return nullptr;
}
// Only an alpha of exactly 1 counts, so a section that is still fading is left out. That is why
// the test steps 30 frames after a tap before it compares.
std::vector<Type> Shown() {
    std::vector<Type> out;
    for (const auto& s : LobbyRoot()->Section().Get()->sections)
        if (s && s->sectionCanvases[0]->GetAlpha() == 1) out.push_back(s->sectionType);
    return out;
}
// Reads the number the player sees, not the wallet's. The label has to be plain digits: stoi stops
// at the first other character, so "1,250" would give 1.
int HeaderCoins() { return std::stoi(LobbyRoot()->Header().Get()->coinView->_currencyText->GetText()); }
// Null both without a UI root and with the popup closed, so it can be polled while the lobby is
// still settling.
DailyRewardWindow* RewardOnScreen() {
    UIRoot* root = LobbyRoot();
    return root && root->DailyReward()->IsOpen() ? root->DailyReward()->Get() : nullptr;
}
bool On(const engine::Component* c) { return c && c->GetSceneObject().IsActiveInHierarchy(); }
// Shown at full size below its canvas, so a tap at its middle reaches it.
bool Tappable(const engine::Ref<engine::ui::Button>& b) {
    if (!b || !b->IsActiveAndEnabled()) return false;
    // Climbs from the button to the nearest canvas, whose own scale is not looked at. A popup
    // growing in at scale 0.5 makes its button untappable, and from 0.99 it counts as full size.
    for (engine::SceneObject* o = &b->GetSceneObject(); o && !o->GetComponent<engine::Canvas>(); o = o->GetParent())
        if (o->GetTransform().GetLocalScale().x < 0.99f) return false;
    return true;
}

// Closes what the lobby's chain may show in front of the player (the race offer of a returning player).
void CloseRaceOffer(menutest::OldRoadRun& run) {
    // Does nothing when no race offer is up, so it can be called without asking first.
    if (auto close = testsupport::ShownRaceOfferClose(run.GetEngine().GetWorld())) {
        run.Tap(run.ScreenOf(close));
        run.Step(60);
    }
}

// A new player, headless and by taps: level 1 won, the lobby and each of its sections, today's daily challenge
// started from the calendar; 8 hours later the daily reward, the sound switched off and French chosen; a
// restart keeps both and offers no reward; 22 hours later one is offered.
TEST(LobbyEndToEndTest, ANewPlayerTriesEverySectionOfTheLobby) {
    // Declared outside the blocks, so the directory outlives all four runs, while each run object
    // is gone before the next opens the same data.
    testsupport::TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed);
        ASSERT_TRUE(run.StepUntilPlayable()) << "a new player starts in level 1";
        auto* victory = GameRoot()->Victory();
        // A move that is refused costs 30 frames of waiting, then the next move is worked out
        // afresh. The limit of 100 keeps a level that cannot be finished from looping for ever;
        // the assertion after it then fails.
        for (int moves = 0; moves < 100 && !victory->IsOpen(); ++moves)
            if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        // An open window may still be growing, so the button's scale is awaited too before the
        // tap.
        ASSERT_TRUE(run.StepUntil([&] { return victory->IsOpen() && Tappable(victory->Get()->_actionButton); }, 60 * 20));
        run.Tap(run.ScreenOf(victory->Get()->_actionButton));
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run));
        ASSERT_EQ(RewardOnScreen(), nullptr) << "the first reward waits 8 hours";
        CloseRaceOffer(run);

        // The play section with the town summary and the finger on the town, whose tutorial waits (level 2).
        PlayWindow& play = *LobbyRoot()->PlayWindow().Get();
        EXPECT_EQ(Shown(), std::vector<Type>{Type::Play});
        EXPECT_TRUE(On(play.townInfo.Get()));
        EXPECT_EQ(play.townInfo->townTitle->GetText(), "Maple Hollow");
        // Exactly one of the two fingers is shown: the town's tutorial takes the place of the hint
        // on the play button.
        EXPECT_FALSE(On(play._playFingerCursor.Get()));
        EXPECT_TRUE(On(play._townFingerCursor.Get()));

        // Every tab in turn, the shop's last.
        for (Type type : {Type::Calendar, Type::Story, Type::Skins, Type::Play}) {
            run.Tap(run.ScreenOf(Tab(type)->button));
            run.Step(30);
            EXPECT_EQ(Shown(), std::vector<Type>{type}) << static_cast<int>(type);
        }
        // The shop tab is kept out of the loop because it opens the remote shop, which is closed
        // by a call, and not one of the sections compared there.
        run.Tap(run.ScreenOf(Tab(Type::Shop)->button));
        ASSERT_TRUE(run.StepUntil([] { return LiveOpsSystem::Get<RemoteShopService>().remoteShop.IsOpen(); }, 120));
        LiveOpsSystem::Get<RemoteShopService>().remoteShop.CloseShop();
        run.Step(30);
        // The build button opens the town, which hides the footer; the town's own way back is still to come.
        run.Tap(run.ScreenOf(play.buildButton->button));
        run.Step(30);
        EXPECT_EQ(Shown(), std::vector<Type>{Type::Town});
        // With the footer hidden there is no tab to tap, so the message that asks for the play
        // section is published directly.
        engine::MessageBus::Current().PublishAsync(MenuButton::ToggleSection(Type::Play));
        run.Step(30);

        // The calendar selects today; its play opens today's level.
        run.Tap(run.ScreenOf(Tab(Type::Calendar)->button));
        run.Step(30);
        CalendarWindow& calendar = *LobbyRoot()->CalendarWindow().Get();
        ASSERT_NE(calendar.SelectedItem(), nullptr);
        // Copied before the level is opened, because the calendar belongs to the lobby that the
        // tap leaves.
        const engine::DateTime today = calendar.SelectedDate();
        EXPECT_EQ(today.Day(), engine::DateTime::Now().Day());
        EXPECT_FALSE(calendar._playButton->IsAdsGOActive()) << "today is free";
        run.Step(30);
        run.Tap(run.ScreenOf(calendar._playButton->_button));
        ASSERT_TRUE(run.StepUntilPlayable()) << "today's level";
        GameState* state = Global().Resolve<GameDataHolder>().State.get();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->Mode, GameplayMode::DailyChallenge);
        ASSERT_TRUE(state->DailyChallengeDate.has_value());
        EXPECT_EQ(state->DailyChallengeDate->Day(), today.Day());
        run.Quit();
    }
    {
        // 8 hours later: the daily reward, collected into the header's coins; then sound off and French.
        menutest::OldRoadRun run(data, "", kSize, kSeed);
        LiveOpsClock::AddCheatHours(8);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::StepUntilPastOffers(run, [] { return RewardOnScreen() != nullptr; }, 400));
        // Lets the popup finish its entrance, so the tap meets the collect button in its final
        // place.
        run.Step(70);
        DailyRewardWindow& reward = *RewardOnScreen();
        int coins = 0;
        // Adds up the coins only; a reward of 50 coins and 2 hints counts as 50. The list is read
        // before the tap, while the popup is still up.
        for (const auto& item : reward.Rewards) coins += item.Type == GameItemType::Coin ? item.Count : 0;
        ASSERT_GT(coins, 0);
        const int before = Global().Resolve<CurrencyService>().HardCurrency();
        run.Tap(run.ScreenOf(reward.collectButton));
        ASSERT_TRUE(run.StepUntil([] { return RewardOnScreen() == nullptr; }, 240));
        // Gives the header's counter time to arrive, since the wallet and the visible number are
        // both compared with the same sum.
        run.Step(120);
        EXPECT_EQ(Global().Resolve<CurrencyService>().HardCurrency(), before + coins);
        EXPECT_EQ(HeaderCoins(), before + coins);
        CloseRaceOffer(run);

        run.Tap(run.ScreenOf(LobbyRoot()->Header().Get()->settingsBtn));
        ASSERT_TRUE(run.StepUntil([] { return LobbyRoot()->Settings()->IsOpen(); }, 120));
        run.Step(60);
        SettingsWindow& settings = *LobbyRoot()->Settings()->Get();
        run.Tap(run.ScreenOf(settings.soundToggle));
        run.Step(10);
        EXPECT_FALSE(Global().Resolve<SettingsService>().GetSoundFlag());
        run.Tap(run.ScreenOf(settings.languageButton));
        ASSERT_TRUE(run.StepUntil([] { return LobbyRoot()->LanguageSelect()->IsOpen(); }, 120));
        run.Step(60);
        // The items are searched by language, so the tap does not depend on the order of the list.
        for (const auto& item : LobbyRoot()->LanguageSelect()->Get()->_languageItems)
            if (item->GetLanguage() == Language::French) run.Tap(run.ScreenOf(item->_button));
        run.Step(30);
        EXPECT_EQ(Global().Resolve<LocalizerService>().ActiveLanguage(), Language::French);
        run.Quit();
    }
    {
        // A restart: French, sound off, no second reward the same day.
        menutest::OldRoadRun run(data, "", kSize, kSeed);
        // One hour after the claim made at 8 hours, well within the time before the next reward.
        LiveOpsClock::AddCheatHours(9);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 240));
        EXPECT_EQ(Global().Resolve<LocalizerService>().ActiveLanguage(), Language::French);
        EXPECT_FALSE(Global().Resolve<SettingsService>().GetSoundFlag());
        EXPECT_EQ(RewardOnScreen(), nullptr);
        // The title read "Maple Hollow" in the first run, so this shows that the saved language
        // reaches texts built at the start and not only the setting.
        EXPECT_EQ(LobbyRoot()->PlayWindow().Get()->townInfo->townTitle->GetText(), "Creux-des-Érables");
        run.Quit();
    }
    {
        menutest::OldRoadRun run(data, "", kSize, kSeed);
        // The hours are counted from the first run: the claim came at 8, so 30.5 is 22.5 hours
        // after it, half an hour past the 22 that are needed.
        LiveOpsClock::AddCheatHours(8 + 22.5f);
        ASSERT_TRUE(run.StepUntil(LobbyReady, 60 * 30));
        EXPECT_TRUE(testsupport::StepUntilPastOffers(run, [] { return RewardOnScreen() != nullptr; }, 400)) << "22 hours after the claim";
        run.Quit();
    }
}

}  // namespace
