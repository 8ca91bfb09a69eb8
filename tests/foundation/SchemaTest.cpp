/*
 * Checks how configuration documents become the typed objects held in DataEditor's static
 * containers, using the shipped document and small hand-written ones. A test brings data up
 * through StartWith, then reads the containers or looks an object up by id, and where problems are
 * expected it compares the captured log or the list of unresolved references. ConfigService and
 * DataEditor are shared by the whole process, so each test that reads them loads its own data
 * first. A LogCapture has to exist before StartWith, because the messages are written during
 * loading.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "FoundationFixture.h"
#include "engine/Random.h"
#include "level/build/LevelData.h"

using namespace kinloom;
using namespace kinloom::config;
using engine::LogCapture;
using engine::LogLevel;
using sdk::liveops::ConfigService;

namespace {

// An empty document lets the service choose its own configuration through Start. A given text
// bypasses Start, and with it the choice of file that the last two tests depend on.
void StartWith(const std::string& document = {}) {
    auto& service = ConfigService::Instance();
    DataEditor::Init();
    if (document.empty()) {
        service.Start();
        return;
    }
    // The document has to be in place before PrepareGeneratedData, which builds the typed objects
    // from it.
    service.Models().SetDocument(engine::Json::parse(document));
    DataEditor::PrepareGeneratedData();
}

}  // namespace

TEST_F(FoundationTest, TheShippedConfigurationFillsTheContainersAndEveryReferenceResolves) {
    LogCapture log;
    StartWith();
    EXPECT_TRUE(ConfigService::Instance().IsInitialized());
    // Warnings fail the test as well as errors. The message shows only the first captured entry,
    // whatever its level.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << (log.Entries().empty() ? "" : log.Entries()[0].text);
    EXPECT_TRUE(DataEditor::UnresolvedReferences().empty()) << ::testing::PrintToString(DataEditor::UnresolvedReferences());

    auto general = DataEditor::Economy::General;
    // Several of these are dereferenced further down, so a missing one has to end the test here;
    // EXPECT would carry on into a null pointer.
    ASSERT_TRUE(general && DataEditor::Economy::Town && DataEditor::Economy::Booster);
    ASSERT_TRUE(DataEditor::Configs::ExperimentConfigs && DataEditor::Configs::ReviveConfig && DataEditor::Configs::GenerativeLevel);
    ASSERT_TRUE(DataEditor::Shop::ShopSettings && DataEditor::Shop::ShopUISettings);
    ASSERT_TRUE(DataEditor::Offers::OfferBannerSettings && DataEditor::Offers::OfferButtonSettings && DataEditor::Offers::OfferPopupSettings);
    EXPECT_FALSE(DataEditor::Configs::Levels.empty());
    EXPECT_FALSE(DataEditor::Configs::DynamicLevels.empty());
    EXPECT_FALSE(DataEditor::Configs::QuickBreakConfigs.empty());
    EXPECT_FALSE(DataEditor::Configs::TimeGenConfigs.empty());
    EXPECT_FALSE(DataEditor::Configs::Skins::SkinConfigs.empty());
    EXPECT_FALSE(DataEditor::Items::MyItems.empty());

    // Values whose zero would make the game free or broken.
    EXPECT_GT(general->StaticLevelCoinReward, 0);
    EXPECT_GT(general->HardLevelCoinReward, 0);
    EXPECT_GT(general->DailyChallengeCoinReward, 0);
    EXPECT_GT(general->StoryCoinCost, 0);
    EXPECT_FALSE(general->LevelHammerRewards.empty());
    // Summed over the entries, since StartCurrencies can hold other currencies beside coins.
    int startCoins = 0;
    for (const auto& item : general->StartCurrencies.Get())
        if (item->Type == CurrencyType::Coin) startCoins += item->Count;
    EXPECT_GT(startCoins, 0);
    for (const auto& settings : {DataEditor::Economy::Booster->FreezeSettings.Get(), DataEditor::Economy::Booster->EraserSettings.Get(),
                                 DataEditor::Economy::Booster->HintSettings.Get()}) {
        ASSERT_TRUE(settings);
        EXPECT_GT(settings->Cost, 0);
        EXPECT_GT(settings->Amount, 0);
        EXPECT_GT(settings->RVCap, 0);
    }
    EXPECT_GT(DataEditor::Configs::ReviveConfig->CoinCost, 0);
    EXPECT_NE(DataEditor::Configs::ReviveConfig->ReviveSettings, ReviveSettings::AdsOnly);
    for (const auto& skin : general->SkinConfig.Get()->Skins.Get()) EXPECT_GT(skin->Cost.Get()->Amount, 0) << skin->SkinId;

    // The level list is made of hand-made level texts that read.
    auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 3u);
    for (size_t i = 0; i < levels.size(); ++i) {
        // Level numbers follow the list order from one, without gaps or repeats: index 0 must hold
        // level 1 and index 2 level 3.
        EXPECT_EQ(levels[i]->LevelNumber, static_cast<int>(i) + 1);
        auto level = ParseLevelRecord(levels[i]->JsonData, levels[i]->GetId());
        ASSERT_TRUE(level) << levels[i]->GetId();
        EXPECT_FALSE(level->sublevels.empty());
    }
}

// From 10 to 25 in steps of 5 there are four values, both ends included, and 400 draws from a
// fixed seed are plenty to meet them all. Comparing whole sets also catches a value off the steps,
// such as 12, or one beyond the ends.
TEST_F(FoundationTest, RandomRangesDrawWholeStepsBetweenTheEnds) {
    RandomRange range;
    range.Min = 10, range.Max = 25, range.Multiple = 5;
    engine::Random random(3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(range.Draw(random));
    EXPECT_EQ(seen, (std::set<int>{10, 15, 20, 25}));
    // Multiple is still 5 and 7 is no multiple of it, so the steps are counted from Min and not
    // from zero.
    range.Min = range.Max = 7;
    EXPECT_EQ(range.Draw(random), 7);
}

// The generator gives its fixed rewards first, then the contents of one additional set picked by
// weight. With weights 1 and 0 the pick can only be h, so every round must give 10 coins and 1
// hint and no freeze. Ranges with equal Min and Max take chance out of the amounts.
TEST_F(FoundationTest, GeneratorsGiveFixedAmountsAndOneWeightedSet) {
    StartWith(R"({"models": {
        "RandomRange": [{"id": "one", "Min": 1, "Max": 1, "Multiple": 1}, {"id": "ten", "Min": 10, "Max": 10, "Multiple": 1}],
        "RandomCurrencyAmount": [{"id": "coins", "Range": "ten", "Type": 1}, {"id": "hint", "Range": "one", "Type": 3},
                                 {"id": "freeze", "Range": "one", "Type": 5}],
        "WeightedCurrencyReward": [{"id": "h", "RandomCurrencies": ["hint"], "Weight": 1}, {"id": "f", "RandomCurrencies": ["freeze"], "Weight": 0}],
        "RandomCurrencyGenerator": [{"id": "g", "FixedRewards": ["coins"], "AdditionalRandomRewards": ["h", "f"]}]}})");
    auto generator = DataEditor::GetModelByUnnyId<RandomCurrencyGenerator>("g");
    engine::Random random(5);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(generator->Generate(random), (std::vector<std::pair<CurrencyType, int>>{{CurrencyType::Coin, 10}, {CurrencyType::Hint, 1}}));
}

// IsBannerShownIn answers with the Value of the entry whose Name matches, and with true when none
// does, which covers both shop and the empty name. An id that resolves to nothing does not disturb
// the entries beside it.
TEST_F(FoundationTest, BannersShowWhereNoPlacementSaysOtherwise) {
    StartWith(R"({"models": {"StringBool": [{"id": "a", "Name": "lobby", "Value": false}, {"id": "b", "Name": "level", "Value": true}],
                             "General": [{"id": "general", "BannerAdPlacements": ["a", "b", "missing"]}],
                             "SimpleGameItem": [{"id": "s", "Type": 6, "Count": 1}, {"id": "t", "Type": 6, "Count": 1, "Target": 4}]}})");
    auto general = DataEditor::Economy::General;
    EXPECT_FALSE(general->IsBannerShownIn("lobby"));
    EXPECT_TRUE(general->IsBannerShownIn("level"));
    EXPECT_TRUE(general->IsBannerShownIn("shop"));
    EXPECT_TRUE(general->IsBannerShownIn(""));
    EXPECT_FALSE(DataEditor::GetModelByUnnyId<SimpleGameItem>("s")->HasTarget());
    EXPECT_TRUE(DataEditor::GetModelByUnnyId<SimpleGameItem>("t")->HasTarget());
    // A report names the class, record id, field, position counted from zero and the id sought;
    // "missing" is the third entry, hence 2. The exact comparison also shows that a and b were
    // resolved.
    EXPECT_EQ(DataEditor::UnresolvedReferences(), (std::vector<std::string>{"General \"general\".BannerAdPlacements[2] -> \"missing\""}));
}

// A referenced object keeps the class it was listed under: the Config of e1 is a plain
// EventConfig, so the cast gives null, while that of e2 is a CalendarConfig. References also
// chain, here from p to g1, e2, calendar and slots.
TEST_F(FoundationTest, EventPartsAreReadByTheirClass) {
    StartWith(R"({"models": {
        "RandomRange": [{"id": "slots", "Min": 2, "Max": 4, "Multiple": 1}],
        "EventConfig": [{"id": "plain", "Name": "plain"}],
        "CalendarConfig": [{"id": "calendar", "Name": "calendar", "SlotIntervalRange": "slots", "EventFlag": 1}],
        "CalendarVisuals": [{"id": "look", "TownAreaPrimaryColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}}],
        "TownCollectRewards": [{"id": "track", "RegularRewards": [{"Items": [{"ItemId": "item_coins", "Count": 5}]}]}],
        "EventData": [{"id": "e1", "Config": "plain", "EventType": 1}, {"id": "e2", "Config": "calendar", "Visuals": "look", "EventType": 1}],
        "LiveGameEvent": [{"id": "g1", "Name": "Calendar", "EventData": "e2"}],
        "RewardsUI": [{"id": "rui", "UI": [{"Asset": "item_view", "Text": "reward.coins"}, {"Asset": "item_view"}]}],
        "EventPlacement": [{"id": "p", "PlacementName": "lobby", "Events": ["g1", "e1"]}]}})");
    EXPECT_EQ(std::dynamic_pointer_cast<CalendarConfig>(DataEditor::GetModelByUnnyId<EventData>("e1")->Config.Get()), nullptr);
    auto calendar = std::dynamic_pointer_cast<CalendarConfig>(DataEditor::GetModelByUnnyId<EventData>("e2")->Config.Get());
    ASSERT_TRUE(calendar);
    EXPECT_EQ(calendar->EventFlag, CalendarEventFlag::MustClaimPrevious);
    EXPECT_EQ(calendar->SlotIntervalRange.Get()->Max, 4);
    EXPECT_EQ(DataEditor::Events::Calendar::CalendarVisuals[0]->TownAreaPrimaryColor, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(DataEditor::Events::TownCollect::TownCollectRewards[0]->RegularRewards[0].items[0].count, 5);
    EXPECT_EQ(DataEditor::LiveGameEvents[0]->EventData.Get()->GetId(), "e2");
    EXPECT_EQ(DataEditor::GetModelByUnnyId<RewardsUI>("rui")->UI.size(), 2u);
    auto events = DataEditor::GetModelByUnnyId<EventPlacement>("p")->Events.Get();
    // A reference to a record of the wrong class keeps its place as a null entry, so code that
    // walks such a list has to allow for null.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]->Name, "Calendar");
    EXPECT_EQ(events[1], nullptr) << "event data is not a game event";
}

// A field that does not fit its type is logged and left at its default, while the other fields of
// the record are still read, as the 30 shows. A list with one bad element is dropped whole: [1,
// "x"] leaves the list empty rather than holding 1.
TEST_F(FoundationTest, AFieldOfTheWrongTypeIsNamedAndKeepsItsDefault) {
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    StartWith(R"({"models": {"General": [{"id": "general", "StaticLevelCoinReward": "ten", "HardLevelCoinReward": 30,
                                            "LevelHammerRewards": [1, "x"], "StartCurrencies": "start_coins",
                                            "StoryCoinCost": 3.5, "CanDoubleDailyRewards": 1, "StarReward": 4294967301}],
                             "Booster": [7, {"Amount": 1}]}})");
    // Switched back on before the first ASSERT, which could leave the test early and keep the
    // console off for later tests.
    engine::Log::SetConsoleEnabled(true);
    auto general = DataEditor::Economy::General;
    ASSERT_TRUE(general);
    EXPECT_EQ(general->StaticLevelCoinReward, 0);
    EXPECT_EQ(general->HardLevelCoinReward, 30);
    EXPECT_TRUE(general->LevelHammerRewards.empty());
    EXPECT_TRUE(general->StartCurrencies.Get().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "General \"general\": field StaticLevelCoinReward should be an integer, found string"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "field LevelHammerRewards"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "field LevelHammerRewards should be an array of integers, found string"), 1);
    // "Out of range" only for a number of the field's kind.
    EXPECT_EQ(general->StoryCoinCost, 0);
    EXPECT_FALSE(general->CanDoubleDailyRewards);
    // The semicolon ends the value in the searched text, so a message that went on with "out of
    // range" would not match. 4294967301 is 2^32 + 5, a whole number that does not fit; cut to 32
    // bits it would pass as 5.
    EXPECT_EQ(log.Count(LogLevel::Error, "field StoryCoinCost should be an integer, found number 3.5;"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "field CanDoubleDailyRewards should be a flag, found number 1;"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "field StarReward should be an integer, found 4294967301, out of range"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "field StartCurrencies"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Booster[0] error: not an object"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Booster[1] error: no \"id\""), 1);
    // Neither record could be kept, so the container pointer stays null.
    EXPECT_EQ(DataEditor::Economy::Booster, nullptr);
}

// A broken file costs one logged error but not the start: the reward above zero shows that shipped
// values are in place.
TEST_F(FoundationTest, AnUnreadableConfigurationFileFallsBackToTheShippedOne) {
    Write(File("game_config.json"), "{ not json");
    engine::Log::SetConsoleEnabled(false);
    LogCapture log;
    StartWith();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count(LogLevel::Error, "game_config.json error"), 1);
    ASSERT_TRUE(DataEditor::Economy::General);
    EXPECT_GT(DataEditor::Economy::General->StaticLevelCoinReward, 0);
}

TEST_F(FoundationTest, ACommandLineConfigurationWins) {
    Write(File("mine.json"), R"({"models": {"General": [{"id": "general", "StaticLevelCoinReward": 999}]}})");
    ConfigService::SetCommandLineConfig(File("mine.json"));
    StartWith();
    // The path is a process-wide setting, so it is cleared as soon as loading is done; otherwise
    // later tests would load this file too.
    ConfigService::SetCommandLineConfig({});
    EXPECT_EQ(DataEditor::Economy::General->StaticLevelCoinReward, 999);
}
