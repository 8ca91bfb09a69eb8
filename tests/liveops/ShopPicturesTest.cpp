#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/World.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopSlotTemplates.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/ShopWindow.h"
#include "support/FileText.h"
#include "support/ScreenShot.h"
#include "LiveOpsFixture.h"

using namespace kinloom;
using sdk::liveops::ConfigService;
using Json = nlohmann::ordered_json;

namespace {

// The shipped configuration's shop, drawn off screen at 720 x 1280, in English and in Japanese.
class ShopPicturesTest : public LiveOpsTest {
protected:
    void Open(const std::string& locale, engine::PixelSize screen = {720, 1280}) {
        editConfig = [](Json& doc) {
            doc = Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
        };
        const std::map<std::string, Language> languages{
            {"en", Language::English}, {"de", Language::German}, {"ja", Language::Japanese}, {"ar", Language::Arabic}};
        LanguageHelper::SetSystemLanguageForTests(languages.at(locale));
        LiveOpsTest::SetUp();
        ConfigService::Instance().SetLocale(locale);
        if (locale == "ja") ASSERT_TRUE(engine::FontSet::Current().LoadCjk(engine::CjkLanguage::Japanese));
        Get<InventoryService>().Initialize(wallet);
        Get<RewardService>().Initialize(wallet);
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(screen));
        // The item icons the game loads, so that the rows are drawn with what the configuration names.
        if (!GetEngine().GetAssets().Contains("Currency")) CurrencyAtlases::AddTo(GetEngine().GetAssets());
        ShopSlotTemplates::Register(GetEngine().GetRegistry());
        Step();
        ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
        ASSERT_TRUE(StepUntil([this] { return !Window()._contentLoadingContainer->IsActiveSelf(); }, 30));
        Step(3);
    }
    void SetUp() override {}
    template <class T>
    static T& Get() {
        return LiveOpsSystem::Get<T>();
    }
    RemoteShop& Shop() { return Get<RemoteShopService>().remoteShop; }
    ShopWindow& Window() { return *Shop().Window(); }
    // The content scrolled so that `child` (a header or a section) is at the top.
    void ScrollTo(const std::string& child) {
        engine::SceneObject* target = engine::ui::FindInView(Window().GetSceneObject(), child);
        ASSERT_NE(target, nullptr) << child;
        const float y = -target->GetRectTransform()->GetAnchoredPosition().y - target->GetRectTransform()->GetSize().y * 0.5f;
        Window()._scroll->StopMovement();
        Window()._content->SetAnchoredPosition({Window()._content->GetAnchoredPosition().x, y});
        Step(2);
    }
    SlotView* SlotIn(const std::string& path) { return engine::ui::FindInView<SlotView>(Window().GetSceneObject(), path); }

    TestWallet wallet;

    // The shop at its top, the free gift counting down with its badge, the hammer packs.
    void DrawThreePictures(const std::string& locale) {
        Open(locale);
        if (HasFatalFailure()) return;
        wallet.Set("item_coins", 1000);
        // The header's scroll targets land in the coin packs (900, and the old menu's 1000) and at the
        // hammer packs (3000).
        auto span = [&](const std::string& name) {
            engine::RectTransform* r = engine::ui::FindInView(Window().GetSceneObject(), name)->GetRectTransform();
            const float top = -r->GetAnchoredPosition().y - r->GetSize().y * 0.5f;
            return std::pair<float, float>{top, top + r->GetSize().y};
        };
        EXPECT_EQ(Window()._content->ChildCount(), 9u) << "the offers and four pages, the specials without header";
        EXPECT_EQ(span("Header1").first, 900) << "the coin packs";
        EXPECT_LE(span("Section1").first, 1000);
        EXPECT_GT(span("Section1").second, 1000);
        EXPECT_EQ(span("Header3").first, 3000) << "the hammer packs";
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_offers_" + locale + ".png");

        // The free gift on its cooldown, with its badge: bought, then the page drawn.
        SlotView* gift = SlotIn("Section2/Slot0");
        ASSERT_NE(gift, nullptr);
        ASSERT_TRUE(gift->_buyButton->IsInteractable());
        gift->_buyButton->TryToBuy();
        ASSERT_TRUE(StepUntil([&] {
            SlotView* g = SlotIn("Section2/Slot0");
            return g && g->_buyButton->_timerView->IsActive() && !Window()._contentLoadingContainer->IsActiveSelf();
        }, 120));
        gift = SlotIn("Section2/Slot0");
        EXPECT_EQ(gift->_buyButton->_timerView->TimerText()->GetText(), "1m 30s");
        EXPECT_TRUE(gift->_shopSlotBadgeView->GetSceneObject().IsActiveSelf());
        ScrollTo("Section2");
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_gift_cooldown_" + locale + ".png");

        ScrollTo("Header3");
        testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_hammers_" + locale + ".png");
    }
};

TEST_F(ShopPicturesTest, InEnglish) { DrawThreePictures("en"); }

TEST_F(ShopPicturesTest, TheChainOffersSlotOpensItsPopupAndSellsNothing) {
    Open("en");
    if (HasFatalFailure()) return;
    COShopSlotView* chain = nullptr;
    for (auto* view : GetEngine().GetWorld().FindObjectsOfType<COShopSlotView>()) chain = view;
    ASSERT_NE(chain, nullptr);
    EXPECT_TRUE(chain->GetSceneObject().GetComponentsInChildren<BuyButton>(true).empty());
    const int grants = wallet.grants;
    chain->_button->Press();
    Step(3);
    bool popup = false;
    for (auto* window : GetEngine().GetWorld().FindObjectsOfType<BaseOfferPopup>())
        popup = popup || window->GetSceneObject().GetName() == "OfferPopup co_family_chain";
    EXPECT_TRUE(popup);
    EXPECT_EQ(wallet.grants, grants);
}
TEST_F(ShopPicturesTest, InJapanese) { DrawThreePictures("ja"); }

// A row's card is a panel: an item icon from the configuration stretched over the whole row draws a shapeless
// blot under its texts.
TEST_F(ShopPicturesTest, EachRowsCardIsAPanelNotAStretchedIcon) {
    Open("en");
    if (HasFatalFailure()) return;
    Step(10);
    std::vector<std::pair<std::string, engine::ui::Image*>> cards;
    for (auto* slot : GetEngine().GetWorld().FindObjectsOfType<SlotView>())
        cards.emplace_back(slot->_slotName->GetText(), slot->_background.Get());
    for (auto* slot : GetEngine().GetWorld().FindObjectsOfType<COShopSlotView>())
        cards.emplace_back(slot->_slotName->GetText(), slot->_background.Get());
    ASSERT_GT(cards.size(), 10u);
    for (const auto& [name, card] : cards) {
        ASSERT_NE(card, nullptr) << name;
        EXPECT_EQ(card->GetSprite().key.rfind("shape/", 0), 0u) << name << " is drawn on " << card->GetSprite().key;
    }
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_cards_en.png");
}

// On a narrow screen every row's name stays beside its button, whole, in English, a long language and two
// other scripts.
class ShopRowsTest : public ShopPicturesTest, public testing::WithParamInterface<const char*> {
protected:
    // `text` laid out in its box as drawn.
    static engine::TextLayout LaidOut(engine::ui::Text& text) {
        const engine::Rect box = text.GetRectTransform()->GetRect();
        return engine::LayoutText(engine::FontSet::Current(), text.GetText(), text.GetStyle(), {box.width, box.height});
    }
};

TEST_P(ShopRowsTest, EachNameFitsBesideItsButton) {
    Open(GetParam(), {540, 960});
    if (HasFatalFailure()) return;
    struct Row {
        engine::ui::Text* name;
        engine::RectTransform* button;
    };
    std::vector<Row> rows;
    for (auto* slot : GetEngine().GetWorld().FindObjectsOfType<SlotView>())
        if (slot->_slotName && slot->_buyButton) rows.push_back({slot->_slotName.Get(), slot->_buyButton->GetSceneObject().GetRectTransform()});
    for (auto* slot : GetEngine().GetWorld().FindObjectsOfType<COShopSlotView>())
        if (slot->_slotName && slot->_button) rows.push_back({slot->_slotName.Get(), slot->_button->GetSceneObject().GetRectTransform()});
    ASSERT_GT(rows.size(), 10u);
    for (const Row& row : rows) {
        const std::string& text = row.name->GetText();
        SCOPED_TRACE(text);
        EXPECT_FALSE(text.empty());
        const engine::Rect name = row.name->GetRectTransform()->GetWorldRect();
        EXPECT_LE(name.x + name.width, row.button->GetWorldRect().x + 0.5f) << "the name's box runs under the button";
        const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, row.name->GetStyle(),
                                                             row.name->GetRectTransform()->GetSize());
        EXPECT_TRUE(layout.fits);
    }
    testsupport::ExpectShot(GetEngine(), dir, std::string("kinloom_shop_rows_") + GetParam() + ".png");
    ScrollTo("Header1");
    testsupport::ExpectShot(GetEngine(), dir, std::string("kinloom_shop_rows_coins_") + GetParam() + ".png");
}

// Every reward of a row keeps its whole text on one line in its tile, and the tiles end before the buy button;
// a countdown over the button stands clear of the button's top.
TEST_P(ShopRowsTest, EachRewardAndCountdownStaysClearOfItsButton) {
    Open(GetParam(), {540, 960});
    if (HasFatalFailure()) return;
    int rewards = 0, timers = 0;
    for (auto* slot : GetEngine().GetWorld().FindObjectsOfType<SlotView>()) {
        if (!slot->_buyButton) continue;
        const engine::Rect button = slot->_buyButton->GetSceneObject().GetRectTransform()->GetWorldRect();
        SCOPED_TRACE(slot->_slotName ? slot->_slotName->GetText() : slot->GetSceneObject().GetName());
        if (engine::ui::Text* count = slot->_count.Get(); count && count->GetSceneObject().IsActiveInHierarchy()) {
            const engine::TextLayout layout = LaidOut(*count);
            EXPECT_TRUE(layout.fits) << count->GetText();
            EXPECT_EQ(layout.lines.size(), 1u) << "the first count wraps: " << count->GetText();
        }
        for (auto* reward : slot->GetSceneObject().GetComponentsInChildren<RewardView>()) {
            engine::ui::Text& text = *reward->_text;
            SCOPED_TRACE(text.GetText());
            ++rewards;
            const engine::Rect tile = reward->GetSceneObject().GetRectTransform()->GetWorldRect();
            const engine::Rect box = text.GetRectTransform()->GetWorldRect();
            EXPECT_LE(tile.x + tile.width, button.x + 0.5f) << "the reward runs under the button";
            EXPECT_LE(box.x + box.width, tile.x + tile.width + 0.5f) << "the text's box spills out of its tile";
            const engine::TextLayout layout = LaidOut(text);
            EXPECT_TRUE(layout.fits);
            EXPECT_EQ(layout.lines.size(), 1u) << "the text wraps";
        }
        liveops::TimerView* timer = slot->_timerView.Get();
        if (!timer || !timer->GetSceneObject().IsActiveInHierarchy()) continue;
        ++timers;
        const engine::Rect countdown = timer->GetSceneObject().GetRectTransform()->GetWorldRect();
        // World y grows upwards: the countdown's bottom is above the button's top.
        EXPECT_GE(countdown.y, button.y + button.height - 0.5f) << "the countdown overlaps the button";
        EXPECT_TRUE(LaidOut(*timer->TimerText()).fits) << "the countdown's text spills out of its box";
    }
    EXPECT_GT(rewards, 10);
    EXPECT_GT(timers, 0) << "the offers count down";
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopRowsTest, testing::Values("en", "de", "ja", "ar"));

// The reward items whose text is a word ("No Ads", "7 days") and the longest count, in a row's reward tile, in
// every language the configuration translates: one line inside the tile.
TEST_F(ShopPicturesTest, EachRewardTextFitsItsTileInEveryLanguage) {
    Open("en");
    if (HasFatalFailure()) return;
    const Json shipped = Json::parse(testsupport::ReadFile(std::string(KINLOOM_RESOURCES_DIR) + "/Config/game_config.json"));
    engine::SceneObject* made = engine::Instantiate(ShopSlotTemplates::DefaultRewardItem(), &Window().GetSceneObject(), "Probe");
    ASSERT_NE(made, nullptr);
    RewardView& probe = *made->GetComponent<RewardView>();
    const std::map<std::string, engine::CjkLanguage> cjk{{"ja", engine::CjkLanguage::Japanese},
                                                         {"ko", engine::CjkLanguage::Korean},
                                                         {"zh-CN", engine::CjkLanguage::SimplifiedChinese}};
    int checked = 0;
    for (const auto& [locale, strings] : shipped["localization"].items()) {
        if (auto it = cjk.find(locale); it != cjk.end()) ASSERT_TRUE(engine::FontSet::Current().LoadCjk(it->second));
        ConfigService::Instance().SetLocale(locale);
        for (const sdk::liveops::ServiceReward::Entry& item :
             {sdk::liveops::ServiceReward::Entry{"item_no_ads", 1}, {"item_no_ads_day", 7}, {"item_coins", 2500}, {"item_erasers", 3}}) {
            probe.Init(item, nullptr);
            engine::ui::Text& text = *probe._text;
            SCOPED_TRACE(locale + ": " + text.GetText());
            const engine::Rect box = text.GetRectTransform()->GetRect();
            const engine::TextLayout layout =
                engine::LayoutText(engine::FontSet::Current(), text.GetText(), text.GetStyle(), {box.width, box.height});
            EXPECT_TRUE(layout.fits);
            EXPECT_EQ(layout.lines.size(), 1u);
            EXPECT_TRUE(layout.missing.empty());
            // A script with a tall line (Arabic) keeps a size one can read, as a long word does.
            EXPECT_GE(layout.fontSize, std::floor(text.GetStyle().maxSize * RewardView::kReadableShare));
            ++checked;
        }
    }
    EXPECT_GE(checked, 4 * 15);
}

}  // namespace
