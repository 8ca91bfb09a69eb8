/*
 * Checks the reward views: one item's amount, name and icon, a row with a fixed set of views, a
 * row that instantiates a template, and a collection of views found by id. Views are assembled by
 * hand from scene objects and filled through SetUp, SetRow, AddReward or SetCollectionView; the
 * tests then read back the texts, sprites and active flags. A real localizer service supplies the
 * names, so a change of language is followed by a few frames before its texts are compared. Icons
 * and templates are likewise checked only after frames have run.
 */
#include <gtest/gtest.h>

#include "app/RuntimeData.h"
#include "engine/Assets.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "features/stories_skins_shop/SimpleGameItem.h"
#include "foundation/LocalizationFixture.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/localisation/LocalizerService.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "foundation/ui/rewards/ItemDetailCollection.h"
#include "foundation/ui/rewards/ItemDetailView.h"
#include "foundation/ui/rewards/RewardRow.h"
#include "foundation/ui/rewards/SimpleGameItemRow.h"
#include "foundation/ui/rewards/SimpleGameItemView.h"

using namespace engine;
using namespace kinloom;

namespace {

// A view made as an item template makes it: an icon and an amount text.
SimpleGameItemView& MakeView(SceneObject& root) {
    // The children hang under the root, so showing or hiding the root takes the icon and the
    // amount with it. The view does not look them up here; both references are set by hand before
    // the first SetUp.
    auto& icon = SceneObject::CreateUI("Icon", &root).AddComponent<ui::Image>();
    auto& text = SceneObject::CreateUI("Amount", &root).AddComponent<ui::Text>();
    auto& view = root.AddComponent<SimpleGameItemView>();
    view.gameItemIcon = icon;
    view.amount = text;
    return view;
}

// Holds the localizer service for the length of one test. The system language and the redesign
// flag are set before the service is initialized, and the flag goes back to false in TearDown
// because it is static state that outlives the fixture.
class RewardViewsTest : public LocalizationTest {
protected:
    void SetUp() override {
        LanguageHelper::SetSystemLanguageForTests(Language::English);
        RuntimeData::SetRedesign(true);
        service = std::make_unique<LocalizerService>(nullptr, nullptr);
        service->Initialize();
        Step(2);
    }
    void TearDown() override {
        // The service goes before the base fixture tears down, so it does not outlive what that
        // fixture set up.
        service.reset();
        RuntimeData::SetRedesign(false);
        LocalizationTest::TearDown();
    }
    SimpleGameItemView& View(std::string name = "Item") { return MakeView(SceneObject::CreateUI(std::move(name))); }
    static std::string Shown(const SimpleGameItemView& v) { return v.amount->GetText(); }
    static const Sprite& Icon(const SimpleGameItemView& v) { return v.gameItemIcon->GetSprite(); }

    std::unique_ptr<LocalizerService> service;
};

// One view is reused for all kinds in both languages, so each SetUp has to replace the text left
// by the one before. Kinds with a count show the bare number, the timed and permanent ads items
// and the pass show a localized name, and a skin shows a single space. The pass month is a number
// of the form year times 100 plus month: 202402 gives February.
TEST_F(RewardViewsTest, AmountsAndNamesByKind) {
    struct Case {
        SimpleGameItem item;
        const char* english;
        const char* french;
    } cases[] = {
        {SimpleGameItem::Coins(250), "250", "250"},
        {{GameItemType::Skin, 1, std::nullopt, "frame_gold"}, " ", " "},
        {{GameItemType::TemporaryNoAds, 3}, "No Ads 3 days", "Sans pub 3 jours"},
        {{GameItemType::NoAds, 1}, "No Ads", "Sans pub"},
        {{GameItemType::DailyPass, 1, 202402}, "FEB PASS", "PASS FÉVR."},
        {{GameItemType::Event, 40, std::nullopt, "candy_cane"}, "40", "40"},
        {{GameItemType::Hint, 2}, "2", "2"},
    };
    auto& view = View();
    for (Language language : {Language::English, Language::French}) {
        service->SetActiveLanguage(language);
        // The frames after the switch let the new language take effect before any text is
        // compared.
        Step(2);
        for (const auto& c : cases) {
            view.SetUp(c.item);
            EXPECT_EQ(Shown(view), language == Language::English ? c.english : c.french) << ToString(c.item.Type);
        }
    }
    // The optional format wraps the amount: "x{0}" with 250 gives "x250".
    view.SetUp(SimpleGameItem::Coins(250), "x{0}");
    EXPECT_EQ(Shown(view), "x250");
}

// Month names must be upper-cased by the rules of the shown language. Turkish is the telling case:
// the short name of October ends in a dotted i, whose capital is İ, while a plain upper-casing
// would give I. German and Japanese show that the place of the month within the name belongs to
// the language too.
TEST_F(RewardViewsTest, PassMonthsInTheCulturesUpperCase) {
    struct Case {
        Language language;
        int month;
        const char* shown;
    } cases[] = {
        {Language::Russian, 202402, "АБОНЕМЕНТ: ФЕВР."},
        {Language::Turkish, 202410, "EKİ PASI"},
        {Language::German, 202403, "MÄRZ-PASS"},
        {Language::Japanese, 202401, "1月パス"},
    };
    for (const auto& c : cases) {
        service->SetActiveLanguage(c.language);
        Step(2);
        EXPECT_EQ(SimpleGameItemView::GetItemName({GameItemType::DailyPass, 1, c.month}), c.shown);
    }
}

// Coins and event items get their icon by kind and id, a skin gets its own from the installed
// source, and a view with ignoreImage keeps its sprite untouched.
TEST_F(RewardViewsTest, IconsComeFromTheAtlasOfTheGenerationOrTheSkinCatalogue) {
    // The source is static, so it is not tied to one view. It answers with no value for an id it
    // does not know, which is how the second half of the test reaches the case of a missing skin
    // icon.
    SimpleGameItemView::SetSkinIconSource([](const std::string& id) -> std::optional<Sprite> {
        if (id == "frame_gold") return Sprite::Emoji("🖼️");
        return std::nullopt;
    });
    auto& coin = View("Coin");
    auto& skin = View("Skin");
    auto& event = View("Event");
    auto& kept = View("Kept");
    // Set before SetUp, because SetUp is what would otherwise give the view its icon.
    kept.ignoreImage = true;
    coin.SetUp(SimpleGameItem::Coins(250));
    skin.SetUp({GameItemType::Skin, 1, std::nullopt, "frame_gold"});
    event.SetUp({GameItemType::Event, 5, std::nullopt, "chinese_gold"});
    kept.SetUp(SimpleGameItem::Hammers(3));
    Step(3);
    EXPECT_EQ(Icon(coin), Sprite::Emoji("🪙"));
    EXPECT_EQ(Icon(skin), Sprite::Emoji("🖼️"));
    EXPECT_EQ(Icon(event), Sprite::Emoji("🧧"));
    EXPECT_TRUE(Icon(kept).Empty());

    // An icon that is not there leaves the one shown.
    skin.SetUp({GameItemType::Skin, 1, std::nullopt, "unknown"});
    event.SetUp({GameItemType::Event, 5, std::nullopt, "unknown"});
    // An item of kind None has no icon either, so the coin from the first SetUp stays.
    coin.SetUp({GameItemType::None, 0});
    Step(3);
    EXPECT_EQ(Icon(skin), Sprite::Emoji("🖼️"));
    EXPECT_EQ(Icon(event), Sprite::Emoji("🧧"));
    EXPECT_EQ(Icon(coin), Sprite::Emoji("🪙"));
}

// The row has three views and does not grow. Two items leave the third view inactive, five items
// fill the three views and the other two are dropped, and an empty list hides them all.
TEST_F(RewardViewsTest, ARowHidesTheViewsItHasNoItemFor) {
    auto& root = SceneObject::CreateUI("Row");
    auto& row = root.AddComponent<SimpleGameItemRow>();
    for (int i = 0; i < 3; ++i) row.views.emplace_back(&MakeView(SceneObject::CreateUI("V" + std::to_string(i), &root)));
    auto shown = [&] {
        // A new buffer for each call keeps the count independent of earlier calls.
        std::vector<SimpleGameItemView*> buffer;
        row.GetActiveItemDetailViews(buffer);
        return buffer.size();
    };
    row.SetRow({SimpleGameItem::Coins(5), SimpleGameItem::Hammers(2)});
    EXPECT_EQ(shown(), 2u);
    EXPECT_FALSE(row.views[2]->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Shown(*row.views[1]), "2");
    std::vector<SimpleGameItem> many(5, SimpleGameItem::Coins(1));
    row.SetRow(many);
    EXPECT_EQ(shown(), 3u);
    row.SetRow({});
    EXPECT_EQ(shown(), 0u);
}

// The generation number in the object's name tells which template an item was built from.
// Republishing the asset between calls therefore shows whether the row used its cached template or
// loaded again.
TEST_F(RewardViewsTest, ARewardRowLoadsItsTemplateOnceUntilCleared) {
    int generation = 1;
    auto publish = [&] {
        // The old asset is unloaded before a new one takes its key. The builder captures the
        // number by value, so a prefab made in generation 1 goes on naming its objects Item1 after
        // the variable has moved to 2.
        Assets::Current().Unload("reward_item");
        Assets::Current().AddValue<Prefab>(
            "reward_item", std::make_shared<Prefab>(Prefab{.key = "reward_item", .build = [g = generation](SceneObject& root) {
                MakeView(root);
                root.SetName("Item" + std::to_string(g));
            }, .uiRoot = true}));
    };
    publish();
    auto& root = SceneObject::CreateUI("Rewards");
    // The root starts inactive so that the check below can see that adding a reward turns the row
    // on.
    root.SetActive(false);
    auto& row = root.AddComponent<RewardRow>();
    // Two calls that overlap share one load.
    auto first = row.AddReward("reward_item", SimpleGameItem::Coins(30));
    auto second = row.AddReward("reward_item", SimpleGameItem::Coins(40));
    Step(3);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_TRUE(root.IsActiveSelf());
    generation = 2;
    publish();  // a later call keeps the template it has
    auto third = row.AddReward("reward_item", SimpleGameItem::Hammers(4));
    Step(3);
    ASSERT_EQ(row.Objects().size(), 3u);
    EXPECT_EQ(row.Objects()[2]->GetName(), "Item1");
    EXPECT_EQ(Shown(*row.Items()[2]), "4");
    // The task's result is the transform of the object it added, so a caller can go on to move or
    // animate that item.
    EXPECT_EQ(third.Result().Get(), &row.Objects()[2]->GetTransform());

    row.ClearItems();
    // A frame runs before the children are counted, so the removal of the cleared items has had
    // time to take effect.
    Step();
    EXPECT_FALSE(root.IsActiveSelf());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    EXPECT_EQ(row.CachedTemplateKey(), "");
    row.AddReward("reward_item", SimpleGameItem::Coins(1)).Forget();
    Step(3);
    ASSERT_EQ(row.Objects().size(), 1u);
    // Item2 shows that clearing also dropped the cached template: the next call loaded the asset
    // as it stands now.
    EXPECT_EQ(row.Objects()[0]->GetName(), "Item2");

    // A clear while a call still loads ends that call, with nothing added to the cleared row.
    row.ClearItems();
    auto pending = row.AddReward("reward_item", SimpleGameItem::Coins(2));
    row.ClearItems();
    Step(3);
    ASSERT_TRUE(pending.IsDone());
    EXPECT_FALSE(pending.Result());
    EXPECT_TRUE(row.Objects().empty());
    EXPECT_FALSE(root.IsActiveSelf());
}

// Entries are matched to views by id. Views that no entry names are hidden, and an id given twice
// takes its first entry, so hammers shows x3 and not x9.
TEST_F(RewardViewsTest, ACollectionShowsTheViewsOfTheGivenIds) {
    auto& root = SceneObject::CreateUI("Collection");
    auto& collection = root.AddComponent<ItemDetailCollection>();
    for (const char* id : {"coins", "hammers", "frame"}) {
        auto& o = SceneObject::CreateUI(id, &root);
        auto& v = o.AddComponent<ItemDetailView>();
        v._itemId = id;
        v._itemImage = o.AddComponent<ui::Image>();
        v._itemText = SceneObject::CreateUI("Text", &o).AddComponent<ui::Text>();
        // A known starting text makes it visible whether an entry with an empty text overwrites
        // it.
        v.SetItemText("old");
        collection._itemDetailViews.emplace_back(&v);
    }
    collection.SetCollectionView({{"hammers", Sprite::Emoji("🔨"), "x3"}, {"coins", std::nullopt, ""}, {"hammers", {}, "x9"}});
    auto active = collection.GetActiveItemDetailViews();
    ASSERT_EQ(active.size(), 2u);
    // The result follows the order of the collection's own views, not that of the request: hammers
    // was passed first, yet coins comes first here.
    EXPECT_EQ(active[0]->ItemId(), "coins");
    EXPECT_EQ(active[0]->_itemText->GetText(), "old");  // nothing given: only shown
    EXPECT_TRUE(active[0]->ItemImage()->GetSprite().Empty());
    EXPECT_EQ(active[1]->_itemText->GetText(), "x3");  // the first entry of an id
    EXPECT_EQ(active[1]->ItemImage()->GetSprite(), Sprite::Emoji("🔨"));
    EXPECT_EQ(collection.GetItemDetailViews({"frame", "coins"}).size(), 2u);
    // The same order holds for a lookup by several ids: frame is asked for first, but coins stands
    // earlier in the collection.
    EXPECT_EQ(collection.GetItemDetailViews({"frame", "coins"})[0]->ItemId(), "coins");
    EXPECT_EQ(collection.GetItemDetailView("frame")->ItemId(), "frame");
    EXPECT_EQ(collection.GetItemDetailView("none"), nullptr);
}

}  // namespace
