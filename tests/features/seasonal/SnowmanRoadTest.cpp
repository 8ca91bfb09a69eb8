/*
 * Plays the snowman builder of the Christmas event headless, by taps on the old game's menu, and
 * checks both the live managers and the files they save. Each test writes a player's folder and a
 * configuration first, then starts a run on a manual clock, because the date decides whether the
 * event is on. The two tests inside the event enter through OpenBuilder. What has to survive is
 * checked by a second run on the same folder or by reading the saved record.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "features/seasonal/MenuXmas23Manager.h"
#include "features/seasonal/SnowmanPartViews.h"
#include "features/seasonal/Xmas23ClaimView.h"
#include "features/seasonal/Xmas23Popup.h"
#include "features/seasonal/Xmas23TutorialPopup.h"
#include "foundation/ui/TopRibbonCloseButton.h"
#include "foundation/util/DateTimeExtension.h"
#include "game/GameCurrencyManager.h"
#include "game/GameManager.h"
#include "game/GameSkinManager.h"
#include "features/stories_skins_shop/SkinFrame.h"
#include "menu/HomeManager.h"
#include "support/FileText.h"
#include "support/OldRoad.h"
#include "support/ScreenShot.h"
#include "support/TempDir.h"
#include "support/WindowTest.h"
#include "support/OfferPopupRoad.h"

using namespace kinloom;

namespace {

constexpr uint64_t kSeed = 20231210;

// Noon is taken in local time and then converted, so the local date is 10 December in whatever
// time zone the test runs.
engine::DateTime TenDecember() { return engine::DateTime(2023, 12, 10, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime(); }

// A player past level 1 with 60 candy canes from levels, today's login reward taken.
void PrepareChristmasPlayer(const std::filesystem::path& data) {
    // Has to run before the game starts on the folder. The last claim carries the same instant the
    // tests set their clock to, which is what makes today's reward count as taken.
    std::filesystem::create_directories(data);
    testsupport::WriteFile(data / engine::Prefs::kFileName,
                           engine::Json{{"PrefKey_LevelLinear", 3}, {"PrefKey_EventCurrency", 60}, {"PrefKey_DailyReward_ClaimCount", 1},
                                        {"PrefKey_DailyReward_LastClaimTimestamp", DateTimeExtension::ToEpoch(TenDecember())}}
                               .dump());
}

// A copy of the builder's state in plain strings, so it can outlive the run it was taken from and
// be compared with the next one.
struct Seen {
    std::vector<std::string> owned;
    std::vector<std::string> used;
};

Seen Record(GameXmas23Manager& xmas) {
    // The used ids are asked for kind by kind in a fixed order, so two records can be compared
    // element by element.
    Seen seen{xmas.Data().OwnedSnowmanPartIds(), {}};
    for (SnowmanPartType kind : kSnowmanPartKinds) seen.used.push_back(xmas.Data().GetUsedSnowmanPartId(kind));
    return seen;
}

// Leads from a starting run to the opened builder. It returns a value, so it cannot use the fatal
// assertions: failed waits are recorded and the walk goes on, while a missing button or a failed
// tap gives nullptr. Callers therefore assert the result before they use it.
Xmas23Popup* OpenBuilder(menutest::OldRoadRun& run) {
    EXPECT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30)) << "a player past level 1 starts on the menu";
    EXPECT_TRUE(testsupport::CloseArrivalOffers(run));
    auto* home = run.Find<HomeManager>();
    Xmas23Button* button = home ? home->_xmas23Button.Get() : nullptr;
    if (!button) return nullptr;
    EXPECT_TRUE(button->GetSceneObject().IsActiveSelf()) << "on 10 December the builder's button shows";
    if (!run.TapWhenShown(button->_button)) return nullptr;
    Xmas23Popup* popup = nullptr;
    // The popup does not have to exist right after the tap, so the condition asks again at each
    // step and keeps the pointer once there is one.
    EXPECT_TRUE(run.StepUntil([&] { return (popup = home->_menuXmas23Manager->Popup()) != nullptr; }, 120));
    run.Step(90);
    return popup;
}

// Headless, by taps: the snowman button, the tutorial, three buys, a part taken off and put back, close; a
// restart keeps the parts and shows no tutorial.
TEST(SnowmanRoadTest, ANewBuilderBuysThreePartsSwapsOneAndKeepsThemAfterARestart) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    PrepareChristmasPlayer(data);
    menutest::WriteOldGenerationConfig(config);
    engine::ManualClock clock(TenDecember());
    // Declared outside the blocks because it carries the first run's result to the second. The
    // first run has to be gone before the second opens the same folder.
    Seen before;
    {
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
        GameXmas23Manager* xmas = nullptr;
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        xmas = GameManager::Current()->Xmas23Manager();
        ASSERT_TRUE(xmas && xmas->IsEventOngoing());
        ASSERT_EQ(GameManager::Current()->CurrencyManager()->EventCurrency(), 60);
        auto* home = run.Find<HomeManager>();
        EXPECT_TRUE(home->_xmas23Button->IsNotifShown()) << "60 canes buy a part";
        run.Step(180);
        // The offscreen backend is set only now, for the picture, and two steps are drawn with it
        // before the shot is compared.
        run.GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
        run.Step(2);
        testsupport::ExpectShot(run.GetEngine(), dir, "snowman_home_button.png");

        // OpenBuilder waits for the menu again, which is already up at this point, and then closes
        // the arrival offers that the picture above was taken with.
        Xmas23Popup* popup = OpenBuilder(run);
        ASSERT_TRUE(popup);
        EXPECT_TRUE(popup->_tutorialPopup->IsShown()) << "the first time";
        ASSERT_TRUE(run.TapWhenShown(popup->_tutorialPopup->_closeButton));
        run.Step(60);
        EXPECT_FALSE(popup->_tutorialPopup->IsShown());

        for (int buy = 0; buy < 3; ++buy) {
            ASSERT_TRUE(run.TapWhenShown(popup->_snowmanBuyButton->_button));
            run.Step(150);
        }
        EXPECT_EQ(xmas->GetOwnedSnowmanPartCount(), 3);
        // 60 - 45 leaves 15 canes spent on three parts. Together with the count above, this shows
        // that each purchase was both granted and charged.
        EXPECT_EQ(GameManager::Current()->CurrencyManager()->EventCurrency(), 45);

        // The last bought part's kind is shown: take it off, then put it back.
        const std::string last = xmas->Data().OwnedSnowmanPartIds().back();
        SnowmanPartItem* item = popup->FindItem(last);
        ASSERT_TRUE(item);
        // A part is put on as soon as it is bought. Tapping it then moves it between Used and
        // Unlocked, which is owned but not worn.
        ASSERT_EQ(item->ViewState(), SnowmanPartState::Used);
        ASSERT_TRUE(run.TapWhenShown(item->_button));
        run.Step(30);
        EXPECT_EQ(item->ViewState(), SnowmanPartState::Unlocked);
        ASSERT_TRUE(run.TapWhenShown(item->_button));
        run.Step(60);
        EXPECT_EQ(item->ViewState(), SnowmanPartState::Used);

        ASSERT_TRUE(run.TapWhenShown(popup->_closeButton->_closeButton));
        run.Step(30);
        EXPECT_FALSE(home->_menuXmas23Manager->_popupParentTransform->IsActiveSelf()) << "back on the home screen";
        // Taken after the part was put back on, so the second run has to find it both owned and in
        // use.
        before = Record(*xmas);
    }
    {
        // The same clock is handed on, so the second run is still inside the event and the
        // builder's button shows.
        menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
        Xmas23Popup* popup = OpenBuilder(run);
        ASSERT_TRUE(popup);
        GameXmas23Manager* xmas = GameManager::Current()->Xmas23Manager();
        // The managers belong to the new run, so whatever they report has been loaded from the
        // folder.
        const Seen after = Record(*xmas);
        EXPECT_EQ(after.owned, before.owned);
        EXPECT_EQ(after.used, before.used);
        EXPECT_FALSE(popup->_tutorialPopup->IsShown()) << "once per installation";
    }
}

// Headless, by taps: twenty parts owned, the builder offers the first gift; a tap opens it, it is paid once and
// saved as taken, and use closes the reveal. The next visit offers the frame, and use puts it on.
TEST(SnowmanRoadTest, TwentyPartsOpenTheCoinsOnceThenTheFrameWhichIsUsed) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    PrepareChristmasPlayer(data);
    engine::Json owned = engine::Json::array();
    {
        const Xmas23Config catalogue = Xmas23Config::Load();
        // Takes the first twenty parts of the catalogue, so the ids are ones the game knows. The
        // catalogue must hold at least that many.
        for (int i = 0; i < 20; ++i) owned.push_back(catalogue.snowmanRepo.GetAllParts()[static_cast<size_t>(i)].PartId);
    }
    // The record is written before the run starts, since the game loads it from there. With no
    // gift claimed yet, the first one offered has index 0.
    testsupport::WriteFile(data / "Xmas23.dat", engine::Json{{"owned_sm_part_ids", owned},
                                                             {"used_sm_part_id_map", engine::Json::object()},
                                                             {"is_gifts_claimed", engine::Json::array()},
                                                             {"claimed_calendar_days", engine::Json::array()}}
                                                    .dump());
    menutest::WriteOldGenerationConfig(config);
    engine::ManualClock clock(TenDecember());
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
    Xmas23Popup* popup = OpenBuilder(run);
    ASSERT_TRUE(popup);
    Xmas23ClaimView& view = *popup->_claimView;
    ASSERT_TRUE(run.StepUntil([&] { return view.RewardIndex == 0; }, 120)) << "the entrance offers the gift";
    GameCurrencyManager* wallet = GameManager::Current()->CurrencyManager();
    // The balance is noted before the gift is opened, so the check below measures the gift alone
    // and not what the player started with.
    const int coins = wallet->HardCurrency();
    // The first visit's tutorial lies over the gift and is closed first; the gift stays closed.
    ASSERT_TRUE(run.TapWhenShown(popup->_tutorialPopup->_closeButton));
    run.Step(30);
    EXPECT_EQ(view.CurrentState(), Xmas23ClaimView::State::Unopened);
    run.Step(150);
    // The second tap comes five steps after the first and must not pay again: the balance may rise
    // by 150, not by 300.
    run.Tap(run.ScreenOf(view._button));
    run.Step(5);
    run.Tap(run.ScreenOf(view._button));
    EXPECT_EQ(view.CurrentState(), Xmas23ClaimView::State::Opened);
    EXPECT_EQ(wallet->HardCurrency(), coins + 150) << "paid once";
    ASSERT_TRUE(run.TapWhenShown(view._useButton, 60 * 4));
    run.Step(60);
    EXPECT_FLOAT_EQ(view._canvasGroup->GetAlpha(), 0) << "use hides the reveal";
    // The run is still going, so the file shows that the claim is saved during play and not only
    // on leaving.
    const engine::Json record = engine::Json::parse(testsupport::ReadFile(data / "Xmas23.dat"));
    // The claims are a list by gift index: one true stands for the first gift, and the second true
    // is added when the frame is taken.
    EXPECT_EQ(record["is_gifts_claimed"], engine::Json::array({true})) << "saved with the grant";
    EXPECT_TRUE(menutest::InOrder(data, "mobile.jsonl", {"collect_xmas_milestone"}));

    // One gift per check: the frame waits for the next visit.
    EXPECT_EQ(view.RewardIndex, 0);
    ASSERT_TRUE(run.TapWhenShown(popup->_closeButton->_closeButton));
    run.Step(30);
    auto* home = run.Find<HomeManager>();
    // The builder was closed and not rebuilt, so the view reference from the first visit is still
    // the one that shows the second gift.
    ASSERT_TRUE(run.TapWhenShown(home->_xmas23Button->_button));
    ASSERT_TRUE(run.StepUntil([&] { return view.RewardIndex == 1; }, 120)) << "the next entrance offers the frame";
    run.Step(150);
    run.Tap(run.ScreenOf(view._button));
    ASSERT_TRUE(run.TapWhenShown(view._useButton, 60 * 4));
    run.Step(60);
    const SkinFrame* frame = GameManager::Current()->SkinManager()->GetSkinFrame();
    ASSERT_TRUE(frame);
    // Using the frame goes further than owning it: the skin manager has to report it as the
    // current frame without a restart.
    EXPECT_EQ(frame->Id(), "frame_xmas23") << "the frame is in use at once";
    EXPECT_EQ(engine::Json::parse(testsupport::ReadFile(data / "Xmas23.dat"))["is_gifts_claimed"], engine::Json::array({true, true}));
}

// After the event's window the home screen has no snowman button.
TEST(SnowmanRoadTest, OutsideTheEventTheButtonIsHidden) {
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    PrepareChristmasPlayer(data);
    menutest::WriteOldGenerationConfig(config);
    // A month after the player's last login claim and outside the event. Only the clock differs
    // from the other tests, so the date alone has to hide the button.
    engine::ManualClock clock(engine::DateTime(2024, 1, 10, 12, 0, 0, engine::DateTimeKind::Local).ToUniversalTime());
    menutest::OldRoadRun run(data, config, testsupport::kWindowSize, kSeed, &clock);
    ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
    run.Step(60);
    auto* home = run.Find<HomeManager>();
    // The button has to exist and be inactive. Without this check a missing button would end in a
    // null access on the next line instead of a clear failure.
    ASSERT_TRUE(home && home->_xmas23Button);
    EXPECT_FALSE(home->_xmas23Button->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(home->_menuXmas23Manager->IsInitialized()) << "nothing loaded for an event that is not on";
}

}  // namespace
