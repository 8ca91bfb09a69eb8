/*
 * Tests SkinService against a small catalogue, installed through the static SetConfig, and against
 * the player's record, which PersonalDataManager hands out. The catalogue supplies prices and free
 * fallback skins, the record supplies owned and selected ids, and Initialize brings the two
 * together. Tests that call Initialize therefore prepare catalogue, remote prices and stored
 * record first. Saving is watched through the manager's saved flag or the text of Skin.dat.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/SkinService.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "game/GameFixture.h"
#include "support/FileText.h"

using namespace kinloom;

namespace {

// Frames: free, coins (200), advertisement, secret; backgrounds: free, advertisement; panels: free, coins (50).
constexpr const char* kCatalogue = R"({
  "Backgrounds": [{"ID": "b_free", "PaymentType": 0, "BackgroundSkinKey": "bg"},
                  {"ID": "b_ad", "PaymentType": 40, "BackgroundSkinKey": "bg2"}],
  "Frames": [{"ID": "f_coin", "PaymentType": 20, "Cost": {"Type": 1, "Count": 200}, "FrameKey": "gold"},
             {"ID": "f_free", "PaymentType": 0, "FrameKey": "plain", "FrameScale": 1.1},
             {"ID": "f_ad", "PaymentType": 40},
             {"ID": "f_secret", "PaymentType": 900}],
  "Panels": [{"ID": "p_free", "PaymentType": 0}, {"ID": "p_coin", "PaymentType": 20, "Cost": {"Count": 50}}]
})";

// The remote economy prices f_coin as Free 0 and b_ad as Hammers 4.
constexpr const char* kRemotePrices = R"({"models": {
  "CostData": [{"id": "free", "Type": 3, "Amount": 0}, {"id": "ham", "Type": 2, "Amount": 4}],
  "SkinConfigData": [{"id": "a", "SkinId": "f_coin", "Cost": "free"}, {"id": "b", "SkinId": "b_ad", "Cost": "ham"}],
  "SkinConfig": [{"id": "skins", "Skins": ["a", "b"]}], "General": [{"id": "general", "SkinConfig": "skins"}]}})";

// Looked up on each use, because some tests call ResetInstance and a reference taken before that
// would belong to the previous manager.
SkinPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }
bool Saved() { return PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>(); }

// Installs the catalogue again for each test, since it is shared through SkinService and two tests
// replace it. Members are built before the constructor body runs, so skins already exists when
// SetConfig is called.
class SkinServiceTest : public GameTest {
protected:
    SkinServiceTest() { SkinService::SetConfig(SkinDataConfig::Parse(kCatalogue, "test catalogue")); }
    SkinService skins;
    engine::Lifetime owner;
};

// f_removed is not in the catalogue, so the frame falls back to f_free. p_coin stays selected
// although the record does not own it: being in the catalogue is enough. The empty background
// becomes b_free and is reported as a change from an empty id. The callback is added after both
// UseSkin calls, so the list holds the repairs alone.
TEST_F(SkinServiceTest, StartRepairsAFrameTheCatalogueLostWithTheChangeCallback) {
    Record().UseSkin(SkinType::Frame, "f_removed");
    Record().UseSkin(SkinType::Panel, "p_coin");
    std::vector<std::tuple<SkinType, std::string, std::string>> changes;
    Record().UsedSkinChangedCallback.Add(owner, [&](SkinType t, std::string from, std::string to) {
        changes.emplace_back(t, from, to);
    });
    skins.Initialize();
    EXPECT_EQ(skins.GetSkinFrame()->ID, "f_free") << "the first free frame, not the first frame";
    EXPECT_EQ(skins.GetSkinPanel()->ID, "p_coin");
    EXPECT_EQ(skins.GetSkinBackground()->ID, "b_free");
    using C = std::tuple<SkinType, std::string, std::string>;
    EXPECT_EQ(changes, (std::vector<C>{C{SkinType::Frame, "f_removed", "f_free"}, C{SkinType::Background, "", "b_free"}}));
    EXPECT_FALSE(Saved());
}

// Remote prices win over the catalogue: f_coin leads through row a to the cost free with amount 0,
// so 0 coins are enough in place of 200. The coins argument does not limit other currencies, which
// is why b_ad at 4 TownCurrency can be bought with 0 coins.
TEST_F(SkinServiceTest, StatesPricesAndWhatCanBeBought) {
    StartWith(kRemotePrices);
    skins.Initialize();
    // The second argument asks for a save, the third for OwnCallback; both are off here.
    // Initialize has already selected p_free, so p_coin is owned but Unused.
    skins.OwnSkin("p_coin", false, false);
    using P = std::pair<PaymentType, int>;
    struct Case {
        SkinType type;
        const char* id;
        SkinState state;
        P payment;
        int coins;
        bool canBuy;
    };
    const Case cases[] = {
        {SkinType::Frame, "f_free", SkinState::Used, {PaymentType::None, 1}, 0, false},
        {SkinType::Background, "b_free", SkinState::Used, {PaymentType::None, 1}, 0, false},
        {SkinType::Frame, "f_coin", SkinState::Locked, {PaymentType::HardCurrency, 0}, 0, true},  // remote Free 0
        {SkinType::Frame, "f_ad", SkinState::Locked, {PaymentType::Ads, 1}, 0, true},
        {SkinType::Background, "b_ad", SkinState::Locked, {PaymentType::TownCurrency, 4}, 0, true},  // remote price
        {SkinType::Panel, "p_coin", SkinState::Unused, {PaymentType::HardCurrency, 50}, 1000, false},  // owned
        {SkinType::Frame, "f_secret", SkinState::Locked, {PaymentType::Custom1, 1}, 0, true},
        {SkinType::None, "f_free", SkinState::None, {PaymentType::None, 1}, 0, true},  // not owned of that kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(skins.GetSkinState(c.type, c.id), c.state);
        EXPECT_EQ(skins.GetSkinPayment(c.type, c.id), c.payment);
        EXPECT_EQ(skins.CanBuySkin(c.type, c.id, c.coins), c.canBuy);
    }
    skins.UseSkin(SkinType::Frame, "f_coin");
    EXPECT_EQ(skins.GetSkinState(SkinType::Frame, "f_free"), SkinState::Unused) << "a free skin not in use";
    EXPECT_TRUE(Saved()) << "using a skin saves";
}

// Without StartWith the catalogue's own Cost counts, and the bound is inclusive: 199 coins are too
// few, 200 are enough.
TEST_F(SkinServiceTest, ACoinPriceComesFromTheCatalogueCost) {
    using P = std::pair<PaymentType, int>;
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_coin"), P(PaymentType::HardCurrency, 200));
    EXPECT_FALSE(skins.CanBuySkin(SkinType::Frame, "f_coin", 199));
    EXPECT_TRUE(skins.CanBuySkin(SkinType::Frame, "f_coin", 200));
}

TEST_F(SkinServiceTest, OwningAnOwnedSkinSavesNothingButCallsBack) {
    Record().OwnSkin("f_ad");
    Record().OwnSkin("b_ad");
    std::vector<std::vector<std::string>> calls;
    skins.OwnCallback.Add(owner, [&](const std::vector<std::string>& ids) { calls.push_back(ids); });
    EXPECT_FALSE(skins.OwnSkin("f_ad", true, true));
    EXPECT_FALSE(Saved());
    // Calls back once with the whole list and not once per id. The empty list further down calls
    // nobody, so calls ends with two entries.
    skins.OwnSkins({"f_ad", "b_ad"});
    EXPECT_FALSE(Saved()) << "nothing new in the record";
    skins.OwnSkins({});
    EXPECT_EQ(calls, (std::vector<std::vector<std::string>>{{"f_ad"}, {"f_ad", "b_ad"}}));
    EXPECT_TRUE(skins.OwnSkin("f_coin", true, false));
    EXPECT_TRUE(Saved());
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SkinServiceTest, TheOfferAndEverythingOwned) {
    std::set<std::string> offered;
    // One call names a single skin, so it is repeated to collect the candidates: after 40 rounds
    // both ad skins must have come up, and no free, coin or secret one.
    for (int i = 0; i < 40; ++i) offered.insert(skins.GetExclusiveUnownedSkin()->ID);
    EXPECT_EQ(offered, (std::set<std::string>{"f_ad", "b_ad"}));
    skins.OwnSkins({"f_ad", "b_ad"});
    EXPECT_EQ(skins.GetExclusiveUnownedSkin(), nullptr);
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 2);

    skins.OwnExistingSkins();
    EXPECT_TRUE(skins.IsAllSkinOwned(true)) << "only the secret frame is missing";
    EXPECT_FALSE(skins.IsAllSkinOwned(false));
    EXPECT_FALSE(Record().IsOwnSkin("f_secret"));
    // f_ad, b_ad, f_coin and p_coin make 4; free skins are not counted.
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 4);
}

TEST_F(SkinServiceTest, AKindWithoutAFreeSkinIsReportedAndKeepsItsSelection) {
    engine::LogCapture log;
    SkinService::SetConfig(SkinDataConfig::Parse(R"({"Frames": [{"ID": "f_free", "PaymentType": 0}],
        "Panels": [{"ID": "p_coin", "PaymentType": 20}]})", "test catalogue"));
    EXPECT_TRUE(log.Contains("test catalogue has no free skin in Panels"));
    EXPECT_TRUE(log.Contains("test catalogue has no free skin in Backgrounds"));
    // p_gone is unknown to the catalogue, but Panels has no free skin to put in its place, so the
    // id stays. Frames has one and is still filled.
    Record().UseSkin(SkinType::Panel, "p_gone");
    skins.Initialize();
    EXPECT_EQ(Record().UsedSkinPanelId(), "p_gone");
    EXPECT_EQ(Record().UsedSkinFrameId(), "f_free");
}

TEST_F(SkinServiceTest, ACatalogueThatDoesNotParseKeepsTheSkinsAndTheRecordFile) {
    const std::string stored = R"({"owned_ids":["f_ad"],"frame_id":"f_ad","bg_id":"b_ad","panel_id":"p_coin"})";
    testsupport::WriteFile(dir.Path() / "Skin.dat", stored);
    // Drops the manager, so that the next Record() reads the file just written.
    PersonalDataManager::ResetInstance();
    engine::LogCapture log;
    SkinService::SetConfig(SkinDataConfig::Parse("{\"Frames\": [", "Config/skin_config"));
    EXPECT_TRUE(log.Contains("Config/skin_config is no skin catalogue"));
    EXPECT_TRUE(SkinDataConfig::Load("Config/no_such_catalogue").Frames.empty());
    EXPECT_TRUE(log.Contains("Config/no_such_catalogue is missing"));
    // No stored id can be found in the catalogue now. Initialize must neither clear the selection
    // nor write the file, or one bad catalogue would cost the player their choice.
    skins.Initialize();
    EXPECT_EQ(Record().UsedSkinFrameId(), "f_ad");
    EXPECT_EQ(Record().UsedSkinBackgroundId(), "b_ad");
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Skin.dat"), stored);
}

TEST_F(SkinServiceTest, ARecordSavedWithTheEarlierKeysKeepsItsSkinsAndTheNextSaveUsesTheCurrentKeys) {
    testsupport::WriteFile(dir.Path() / "Skin.dat",
                           R"({"owned":["f_ad","p_coin"],"used_frame":"f_ad","used_background":"b_ad","used_panel":"p_coin"})");
    PersonalDataManager::ResetInstance();
    skins.Initialize();
    EXPECT_EQ(skins.GetSkinState(SkinType::Frame, "f_ad"), SkinState::Used);
    EXPECT_EQ(skins.GetSkinState(SkinType::Background, "b_ad"), SkinState::Used);
    EXPECT_EQ(skins.GetSkinState(SkinType::Panel, "p_coin"), SkinState::Used);
    // b_ad is in use but not among the owned ids, so the count is 2, and owning it next is a real
    // change that triggers the save.
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 2);
    EXPECT_TRUE(skins.OwnSkin("b_ad", true, false));
    // Ids are written in sorted order: b_ad was added last and comes first.
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "Skin.dat"),
              R"({"owned_ids":["b_ad","f_ad","p_coin"],"frame_id":"f_ad","bg_id":"b_ad","panel_id":"p_coin"})");
}

TEST(SkinRecord, KeysInOrderAndAbsentKeysKeepTheirFields) {
    SkinPersonalData record;
    record.OwnSkin("f_ad");
    record.UseSkin(SkinType::Frame, "f_ad");
    record.UseSkin(SkinType::Background, "b_free");
    record.UseSkin(SkinType::Panel, "p_free");
    EXPECT_EQ(record.Serialize(), R"({"owned_ids":["f_ad"],"frame_id":"f_ad","bg_id":"b_free","panel_id":"p_free"})");
    // Deserialize works on the existing object: an absent key leaves its field alone, so the panel
    // and f_ad survive. A key that is present replaces its field, which is how the empty owned_ids
    // further down removes f_ad.
    record.Deserialize(R"({"frame_id": "f_coin"})");
    EXPECT_EQ(record.UsedSkinFrameId(), "f_coin");
    EXPECT_EQ(record.UsedSkinPanelId(), "p_free");
    EXPECT_TRUE(record.IsOwnSkin("f_ad"));
    record.Deserialize(R"({"owned_ids": []})");
    EXPECT_FALSE(record.IsOwnSkin("f_ad"));
}

}  // namespace
