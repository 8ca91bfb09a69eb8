/*
 * Drives a snowman-and-calendar event through its manager, with a clock the tests set by hand, a
 * seeded random source and a real currency balance. Each test builds a small JSON catalogue, feeds
 * it to GameXmas23Manager through Wire, changes state through the manager or straight on its
 * personal record, then checks return values, callbacks, log lines and the saved file. The record
 * belongs to the PersonalDataManager singleton and not to the manager, so rewiring the manager
 * keeps the player's progress, and Fresh is what clears it. Dates are written in local time and
 * converted, because the clock holds UTC.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "features/seasonal/GameXmas23Manager.h"
#include "foundation/persistence/PersonalDataManager.h"
#include "game/GameCurrencyManager.h"
#include "platform/GameCloudSaveManager.h"
#include "support/EngineFixture.h"
#include "support/FileText.h"

using namespace kinloom;
using engine::DateTime;
using engine::Json;

namespace {

// A moment of the device's local clock, as the manual clock's UTC reading.
DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    // The kind must be Local before the conversion. Marked as UTC, the value would pass through
    // unshifted, and the day boundaries tested below would move with the time zone of the machine.
    return DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local).ToUniversalTime();
}

// A catalogue of `perKind` parts per kind ("Head0", "Eyes1"...), with these prices and three gifts.
Json Catalogue(int perKind, std::vector<int> costs = {5, 10, 20}, Json interval = Json{{"_minValue", 8}, {"_maxValue", 10}, {"_step", 1}}) {
    // Parts are listed kind by kind, so with one part per kind index 2 is NoseMouth0, and with
    // seven per kind there are 35 parts ending in Hand6.
    Json parts = Json::array();
    for (const char* kind : {"Head", "Eyes", "NoseMouth", "Body", "Hand"})
        for (int i = 0; i < perKind; ++i)
            parts.push_back({{"id", std::string(kind) + std::to_string(i)}, {"type", kind}, {"shopSprite", "emoji/x"}});
    // Milestones and rewards are matched by index and must be equally long: owning 10 parts earns
    // 100 hard currency, 20 the skin, 30 the last 300. Tests with seven parts per kind can reach
    // all three.
    return {{"year", 2023},
            {"startDay", 1},
            {"duration", 33},
            {"slotInterval", interval},
            {"parts", parts},
            {"partCosts", costs},
            {"giftMilestones", {10, 20, 30}},
            {"giftRewards", Json::array({{{"hard_currency", 100}}, {{"skin_ids", {"frame_xmas23"}}}, {{"hard_currency", 300}}})}};
}

// Dumping to text sends a test catalogue through the same parser and checks as the malformed texts
// further down.
Xmas23Config Parsed(const Json& j) { return Xmas23Config::Parse(j.dump(), "test"); }

class Xmas23Test : public testsupport::EngineFixture {
protected:
    void SetUp() override { Wire(Catalogue(7)); }

    // Replaces the manager, and with it the carried slot remainder, but leaves the player's record
    // alone. A test that needs an empty player calls Fresh as well.
    void Wire(const Json& config) {
        xmas = std::make_unique<GameXmas23Manager>();
        xmas->SetConfig(Parsed(config));
        xmas->SetCurrencyManager(&currency);
        xmas->SetClock(&clock);
        xmas->SetRandom(&random);
    }
    Xmas23PersonalData& Record() { return xmas->Data(); }
    // Writes ownership straight into the record, so no price is paid and the catalogue is not
    // consulted. That lets a test own an id no part has.
    void Own(std::initializer_list<std::string> ids) {
        for (const auto& id : ids) Record().OwnSnowmanPart(id);
    }
    // The count must not exceed the catalogue size, as the index is unchecked. Calling it again
    // with a larger count names the earlier parts once more.
    void OwnFirst(int count) {
        const auto& parts = xmas->Config().snowmanRepo.GetAllParts();
        for (int i = 0; i < count; ++i) Record().OwnSnowmanPart(parts[i].PartId);
    }
    static std::filesystem::path File() { return engine::DataFolder::Path() / "Xmas23.dat"; }
    // A player who has nothing yet.
    static void Fresh() {
        // Both steps are needed: dropping only the instance would let the next one load the old
        // file, and deleting only the file would leave the record in memory. Removing a file that
        // is not there is no error.
        PersonalDataManager::ResetInstance();
        std::filesystem::remove(File());
    }

    // Noon on 10 December lies inside the default window, so a test that finds the event off
    // without moving the clock has found a cause other than the date.
    engine::ManualClock clock{Local(2023, 12, 10, 12)};
    engine::Random random{7};
    GameCurrencyManager currency;
    // Declared last so that it is destroyed first, while the currency, clock and random source it
    // was given pointers to still exist.
    std::unique_ptr<GameXmas23Manager> xmas;
};

// The owned count indexes the price list 5, 10, 20: none owned costs 5, two owned cost 20, and
// seven run past the end and stay at the last entry.
TEST_F(Xmas23Test, ThePriceFollowsTheOwnedCountAndTheLastPriceRepeats) {
    currency.SetEventCurrency(1000, false);
    for (auto [owned, price] : std::vector<std::pair<int, int>>{{0, 5}, {2, 20}, {7, 20}}) {
        SCOPED_TRACE(owned);
        Wire(Catalogue(7));
        Fresh();
        OwnFirst(owned);
        EXPECT_EQ(xmas->GetSnowmanPartCost(), price);
        EXPECT_TRUE(xmas->CanBuySnowmanPart());
    }
    // Seven parts are still owned from the last round, so the price is 20 and the balance alone
    // decides.
    currency.SetEventCurrency(19, false);
    EXPECT_FALSE(xmas->CanBuySnowmanPart()) << "19 canes for a part of 20";
    currency.SetEventCurrency(20, false);
    EXPECT_TRUE(xmas->CanBuySnowmanPart());
    // With nothing left the balance still covers the price of 20, so the refusal comes from the
    // full collection. The random pick reports the same state as an empty id.
    OwnFirst(35);
    EXPECT_TRUE(xmas->IsAllSnowmanPartsOwned());
    EXPECT_FALSE(xmas->CanBuySnowmanPart()) << "nothing left to buy";
    EXPECT_EQ(xmas->GetRandomBuyableSnowmanPartId(), "");
}

TEST_F(Xmas23Test, TheShopOffersKindsWithoutOwnedPartsFirst) {
    // Every kind but Eyes has a part: always Eyes, and both Eyes parts come up.
    Wire(Catalogue(2));
    Own({"Head0", "NoseMouth0", "Body1", "Hand0"});
    std::set<std::string> chosen;
    // Forty draws from the seeded source are enough for both candidates to appear, and the exact
    // set also proves that no other kind slipped in.
    for (int i = 0; i < 40; ++i) chosen.insert(xmas->GetRandomBuyableSnowmanPartId());
    EXPECT_EQ(chosen, (std::set<std::string>{"Eyes0", "Eyes1"}));

    // Once every kind has one, any kind with parts left: here the four others.
    Own({"Eyes0"});
    std::set<char> kinds;
    for (int i = 0; i < 80; ++i) kinds.insert(xmas->GetRandomBuyableSnowmanPartId()[0]);
    // Five parts remain but only four letters are expected, since Head1 and Hand1 both begin with
    // H.
    EXPECT_EQ(kinds, (std::set<char>{'H', 'E', 'N', 'B'})) << "Head1, Eyes1, NoseMouth1, Body0 and Hand1 remain";

    // Only Head is owned: Head is never offered while another kind has none.
    Fresh();
    Own({"Head0"});
    // rfind with position 0 can match only at the start, so it returns 0 exactly when the id
    // begins with "Head".
    for (int i = 0; i < 40; ++i) EXPECT_NE(xmas->GetRandomBuyableSnowmanPartId().rfind("Head", 0), 0u);
}

TEST_F(Xmas23Test, BuyingOwnsSavesAndPaysThroughTheBalance) {
    std::vector<int> balances;
    std::vector<std::string> owned;
    currency.EventCurrencyChangedCallback.Add(GetEngine().GetLifetime(), [&](int v) { balances.push_back(v); });
    Record().SnowmanPartOwnedCallback.Add(GetEngine().GetLifetime(), [&](std::string id) { owned.push_back(id); });
    currency.SetEventCurrency(12, false);
    // Drops whatever setting the starting balance reported, so that the list holds purchases only.
    balances.clear();
    // An empty id and one the catalogue lacks must both be refused before anything is touched: no
    // file, no payment, no callback.
    for (const std::string id : {"", "Cape0"}) {
        EXPECT_FALSE(xmas->BuySnowmanPart(id)) << "'" << id << "'";
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    EXPECT_EQ(currency.EventCurrency(), 12);
    EXPECT_TRUE(balances.empty() && owned.empty());

    ASSERT_TRUE(xmas->BuySnowmanPart("Eyes3"));
    EXPECT_EQ(owned, std::vector<std::string>{"Eyes3"});
    // The price is the one for the count before the purchase: 12 - 5 = 7. Reading it after the
    // part was added would charge 10 and leave 2.
    EXPECT_EQ(currency.EventCurrency(), 7);
    EXPECT_EQ(balances, std::vector<int>{7});
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_EQ(Json::parse(testsupport::ReadFile(File()))["owned_sm_part_ids"], Json({"Eyes3"}));

    // One part is owned by now, so the price is 10 against a balance of 7. Callers that must not
    // sell below the price have to ask CanBuySnowmanPart first.
    ASSERT_TRUE(xmas->BuySnowmanPart("Head1")) << "the buy itself checks no balance";
    EXPECT_EQ(currency.EventCurrency(), 0) << "10 off 7 stops at 0";
    EXPECT_EQ(balances, (std::vector<int>{7, 0}));
}

// Using a part does not require owning it, and the callback fires on every call, even when nothing
// changes. Listeners have to cope with equal old and new ids, and with two empty ones when a kind
// without a part is unused.
TEST_F(Xmas23Test, UsingAndUnusingTellTheKindTheOldAndTheNewPart) {
    std::vector<std::tuple<SnowmanPartType, std::string, std::string>> changes;
    Record().UsedSnowmanPartChangedCallback.Add(GetEngine().GetLifetime(),
                                                [&](SnowmanPartType k, std::string o, std::string n) { changes.emplace_back(k, o, n); });
    xmas->UseSnowmanPart("Head0");
    xmas->UseSnowmanPart("Head2");
    xmas->UseSnowmanPart("Head2");
    xmas->UnuseSnowmanPart(SnowmanPartType::Hand);
    using T = SnowmanPartType;
    EXPECT_EQ(changes, (decltype(changes){{T::Head, "", "Head0"}, {T::Head, "Head0", "Head2"}, {T::Head, "Head2", "Head2"}, {T::Hand, "", ""}}));
    Own({"Head0"});
    // Used takes precedence over ownership: Head2 was never owned and still reads Used, while the
    // owned but idle Head0 reads Unlocked.
    EXPECT_EQ(xmas->GetSnowmanPartState("Head2"), SnowmanPartState::Used);
    EXPECT_EQ(xmas->GetSnowmanPartState("Head0"), SnowmanPartState::Unlocked);
    EXPECT_EQ(xmas->GetSnowmanPartState("Head1"), SnowmanPartState::Locked);
    EXPECT_EQ(xmas->GetUsedSnowmanPart(T::Head)->PartId, "Head2");
    EXPECT_EQ(xmas->GetUsedSnowmanPart(T::Eyes), nullptr);
    // The kind that was unused leaves no entry behind, not even an empty one.
    EXPECT_EQ(Json::parse(testsupport::ReadFile(File()))["used_sm_part_id_map"], Json({{"Head", "Head2"}})) << "saved";
}

// Twenty parts reach the milestones at 10 and 20 together. The lowest unclaimed index is offered
// first, and the second gift appears only once the first is marked. Index -1 means there is
// nothing to claim.
TEST_F(Xmas23Test, GiftsComeInMilestoneOrder) {
    EXPECT_EQ(xmas->GetClaimableGift().first, -1);
    OwnFirst(20);
    auto [index, gift] = xmas->GetClaimableGift();
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->HardCurrency(), 100);
    xmas->MarkGiftAsClaimed(0);
    EXPECT_EQ(xmas->GetClaimableGift().first, 1);
    EXPECT_EQ(xmas->GetClaimableGift().second->SkinIds(), std::vector<std::string>{"frame_xmas23"});

    Xmas23PersonalData empty;
    empty.SetIsGiftClaimed(2, true);
    // Setting index 2 on an empty list fills the gap with false, and reading past the end gives
    // false, so a short or missing list in a save counts as unclaimed.
    EXPECT_EQ(empty.IsGiftsClaimed(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(empty.IsGiftClaimed(5));
}

// Today's day is free, a missed earlier day costs an ad, and a later one is locked. The month is
// checked too: on 30 November day 1 stays locked although 30 is greater than 1.
TEST_F(Xmas23Test, TheCalendarReadsTheDeviceDate) {
    struct Case {
        const char* what;
        DateTime now;
        std::vector<int> claimed;
        std::map<int, Xmas23CalDayState> days;
        Xmas23CalClaimState claim;
    };
    using D = Xmas23CalDayState;
    using C = Xmas23CalClaimState;
    std::vector<int> all, allBut25;
    for (int d = 1; d <= 25; ++d) all.push_back(d);
    allBut25.assign(all.begin(), all.end() - 1);
    const std::vector<Case> cases{
        {"10 Dec noon", Local(2023, 12, 10, 12), {}, {{10, D::ClaimableFree}, {9, D::ClaimableAds}, {11, D::Locked}}, C::Ready},
        {"today claimed, tomorrow open", Local(2023, 12, 10, 12), {10}, {{10, D::Claimed}}, C::Cooldown},
        {"30 Nov, nothing claimed", Local(2023, 11, 30, 23, 59), {}, {{1, D::Locked}}, C::Preparing},
        {"30 Nov, all claimed", Local(2023, 11, 30, 12), all, {}, C::Preparing},
        {"24 days are not all", Local(2023, 12, 26), allBut25, {{25, D::ClaimableAds}}, C::Ready},
        {"25 days are", Local(2023, 12, 20), all, {{20, D::Claimed}}, C::Finished},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the days claimed by the previous case, which would otherwise add up from row to
        // row.
        Fresh();
        clock.Set(c.now);
        xmas->MarkCalendarDaysClaimed(c.claimed);
        for (auto [day, state] : c.days) EXPECT_EQ(xmas->GetCalendarDayState(day), state) << "day " << day;
        EXPECT_EQ(xmas->GetCalendarClaimState(), c.claim);
        EXPECT_EQ(xmas->IsAllCalendarDayClaimed(), c.claimed.size() == 25);
    }
}

TEST_F(Xmas23Test, TheNextClaimDateSkipsClaimedDaysOfTheMonth) {
    clock.Set(Local(2023, 12, 10, 12));
    xmas->MarkCalendarDaysClaimed({11, 12});
    ASSERT_TRUE(xmas->GetNextCalendarClaimDateTime());
    EXPECT_EQ(*xmas->GetNextCalendarClaimDateTime(), DateTime(2023, 12, 13));
    // From noon on the 10th to midnight starting the 13th: twelve hours left of the 10th, then two
    // whole days.
    EXPECT_EQ(xmas->GetNextCalendarClaimCooldown(), 2 * 86400 + 12 * 3600);

    // Only the day of the month counts: on 30 November, a claimed "1" skips 1 December.
    Fresh();
    clock.Set(Local(2023, 11, 30, 0, 0, 1));
    xmas->MarkCalendarDaysClaimed({1});
    EXPECT_EQ(*xmas->GetNextCalendarClaimDateTime(), DateTime(2023, 12, 2));
    // One second past midnight on 30 November to midnight on 2 December is two days less one
    // second.
    EXPECT_EQ(xmas->GetNextCalendarClaimCooldown(), 2 * 86400 - 1) << "the fraction is dropped";

    clock.Set(Local(2023, 12, 25, 8));
    EXPECT_FALSE(xmas->GetNextCalendarClaimDateTime()) << "no day after the 25th";
    EXPECT_EQ(xmas->GetNextCalendarClaimCooldown(), -1);
    // Having no next date does not mean being done: day 25 itself is still unclaimed, so there is
    // something to claim now.
    EXPECT_EQ(xmas->GetCalendarClaimState(), Xmas23CalClaimState::Ready);
}

// Deleting the file between calls turns its existence into a test for a write: it comes back only
// if the manager saved again. The repeated 3 within one call is stored once, which leaves 25 - 2 =
// 23 days.
TEST_F(Xmas23Test, MarkingDaysSavesOnlyWhenADayIsNew) {
    xmas->MarkCalendarDaysClaimed({});
    EXPECT_FALSE(std::filesystem::exists(File()));
    xmas->MarkCalendarDaysClaimed({3, 4, 3});
    EXPECT_EQ(Json::parse(testsupport::ReadFile(File()))["claimed_calendar_days"], Json({3, 4}));
    std::filesystem::remove(File());
    xmas->MarkCalendarDaysClaimed({4});
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing new";
    EXPECT_EQ(xmas->GetUnclaimedCalendarDays().size(), 23u);
}

TEST_F(Xmas23Test, CandyCaneSlotsCarryTheRemainderToTheNextLevel) {
    // Equal minimum and maximum take chance out of the interval, so the counts below can be worked
    // out by hand.
    Wire(Catalogue(7, {5}, Json{{"_minValue", 8}, {"_maxValue", 8}, {"_step", 1}}));
    std::vector<std::pair<int, int>> seen;
    for (int level = 0; level < 3; ++level) {
        // The count is stored first because the call also updates the remainder. Both calls as
        // arguments of one emplace_back could run in either order.
        const int count = xmas->GetLevelEventSlotCount(5);
        seen.emplace_back(count, xmas->RemainSlotCount());
    }
    // With one cane per 8 slots and 5 slots a level: 5 gives none and carries 5, 5 + 5 = 10 gives
    // one and carries 2, 2 + 5 = 7 gives none and carries 7.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 5}, {1, 2}, {0, 7}}));

    // The shipped range draws 8, 9 and 10.
    Wire(Catalogue(7));
    std::set<int> counts;
    for (int i = 0; i < 60; ++i) {
        const int before = xmas->RemainSlotCount();
        const int count = xmas->GetLevelEventSlotCount(30);
        // Works back to the interval from the slots used up. With nothing carried in and an
        // interval of 8, 30 slots give 3 canes and carry 6, and (30 + 0 - 6) / 3 = 8. An interval
        // of at most 10 yields at least three canes, so the divisor is not zero.
        counts.insert((30 + before - xmas->RemainSlotCount()) / count);
    }
    EXPECT_EQ(counts, (std::set<int>{8, 9, 10}));
}

// The window includes its first midnight and excludes its last: day 1 plus 33 days ends as 3
// January begins, and day 5 plus 10 days as 15 December begins. The year counts as well, so the
// following December is off.
TEST_F(Xmas23Test, TheEventRunsFromItsStartDayForItsDuration) {
    struct Case {
        int startDay, duration;
        DateTime at;
        bool on;
    };
    const std::vector<Case> cases{
        {1, 33, Local(2023, 11, 30, 23, 59, 59), false}, {1, 33, Local(2023, 12, 1), true},
        {1, 33, Local(2024, 1, 2, 23, 59, 59), true},    {1, 33, Local(2024, 1, 3), false},
        {5, 10, Local(2023, 12, 4, 23), false},          {5, 10, Local(2023, 12, 5), true},
        {5, 10, Local(2023, 12, 14, 23), true},          {5, 10, Local(2023, 12, 15), false},
        {1, 33, Local(2024, 12, 10), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.ToString() + " start " + std::to_string(c.startDay));
        xmas->SetEventStartDate(c.startDay);
        xmas->SetEventDuration(c.duration);
        clock.Set(c.at);
        EXPECT_EQ(xmas->IsEventOngoing(), c.on);
    }
    // Start days are clamped to 1 through 31 when set, so 40 reads back as 31 and both 0 and -3 as
    // 1.
    for (auto [given, read] : std::vector<std::pair<int, int>>{{0, 1}, {40, 31}, {-3, 1}, {17, 17}}) {
        xmas->SetEventStartDate(given);
        EXPECT_EQ(xmas->EventStartDate(), read);
    }
}

TEST_F(Xmas23Test, TheRecordKeepsItsKeyOrderAndReadsKindsInAnyCase) {
    Own({"Head0", "Eyes2"});
    Record().UseSnowmanPart(SnowmanPartType::NoseMouth, "NoseMouth1");
    Record().UseSnowmanPart(SnowmanPartType::Head, "Head0");
    Record().SetIsGiftClaimed(1, true);
    Record().SetCalendarDayAsClaimed(9);
    // Compared as text, so key order matters. Used parts are written in kind order, not in order
    // of use: NoseMouth was set before Head but follows it.
    EXPECT_EQ(Record().Serialize(), R"({"owned_sm_part_ids":["Head0","Eyes2"],"used_sm_part_id_map":{"Head":"Head0","NoseMouth":"NoseMouth1"},)"
                                    R"("is_gifts_claimed":[false,true],"claimed_calendar_days":[9]})");

    Xmas23PersonalData read;
    read.Deserialize(R"({"used_sm_part_id_map":{"hEAD":"a","nosemouth":"b"}})");
    EXPECT_EQ(read.GetUsedSnowmanPartId(SnowmanPartType::Head), "a");
    EXPECT_EQ(read.GetUsedSnowmanPartId(SnowmanPartType::NoseMouth), "b");
    // Loading merges by key: a key that is present replaces its field, an absent one leaves it
    // alone. The same rule lets a partial cloud section keep local parts.
    read.Deserialize(R"({"owned_sm_part_ids":["z"],"claimed_calendar_days":[]})");
    EXPECT_EQ(read.GetUsedSnowmanPartId(SnowmanPartType::Head), "a") << "no map key keeps the used parts";
    EXPECT_EQ(read.OwnedSnowmanPartIds(), std::vector<std::string>{"z"});

    // A member of no kind is skipped with the store's log and everything after it is still read.
    engine::LogCapture log;
    read.Deserialize(R"({"used_sm_part_id_map":{"Head":"h","Tail":"t","Hand":"m"},"is_gifts_claimed":[true],"claimed_calendar_days":[4]})");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Load kinloom::BasePersonalData error"), 1);
    EXPECT_EQ(read.GetUsedSnowmanPartId(SnowmanPartType::Hand), "m");
    EXPECT_EQ(read.GetUsedSnowmanPartId(SnowmanPartType::Head), "h");
    EXPECT_TRUE(read.IsGiftClaimed(0));
    EXPECT_EQ(read.ClaimedCalendarDays(), std::vector<int>{4});
}

TEST_F(Xmas23Test, TheRecordSurvivesARestartAndTheCloud) {
    xmas->BuySnowmanPart("Body0");
    xmas->UseSnowmanPart("Body0");
    xmas->MarkGiftAsClaimed(0);
    xmas->MarkCalendarDaysClaimed({1, 2});
    const std::string saved = Record().Serialize();
    Restart();
    // The record is fetched again after the restart, so this compares what was loaded from disk
    // with what was saved.
    EXPECT_EQ(PersonalDataManager::Instance().GetPersonalData<Xmas23PersonalData>().Serialize(), saved);

    GameCloudSaveManager cloud;
    const auto bytes = cloud.GetClientsData();
    Json document = Json::parse(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(document.contains("cloud_xmas23_personal"));
    EXPECT_EQ(document["cloud_xmas23_personal"].dump(), saved);

    Json section = Json::parse(saved);
    section["claimed_calendar_days"] = {1, 2, 3};
    // Leaves the section with one changed key and one missing key, to tell overwriting apart from
    // keeping.
    section.erase("owned_sm_part_ids");
    const std::string text = Json{{"cloud_xmas23_personal", section}}.dump();
    ASSERT_TRUE(cloud.ProcessClientsData(std::vector<uint8_t>(text.begin(), text.end())));
    // Restarting before the check separates applied from saved: values held only in memory would
    // be lost here.
    Restart();
    auto& record = PersonalDataManager::Instance().GetPersonalData<Xmas23PersonalData>();
    EXPECT_EQ(record.ClaimedCalendarDays(), (std::vector<int>{1, 2, 3})) << "applied and saved";
    EXPECT_EQ(record.OwnedSnowmanPartIds(), std::vector<std::string>{"Body0"}) << "a missing key keeps the local parts";
}

// Any stored number except 0 reads as shown, negative ones included, while the setter writes only
// 1 or 0.
TEST_F(Xmas23Test, TheTutorialFlagLivesInThePreferences) {
    for (auto [stored, read] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {7, true}, {-1, true}}) {
        engine::Prefs::Current().SetInt("PrefKey_IsTutorialPopupShown", stored);
        Wire(Catalogue(1));
        xmas->Initialize();
        EXPECT_EQ(xmas->IsTutorialPopupShown(), read) << stored;
    }
    for (bool value : {true, false}) {
        xmas->SetIsTutorialPopupShown(value);
        EXPECT_EQ(xmas->IsTutorialPopupShown(), value);
        // A second Prefs object on the same file sees what was written to disk rather than the
        // live object's memory. The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(engine::Prefs(engine::Prefs::Current().File()).GetInt("PrefKey_IsTutorialPopupShown", -1), value ? 1 : 0)
            << "saved at once";
    }
}

// A save may hold ids the catalogue lacks. They are kept and logged by Initialize, but must not
// count towards a kind or towards owning everything.
TEST_F(Xmas23Test, OwnedIdsTheCatalogueLacksCountForNoKind) {
    Own({"Head0", "Retired", "Head1"});
    engine::LogCapture log;
    xmas->Initialize();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Retired"), 1);
    EXPECT_EQ(xmas->GetOwnedSnowmanPartCount(SnowmanPartType::Head), 2);
    int perKind = 0;
    for (SnowmanPartType kind : kSnowmanPartKinds) perKind += xmas->GetOwnedSnowmanPartCount(kind);
    EXPECT_EQ(perKind, 2);
    // The first 34 catalogue parts plus "Retired" make 35 ids, as many as the catalogue has parts.
    // Comparing plain counts would call the set complete while Hand6 is still to buy.
    OwnFirst(34);
    EXPECT_FALSE(xmas->IsAllSnowmanPartsOwned()) << "35 owned ids, but one catalogue part is still to buy";
    EXPECT_EQ(xmas->GetRandomBuyableSnowmanPartId(), xmas->Config().snowmanRepo.GetAllParts().back().PartId);
}

// Each case breaks one rule of an otherwise good catalogue. Parsing must not throw: it logs the
// reason and returns an unusable config, which keeps the event off although the date is inside the
// window.
TEST_F(Xmas23Test, BadDataKeepsTheEventOff) {
    auto duplicate = Catalogue(1);
    duplicate["parts"].push_back(duplicate["parts"][0]);
    auto noKind = Catalogue(1);
    noKind["parts"][2]["type"] = "Tail";
    auto fewGifts = Catalogue(1);
    fewGifts["giftRewards"].erase(2);
    const std::vector<std::pair<const char*, std::string>> cases{
        {"the price list is empty", Catalogue(1, {}).dump()},
        {"is there twice", duplicate.dump()},
        {"is of no kind", noKind.dump()},
        {"2 gifts for 3 milestones", fewGifts.dump()},
        {"not readable", "{\"parts\": ["},
    };
    for (const auto& [why, text] : cases) {
        SCOPED_TRACE(why);
        // Opened before parsing, because the error is logged during Parse and not when the config
        // is set.
        engine::LogCapture log;
        xmas->SetConfig(Xmas23Config::Parse(text, "test"));
        EXPECT_FALSE(xmas->Config().IsUsable());
        EXPECT_GE(log.Count(engine::LogLevel::Error, why), 1);
        EXPECT_FALSE(xmas->IsEventOngoing());
    }
    engine::LogCapture log;
    xmas->SetConfig(Xmas23Config::Load("Config/no_such_xmas.json"));
    EXPECT_FALSE(xmas->IsEventOngoing());
    EXPECT_TRUE(log.Contains("the Christmas event stays off"));
}

TEST_F(Xmas23Test, TheShippedDataRunsTheEvent) {
    xmas->SetConfig(Xmas23Config::Load());
    const Xmas23Config& config = xmas->Config();
    ASSERT_TRUE(config.IsUsable()) << config.problem;
    EXPECT_TRUE(xmas->IsEventOngoing());
    for (SnowmanPartType kind : kSnowmanPartKinds) EXPECT_FALSE(xmas->GetSnowmanParts(kind).empty());
    EXPECT_GE(config.snowmanRepo.GetAllParts().size(), 30u) << "the last gift can be reached";
    EXPECT_EQ(config.slotIntervalRange.MinValue(), 8);
    EXPECT_EQ(config.slotIntervalRange.MaxValue(), 10);
    // Day 24 and 25 draw from their own tables.
    EXPECT_GT(xmas->GetCalendarReward(25).HardCurrency(), xmas->GetCalendarReward(1).HardCurrency());
    // The overload taking several days merges their rewards into a single item, here the 1st and
    // the two days with tables of their own.
    const GameItem all = xmas->GetCalendarReward(std::vector<int>{1, 24, 25});
    EXPECT_GE(all.HardCurrency(), 300);
    EXPECT_EQ(xmas->GetClaimableGift().first, -1);
}

// The event covers 1 December to 2 January. A range ending on 26 November stays clear of it and
// logs nothing, while one starting on 20 December overlaps and accounts for the single warning.
TEST_F(Xmas23Test, ACalendarEventSharingTheWindowIsLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(xmas->WarnIfOverlapsCalendarEvent(DateTime(2023, 11, 1), DateTime(2023, 11, 26)));
    EXPECT_TRUE(xmas->WarnIfOverlapsCalendarEvent(DateTime(2023, 12, 20), DateTime(2024, 1, 14)));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "one event-currency balance"), 1);
}

}  // namespace
