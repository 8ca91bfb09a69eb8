/*
 * Checks how SimpleGameItem, the record of one reward, is made from remote config items, from its
 * constructors and shorthands, and from JSON. All the routes end in the same four values: type,
 * count, optional target and string target, which the tests compare as a whole. Types that are not
 * recognised become None and keep their count, so bad data still gives a record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/config/EconomySchema.h"
#include "game/GameItem.h"

using namespace kinloom;
using engine::LogCapture;

namespace {

// Takes the type as a plain int, so that a case can hold one the table does not know, such as 99
// or -3.
std::shared_ptr<config::SimpleGameItem> Remote(int type, int count, int target, std::string stringTarget = {}) {
    auto item = std::make_shared<config::SimpleGameItem>();
    item->Type = static_cast<config::CurrencyType>(type);
    item->Count = count;
    item->Target = target;
    item->StringTarget = std::move(stringTarget);
    return item;
}

}  // namespace

TEST(RewardRecord, RemoteItemsConvertByTheTable) {
    struct Case {
        int type, count, target;
        std::string stringTarget;
        SimpleGameItem expected;
    };
    // A remote target of -1 means no target, and only that value does: 0 and -5 are kept as they
    // are. Types 0, 8, 99 and -3 all turn into None with their count of 4.
    const std::vector<Case> cases = {
        {6, 1, -1, "x", {GameItemType::Skin, 1, std::nullopt, "x"}},
        {1, 50, -1, "", {GameItemType::Coin, 50}},
        {1, 50, 0, "", {GameItemType::Coin, 50, 0}},
        {2, 7, -5, "", {GameItemType::Hammer, 7, -5}},
        {7, 3, -1, "easter", {GameItemType::Event, 3, std::nullopt, "easter"}},
        {0, 4, -1, "", {GameItemType::None, 4}},
        {8, 4, -1, "", {GameItemType::None, 4}},
        {99, 4, -1, "", {GameItemType::None, 4}},
        {-3, 4, -1, "", {GameItemType::None, 4}},
    };
    for (const Case& c : cases) {
        // The shared pointer from Remote is a temporary that lives until the end of this
        // statement, so the raw pointer is valid only during the call.
        auto converted = SimpleGameItem::LiveOpsSimpleItem(Remote(c.type, c.count, c.target, c.stringTarget).get());
        ASSERT_TRUE(converted);
        EXPECT_EQ(*converted, c.expected) << "remote type " << c.type << ", target " << c.target;
    }
    EXPECT_FALSE(SimpleGameItem::LiveOpsSimpleItem(nullptr));
    EXPECT_EQ(SimpleGameItem::LiveOpsGameItem(Remote(1, 25, -1).get()).HardCurrency(), 25);
}

TEST(RewardRecord, ShorthandsAndConstructorsKeepWhatTheyAreGiven) {
    EXPECT_EQ(SimpleGameItem::Coins(0), (SimpleGameItem{GameItemType::Coin, 0, std::nullopt, ""}));
    EXPECT_EQ(SimpleGameItem::Hammers(-5), (SimpleGameItem{GameItemType::Hammer, -5, std::nullopt, ""}));
    // The form with a string fills in a count of 1 and leaves the target empty, whereas a third
    // number, as in the DailyPass line below, is the target.
    const SimpleGameItem skin(GameItemType::Skin, std::string("frame_gold"));
    EXPECT_EQ(skin.Count, 1);
    EXPECT_FALSE(skin.Target);
    EXPECT_EQ(skin.StringTarget, "frame_gold");
    EXPECT_EQ(SimpleGameItem(GameItemType::DailyPass, 1, 202405).Target, 202405);
}

TEST(RewardRecord, ARemoteListKeepsItsOrderAndLeavesOutWhatDoesNotResolve) {
    LogCapture log;
    // The null entry is left out and logged once; the items around it keep their order, hammers
    // before coins.
    const auto list = SimpleGameItem::LiveOpsSimpleItemList({Remote(2, 3, -1), nullptr, Remote(1, 9, -1)});
    EXPECT_EQ(list, (std::vector<SimpleGameItem>{SimpleGameItem::Hammers(3), SimpleGameItem::Coins(9)}));
    EXPECT_EQ(log.Count("does not resolve"), 1);
}

TEST(RewardRecord, TheResourceFormReadsTypesByNumberOrNameAndTargetsOnlyWhenGiven) {
    struct Case {
        const char* json;
        SimpleGameItem expected;
        int warnings;
    };
    // A type may be given as a number or a name. A null or absent Target gives no target, but 0 is
    // a real one. The unknown name "Gold" and the array [1] both become None with count 5, at the
    // cost of one warning each.
    const std::vector<Case> cases = {
        {R"({"Type":1,"Count":10})", SimpleGameItem::Coins(10), 0},
        {R"({"Type":"Hammer","Count":2,"Target":null})", SimpleGameItem::Hammers(2), 0},
        {R"({"Type":11,"Count":1,"Target":202405,"StringTarget":""})", {GameItemType::DailyPass, 1, 202405}, 0},
        {R"({"Type":"Skin","Count":1,"Target":0,"StringTarget":"bg_01"})", {GameItemType::Skin, 1, 0, "bg_01"}, 0},
        {R"({"Type":"Gold","Count":5})", {GameItemType::None, 5}, 1},
        {R"({"Type":[1],"Count":5})", {GameItemType::None, 5}, 1},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so warnings from one are not counted in the next.
        LogCapture log;
        EXPECT_EQ(SimpleGameItem::FromJson(engine::Json::parse(c.json)), c.expected) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.json;
    }
    const SimpleGameItem item{GameItemType::Event, 4, std::nullopt, "easter"};
    // The round trip holds for an item without a target because ToJson writes the key as null and
    // FromJson reads null back as no target.
    EXPECT_EQ(SimpleGameItem::FromJson(item.ToJson()), item);
    EXPECT_TRUE(item.ToJson()["Target"].is_null());
}
