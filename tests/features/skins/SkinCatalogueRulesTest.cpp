/*
 * Runs one set of skin rules against two implementations that read different catalogue formats. A
 * shared list of test skins is written out in each format, loaded through a small adapter per
 * generation, and queried through the methods both services have in common. Ownership and the
 * skins in use live in one personal data record, which the tests prepare and inspect directly
 * while the services act on it. The tests at the end cover what is particular to the older
 * catalogue, plus the handling of bad payment kinds in both readers.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/SkinService.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "features/stories_skins_shop/SkinPersonalData.h"
#include "game/GameFixture.h"
#include "game/GameSkinManager.h"

using namespace kinloom;

namespace {

// One neutral description of a skin, from which both catalogue formats are written, so a
// difference in results comes from the readers and services and not from the test data.
struct CatalogueSkin {
    SkinType type;
    const char* id;
    PaymentType payment;
    int cost = 0;  // the newer catalogue's Cost.Count; the old one prices by rank from kOldCoinPrices
};

// An advertisement frame first, then a free one; coin frames with free and advertisement frames between them;
// a secret frame. The coin prices agree between the two generations: rank 0, 1, 2 cost 100, 200, 300.
const std::vector<CatalogueSkin> kSkins = {
    {SkinType::Frame, "f_ad", PaymentType::Ads},
    {SkinType::Frame, "f_free", PaymentType::None},
    {SkinType::Frame, "f_coin1", PaymentType::HardCurrency, 100},
    {SkinType::Frame, "f_free2", PaymentType::None},
    {SkinType::Frame, "f_coin2", PaymentType::HardCurrency, 200},
    {SkinType::Frame, "f_ad2", PaymentType::Ads},
    {SkinType::Frame, "f_coin3", PaymentType::HardCurrency, 300},
    {SkinType::Frame, "f_secret", PaymentType::Custom1},
    {SkinType::Background, "b_free", PaymentType::None},
    {SkinType::Background, "b_coin", PaymentType::HardCurrency, 100},
    {SkinType::Panel, "p_free", PaymentType::None},
    {SkinType::Panel, "p_ad", PaymentType::Ads},
};
// Indexed by coin rank within a kind. Keep it in step with the cost fields above, or the typed
// tests will expect a price that only one generation returns.
const std::vector<int> kOldCoinPrices = {100, 200, 300};

// Writes no cost, because the older format keeps prices in a separate list. All three lists are
// present even when a kind has no skins.
engine::Json OldCatalogue(const std::vector<CatalogueSkin>& skins) {
    engine::Json j = {{"_skinBackgrounds", engine::Json::array()}, {"_skinFrames", engine::Json::array()},
                      {"_skinPanels", engine::Json::array()}};
    for (const CatalogueSkin& s : skins) {
        const char* list = s.type == SkinType::Frame ? "_skinFrames" : s.type == SkinType::Background ? "_skinBackgrounds" : "_skinPanels";
        j[list].push_back({{"_id", s.id}, {"_paymentType", static_cast<int>(s.payment)}});
    }
    return j;
}

std::string NewCatalogue(const std::vector<CatalogueSkin>& skins) {
    engine::Json j = {{"Backgrounds", engine::Json::array()}, {"Frames", engine::Json::array()}, {"Panels", engine::Json::array()}};
    for (const CatalogueSkin& s : skins) {
        const char* list = s.type == SkinType::Frame ? "Frames" : s.type == SkinType::Background ? "Backgrounds" : "Panels";
        // Cost is written for every skin, so f_ad carries a Count of 0. The tests still expect an
        // amount of 1 for it, as the count matters only for coin skins.
        j[list].push_back({{"ID", s.id}, {"PaymentType", static_cast<int>(s.payment)}, {"Cost", {{"Type", 1}, {"Count", s.cost}}}});
    }
    return j.dump();
}

// Each generation's service over the same catalogue, in its own form.
struct OldGeneration {
    GameSkinManager skins;
    void Load(const std::vector<CatalogueSkin>& catalogue) {
        skins.SetSkinRepo(SkinRepo::FromJson(OldCatalogue(catalogue), "test catalogue"));
        skins.SetCosts(kOldCoinPrices);
    }
    // The two generations return unrelated record types, so the adapters hand back plain ids. A
    // null result becomes an empty string, which lets the shared tests check for "no skin" in the
    // same way.
    std::string DefaultId(SkinType type) const {
        const BaseSkin* s = skins.GetSkinRepo().Default(type);
        return s ? s->Id() : "";
    }
    std::vector<std::string> OwnableIds() const { return skins.GetSkinRepo().GetOwnableExistingSkinIds(); }
    std::string OfferedId() const {
        const BaseSkin* s = skins.GetExclusiveUnownedSkin();
        return s ? s->Id() : "";
    }
};

// The catalogue goes into SkinService's static configuration and not into the skins member, so
// Load() affects every instance, and the default and ownable queries need no instance at all.
struct NewGeneration {
    SkinService skins;
    void Load(const std::vector<CatalogueSkin>& catalogue) {
        SkinService::SetConfig(SkinDataConfig::Parse(NewCatalogue(catalogue), "test catalogue"));
    }
    std::string DefaultId(SkinType type) const {
        const SimpleBaseSkin* s = SkinService::GetConfig().Default(type);
        return s ? s->ID : "";
    }
    std::vector<std::string> OwnableIds() const { return SkinService::GetConfig().GetOwnableExistingSkinIds(); }
    std::string OfferedId() const {
        const SimpleBaseSkin* s = skins.GetExclusiveUnownedSkin();
        return s ? s->ID : "";
    }
};

SkinPersonalData& Record() { return PersonalDataManager::Instance().GetPersonalData<SkinPersonalData>(); }
bool Saved() { return PersonalDataManager::Instance().IsPersonalDataSaved<SkinPersonalData>(); }

using Change = std::tuple<SkinType, std::string, std::string>;
using P = std::pair<PaymentType, int>;

// Holds the set-up shared by both generations: the catalogue is loaded before a test body runs,
// and each change of the skin in use is recorded as kind, old id and new id. The owner member is
// declared after changes, so it is destroyed before the vector that the callback writes to. Test
// bodies reach these members through this-> because the base class depends on the template
// parameter.
template <class Generation>
class SkinCatalogueRulesTest : public GameTest {
protected:
    SkinCatalogueRulesTest() {
        gen.Load(kSkins);
        Record().UsedSkinChangedCallback.Add(owner, [this](SkinType t, std::string from, std::string to) {
            changes.emplace_back(t, from, to);
        });
    }
    Generation gen;
    std::vector<Change> changes;
    engine::Lifetime owner;
};

using Generations = ::testing::Types<OldGeneration, NewGeneration>;
TYPED_TEST_SUITE(SkinCatalogueRulesTest, Generations);

TYPED_TEST(SkinCatalogueRulesTest, DefaultsAreTheFirstFreeSkinsAndTheStartUpRepairUsesThem) {
    EXPECT_EQ(this->gen.DefaultId(SkinType::Frame), "f_free") << "not the advertisement frame before it";
    EXPECT_EQ(this->gen.DefaultId(SkinType::Background), "b_free");
    EXPECT_EQ(this->gen.DefaultId(SkinType::Panel), "p_free");
    EXPECT_EQ(this->gen.DefaultId(SkinType::None), "");

    // The id does exist in the catalogue, only under another kind, so the repair has to check it
    // against the frames and not against all ids.
    Record().UseSkin(SkinType::Frame, "b_free");  // a background's id as the frame
    // Drops what the set-up call reported, so the comparison below sees only the changes made by
    // Initialize(). An empty old id there means that the kind had no skin in use.
    this->changes.clear();
    this->gen.skins.Initialize();
    EXPECT_EQ(this->changes, (std::vector<Change>{{SkinType::Frame, "b_free", "f_free"},
                                                  {SkinType::Background, "", "b_free"},
                                                  {SkinType::Panel, "", "p_free"}}));
    EXPECT_FALSE(Saved()) << "the repair saves nothing by itself";
}

TYPED_TEST(SkinCatalogueRulesTest, OwnershipStatesPricesAndWhatCanBeBought) {
    // With no remote models there are no price overrides, so the payments below come from the
    // catalogue.
    GameTest::StartWith(R"({"models": {}})");
    auto& skins = this->gen.skins;
    Record().UseSkin(SkinType::Frame, "f_coin1");
    Record().OwnSkin("f_coin2");
    struct Case {
        SkinType type;
        const char* id;
        bool owned;
        SkinState state;
        P payment;
        // Expected only for a skin that is not owned and, if it costs coins, is priced within 150:
        // b_coin at 100 qualifies, f_coin3 at 300 does not. The price plays no part for the other
        // payment kinds, nor for an id that is not found under the given kind.
        bool canBuyWith150;
    };
    const Case cases[] = {
        {SkinType::Frame, "f_coin1", false, SkinState::Used, {PaymentType::HardCurrency, 100}, true},  // used, not owned
        {SkinType::Frame, "f_free", true, SkinState::Unused, {PaymentType::None, 1}, false},  // free: owned, not listed
        {SkinType::Frame, "f_coin2", true, SkinState::Unused, {PaymentType::HardCurrency, 200}, false},
        {SkinType::Frame, "f_coin3", false, SkinState::Locked, {PaymentType::HardCurrency, 300}, false},
        {SkinType::Background, "b_coin", false, SkinState::Locked, {PaymentType::HardCurrency, 100}, true},
        {SkinType::Frame, "f_ad", false, SkinState::Locked, {PaymentType::Ads, 1}, true},
        {SkinType::Frame, "f_secret", false, SkinState::Locked, {PaymentType::Custom1, 1}, true},
        {SkinType::Background, "f_coin3", false, SkinState::Locked, {PaymentType::None, 1}, true},  // not of that kind
        {SkinType::None, "f_ad", false, SkinState::None, {PaymentType::None, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(skins.IsSkinOwned(c.type, c.id), c.owned);
        EXPECT_EQ(skins.GetSkinState(c.type, c.id), c.state);
        EXPECT_EQ(skins.GetSkinPayment(c.type, c.id), c.payment);
        EXPECT_EQ(skins.CanBuySkin(c.type, c.id, 150), c.canBuyWith150);
    }
}

TYPED_TEST(SkinCatalogueRulesTest, ARemotePriceOverridesTheCatalogueMappedToAPaymentKind) {
    // The data is linked by id: General names the config "skins", which lists entries a to d, and
    // each entry ties a skin to a cost. For entry a, f_coin1 points to cost "ad" with type 0 and
    // amount 2, so a coin skin turns into one paid with two advertisements. Cost types have their
    // own numbering and are mapped to payment kinds; type 3 comes out as coins.
    GameTest::StartWith(R"({"models": {
        "CostData": [{"id": "ad", "Type": 0, "Amount": 2}, {"id": "coins", "Type": 1, "Amount": 70},
                     {"id": "ham", "Type": 2, "Amount": 4}, {"id": "free", "Type": 3, "Amount": 9}],
        "SkinConfigData": [{"id": "a", "SkinId": "f_coin1", "Cost": "ad"}, {"id": "b", "SkinId": "f_ad", "Cost": "coins"},
                           {"id": "c", "SkinId": "b_coin", "Cost": "ham"}, {"id": "d", "SkinId": "p_ad", "Cost": "free"}],
        "SkinConfig": [{"id": "skins", "Skins": ["a", "b", "c", "d"]}], "General": [{"id": "general", "SkinConfig": "skins"}]}})");
    auto& skins = this->gen.skins;
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_coin1"), P(PaymentType::Ads, 2));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_ad"), P(PaymentType::HardCurrency, 70));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Background, "b_coin"), P(PaymentType::TownCurrency, 4));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Panel, "p_ad"), P(PaymentType::HardCurrency, 9));
    // One coin short of the overriding price of 70. By its catalogue kind, an advertisement, f_ad
    // could be bought with any purse, so this shows that buying also follows the override.
    EXPECT_FALSE(skins.CanBuySkin(SkinType::Frame, "f_ad", 69));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_coin2"), P(PaymentType::HardCurrency, 200)) << "no override";
}

TYPED_TEST(SkinCatalogueRulesTest, BuyingTakesACoinPriceAndOwnsOtherKindsFree) {
    GameTest::StartWith(R"({"models": {}})");
    auto& skins = this->gen.skins;
    int coins = 250;
    // Takes the coins only when they cover the amount, and its result tells BuySkin() whether the
    // purchase may go ahead.
    auto pay = [&](int amount) {
        if (coins < amount) return false;
        coins -= amount;
        return true;
    };
    std::vector<std::vector<std::string>> owned;
    skins.OwnCallback.Add(this->owner, [&](const std::vector<std::string>& ids) { owned.push_back(ids); });

    EXPECT_FALSE(skins.BuySkin(SkinType::Frame, "f_coin3", pay)) << "300 coins asked, 250 held";
    // A refused payment must leave no trace: the coins stay as they were and the record is not
    // saved.
    EXPECT_EQ(coins, 250);
    EXPECT_FALSE(Saved());
    EXPECT_TRUE(skins.BuySkin(SkinType::Frame, "f_coin2", pay));
    EXPECT_EQ(coins, 50);
    EXPECT_TRUE(Saved());
    // The advertisement skin is granted while the balance stays at 50, so BuySkin() does not
    // charge for it; showing the advertisement is left to the caller.
    EXPECT_TRUE(skins.BuySkin(SkinType::Panel, "p_ad", pay));
    EXPECT_EQ(coins, 50);
    EXPECT_FALSE(skins.BuySkin(SkinType::Panel, "p_ad", pay)) << "owned already";
    EXPECT_FALSE(skins.BuySkin(SkinType::Frame, "f_free", pay)) << "free skins are everybody's";
    // Each successful purchase reports one list holding just the new id, and the three refused
    // calls report nothing.
    EXPECT_EQ(owned, (std::vector<std::vector<std::string>>{{"f_coin2"}, {"p_ad"}}));

    Record().OwnSkin("f_free");   // a free skin in the record
    Record().OwnSkin("f_gone");   // an id no catalogue holds
    // Counts f_coin2 and p_ad. The record now holds four ids, but the free one was not bought and
    // the unknown one is not in the catalogue.
    EXPECT_EQ(skins.GetOwnedBoughtSkinCount(), 2);
    EXPECT_FALSE(skins.IsSkinOwned(SkinType::Frame, "f_gone"));
    skins.Initialize();
    EXPECT_TRUE(Record().IsOwnSkin("f_gone")) << "the record keeps ids it cannot check";
}

TYPED_TEST(SkinCatalogueRulesTest, TheExclusiveOfferAndEverythingOwned) {
    auto& skins = this->gen.skins;
    std::set<std::string> offered;
    // Gathers many draws into a set, so the test does not depend on which skin comes up when. If
    // the three candidates are equally likely, the chance of missing one in 60 draws is below one
    // in a billion. Coin, free and secret skins must not turn up.
    for (int i = 0; i < 60; ++i) offered.insert(this->gen.OfferedId());
    EXPECT_EQ(offered, (std::set<std::string>{"f_ad", "f_ad2", "p_ad"}));
    skins.OwnSkins({"f_ad", "p_ad"});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(this->gen.OfferedId(), "f_ad2");
    skins.OwnSkin("f_ad2", false, false);
    EXPECT_EQ(this->gen.OfferedId(), "");

    // The order is backgrounds, frames, panels, with catalogue order kept inside each kind, even
    // though kSkins lists its frames first. Of the twelve skins only f_secret is left out.
    EXPECT_EQ(this->gen.OwnableIds(), (std::vector<std::string>{"b_free", "b_coin", "f_ad", "f_free", "f_coin1", "f_free2",
                                                                "f_coin2", "f_ad2", "f_coin3", "p_free", "p_ad"}));
    // Passing true ignores secret skins. The answer is still no at this point, because the coin
    // skins have not been granted.
    EXPECT_FALSE(skins.IsAllSkinOwned(true));
    skins.OwnExistingSkins();
    EXPECT_TRUE(skins.IsAllSkinOwned(true));
    EXPECT_FALSE(skins.IsAllSkinOwned(false)) << "the secret frame is not granted with all the others";
    skins.OwnSkin("f_secret", false, false);
    EXPECT_TRUE(skins.IsAllSkinOwned(false));
}

TYPED_TEST(SkinCatalogueRulesTest, AKindWithoutAFreeSkinIsReportedAndKeepsItsSkinInUse) {
    // Capturing starts before Load(), because the missing free skin is reported while the
    // catalogue is being read. This second load replaces the one made by the fixture.
    engine::LogCapture log;
    this->gen.Load({{SkinType::Frame, "f_free", PaymentType::None}, {SkinType::Background, "b_free", PaymentType::None},
                    {SkinType::Panel, "p_coin", PaymentType::HardCurrency, 100}});
    EXPECT_TRUE(log.Contains("test catalogue has no free skin in")) << "panels";
    Record().UseSkin(SkinType::Panel, "p_gone");
    Record().UseSkin(SkinType::Frame, "f_gone");
    this->gen.skins.Initialize();
    // Without a free panel there is nothing to fall back to, so the unknown id stays in use. The
    // frame, whose kind has a default, is repaired in the same call.
    EXPECT_EQ(Record().UsedSkinPanelId(), "p_gone");
    EXPECT_EQ(Record().UsedSkinFrameId(), "f_free");
}

// The old catalogue's coin ranks and price list.
class OldSkinCatalogueTest : public GameTest {};

TEST_F(OldSkinCatalogueTest, CoinRanksCountOnlyCoinSkinsAndThePriceIsClampedIntoTheList) {
    const SkinRepo repo = SkinRepo::FromJson(OldCatalogue(kSkins));
    // f_coin3 is the seventh frame but the third one sold for coins, which gives it rank 2. A rank
    // of -1 means the id is not a coin skin of that kind.
    EXPECT_EQ(repo.GetSkinFrameHCIndex("f_coin3"), 2);
    EXPECT_EQ(repo.GetSkinFrameHCIndex("f_free"), -1);
    EXPECT_EQ(repo.GetSkinFrameHCIndex("b_coin"), -1) << "a background is no frame";
    EXPECT_EQ(repo.GetSkinBackgroundHCIndex("b_coin"), 0);

    GameTest::StartWith(R"({"models": {}})");
    GameSkinManager skins;
    skins.SetSkinRepo(repo);
    // Two prices for three coin frames: rank 2 is clamped to the last index, 1, so f_coin3 costs
    // 200.
    skins.SetCosts({100, 200});
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_coin3"), P(PaymentType::HardCurrency, 200));

    engine::LogCapture log;
    // With an empty list there is no last price to clamp to, so the amount falls back to 1. The
    // catalogue is loaded all the same, and the skin is still sold for coins.
    skins.LoadSettings(engine::Json{{"skins", OldCatalogue(kSkins)}, {"skinCosts", engine::Json::array()}});
    EXPECT_TRUE(log.Contains("skinCosts is empty"));
    EXPECT_EQ(skins.GetSkinPayment(SkinType::Frame, "f_coin3"), P(PaymentType::HardCurrency, 1));
}

TEST_F(OldSkinCatalogueTest, RecordsCarryTheirLooksDerivedFlagsAndDefaults) {
    const engine::Json j = engine::Json::parse(R"({
      "_skinFrames": [{"_id": "plain"},
                      {"_id": "star", "_paymentType": 40, "_shopSprite": "emoji/⭐", "_bannerText": "skin.banner.new",
                       "_frameSprite": "shape/outline?r=30&w=8", "_frameScale": 1.1, "_nameBoxColor": "#FF000080"}],
      "_skinBackgrounds": [{"_id": "xmas", "_paymentType": 900, "_sprite": "shape/gradient?from=#000000&to=#FFFFFF"}],
      "_skinPanels": [{"_id": "wood", "_paymentType": 0, "_bgDrawMode": "tiled", "_bgColor": "#00FF00",
                       "_lineTopSprite": {"key": "shape/rect", "size": [100, 12]}, "_lineBotOffsetYPx": -4}]})");
    engine::LogCapture log;
    const SkinRepo repo = SkinRepo::FromJson(j, "looks");
    const SkinFrame& plain = *repo.GetSkinFrame("plain");
    // A record without a payment kind is sold for coins, so forgetting the field does not give the
    // skin away. This differs from a field that is present but invalid, which drops the record
    // altogether.
    EXPECT_EQ(plain.PaymentType(), PaymentType::HardCurrency);
    EXPECT_FLOAT_EQ(plain._frameScale, 1);
    EXPECT_EQ(plain._nameBoxColor, (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(plain._nameTextColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(plain.BannerText().empty());

    const SkinFrame& star = *repo.GetSkinFrame("star");
    EXPECT_EQ(star.ShopSprite(), engine::Sprite::Emoji("⭐"));
    EXPECT_EQ(star._frameSprite, engine::Sprite::Shape("shape/outline?r=30&w=8"));
    EXPECT_FLOAT_EQ(star._frameScale, 1.1f);
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(star._nameBoxColor.a, 0.5f, 0.01f);
    EXPECT_EQ(star.BannerText(), "skin.banner.new");

    struct Flags {
        const BaseSkin* skin;
        SkinType type;
        bool secret, particle;
    };
    // The JSON has no field for the secret or particle flag, so both must be worked out from the
    // rest of the record.
    for (const Flags& f : {Flags{&plain, SkinType::Frame, false, false}, Flags{&star, SkinType::Frame, false, true},
                           Flags{repo.GetSkinBackground("xmas"), SkinType::Background, true, true},
                           Flags{repo.GetSkinPanel("wood"), SkinType::Panel, false, false}}) {
        // Has to stop the test on null, as the next line already reads the skin's id.
        ASSERT_NE(f.skin, nullptr);
        SCOPED_TRACE(f.skin->Id());
        EXPECT_EQ(f.skin->SkinType(), f.type);
        EXPECT_EQ(f.skin->IsSecret(), f.secret);
        EXPECT_EQ(f.skin->IsItemShowParticle(), f.particle);
    }
    const SkinPanel& wood = *repo.GetSkinPanel("wood");
    EXPECT_EQ(wood.BGDrawMode(), engine::SpriteDrawMode::Tiled);
    EXPECT_EQ(wood.BGColor(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(wood.LineTopSprite().size, (engine::Vec2{100, 12}));
    EXPECT_FLOAT_EQ(wood.LineBotOffsetYPx(), -4);
    // Looks the skin up by id alone, without being told its kind, and returns the same stored
    // record rather than a copy.
    EXPECT_EQ(repo.GetBaseSkin("wood"), &wood);
    EXPECT_EQ(repo.GetDefaultSkinFrame(), nullptr) << "no free frame";
    EXPECT_TRUE(log.Contains("looks has no free skin in _skinFrames"));
    EXPECT_TRUE(log.Contains("looks has no free skin in _skinBackgrounds"));
}

// Both readers leave out an entry whose payment kind means nothing for a skin, never reading it as free.
TEST_F(OldSkinCatalogueTest, AnEntryWithAnUnknownPaymentKindIsLoggedAndLeftOutOfBothCatalogues) {
    // Each text is spliced into the JSON unquoted, so the cases cover an unknown number, a string,
    // a negative number and a null.
    for (const char* payment : {"50", "\"Coins\"", "-1", "null"}) {
        SCOPED_TRACE(payment);
        engine::LogCapture log;
        const std::string p = payment;
        const SkinRepo old = SkinRepo::FromJson(engine::Json::parse(
            R"({"_skinFrames": [{"_id": "f_free", "_paymentType": 0}, {"_id": "odd", "_paymentType": )" + p + "}]}"));
        const SkinDataConfig newer = SkinDataConfig::Parse(
            R"({"Frames": [{"ID": "f_free", "PaymentType": 0}, {"ID": "odd", "PaymentType": )" + p + "}]}", "newer");
        EXPECT_EQ(old.GetSkinFrame("odd"), nullptr);
        EXPECT_EQ(newer.GetSkinFrame("odd"), nullptr);
        // The valid neighbour has to survive, so one bad entry costs only itself and not the whole
        // list.
        EXPECT_NE(old.GetSkinFrame("f_free"), nullptr);
        EXPECT_NE(newer.GetSkinFrame("f_free"), nullptr);
        // One message from each reader, which also shows that both use the same wording.
        EXPECT_EQ(log.Count("odd pays with"), 2);
    }
}

}  // namespace
