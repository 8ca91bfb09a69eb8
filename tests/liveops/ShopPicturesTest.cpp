#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <filesystem>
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "foundation/localisation/LanguageHelper.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/OfferPopupService.h"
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
    BaseOfferPopup* popup = nullptr;
    for (auto* window : GetEngine().GetWorld().FindObjectsOfType<BaseOfferPopup>())
        if (window->GetSceneObject().GetName() == "OfferPopup co_family_chain") popup = window;
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(wallet.grants, grants);
    // The popup opens over the shop it was opened from: what is under the screen's middle is the popup's.
    Step(60);
    const auto hits = engine::ui::EventSystem::Current().RaycastAll({360, 640});
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(hits.front().object.Get());
    EXPECT_TRUE(hits.front().object->GetTransform().IsChildOf(popup->GetTransform())) << hits.front().object->GetName();
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_chain_popup_en.png");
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

// A screen shape and a language of the shop's rows.
struct RowsCase {
    engine::PixelSize screen;
    const char* locale;
};

// On a narrow screen and on a landscape one every row's name stays beside its button, whole, in English, a
// long language and two other scripts, one of them read from right to left.
class ShopRowsTest : public ShopPicturesTest, public testing::WithParamInterface<RowsCase> {
protected:
    void OpenCase() { Open(GetParam().locale, GetParam().screen); }
    std::string CaseName() const {
        return std::to_string(GetParam().screen.width) + "x" + std::to_string(GetParam().screen.height) + "_" + GetParam().locale;
    }
    bool RightToLeft() const { return std::string(GetParam().locale) == "ar"; }
    // Whether `first` ends before `then` begins in the reading direction, neither under the other.
    bool Precedes(const engine::Rect& first, const engine::Rect& then) const {
        return RightToLeft() ? first.x + 0.5f >= then.x + then.width : first.x + first.width <= then.x + 0.5f;
    }
    // `text` laid out in its box as drawn.
    static engine::TextLayout LaidOut(engine::ui::Text& text) {
        const engine::Rect box = text.GetRectTransform()->GetRect();
        return engine::LayoutText(engine::FontSet::Current(), text.GetText(), text.GetStyle(), {box.width, box.height});
    }
};

TEST_P(ShopRowsTest, EachNameFitsBesideItsButton) {
    OpenCase();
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
        EXPECT_TRUE(Precedes(name, row.button->GetWorldRect())) << "the name's box runs under the button";
        const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text, row.name->GetStyle(),
                                                             row.name->GetRectTransform()->GetSize());
        EXPECT_TRUE(layout.fits);
    }
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_rows_" + CaseName() + ".png");
    ScrollTo("Header1");
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_rows_coins_" + CaseName() + ".png");
}

// Every reward of a row keeps its whole text on one line in its tile, and the tiles end before the buy button;
// a countdown over the button stands clear of the button's top.
TEST_P(ShopRowsTest, EachRewardAndCountdownStaysClearOfItsButton) {
    OpenCase();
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
            EXPECT_TRUE(Precedes(tile, button)) << "the reward runs under the button";
            EXPECT_LE(box.x + box.width, tile.x + tile.width + 0.5f) << "the text's box spills out of its tile";
            EXPECT_GE(box.x, tile.x - 0.5f) << "the text's box spills out of its tile";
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

// The scroll reaches every row: at its end the last row stands whole inside the viewport, at its start the
// first one.
TEST_P(ShopRowsTest, TheScrollReachesTheFirstAndTheLastRowWhole) {
    OpenCase();
    if (HasFatalFailure()) return;
    const engine::RectTransform& viewport = *Window()._scroll->GetViewport();
    std::vector<engine::SceneObject*> rows;
    for (engine::Transform* section : Window()._content->Children())
        if (section->GetSceneObject().IsActiveSelf() && section->GetSceneObject().GetComponent<ShopSection>())
            for (engine::Transform* row : section->Children()) rows.push_back(&row->GetSceneObject());
    ASSERT_GT(rows.size(), 10u);
    auto expectWhole = [&](const engine::SceneObject& row) {
        const engine::Rect r = row.GetRectTransform()->GetWorldRect(), v = viewport.GetWorldRect();
        EXPECT_GE(r.y, v.y - 0.5f) << row.GetName() << " is cut at the viewport's bottom";
        EXPECT_LE(r.y + r.height, v.y + v.height + 0.5f) << row.GetName() << " is cut at the viewport's top";
        EXPECT_GE(r.x, v.x - 0.5f) << row.GetName();
        EXPECT_LE(r.x + r.width, v.x + v.width + 0.5f) << row.GetName();
    };
    expectWhole(*rows.front());
    const float content = Window()._content->GetRect().height, shown = viewport.GetRect().height;
    ASSERT_GT(content, shown) << "the shop scrolls";
    Window()._scroll->StopMovement();
    Window()._scroll->SetVerticalNormalizedPosition(0);
    Step(2);
    EXPECT_NEAR(Window()._content->GetAnchoredPosition().y, content - shown, 1) << "the scroll's end is the content's end";
    expectWhole(*rows.back());
    // The hammer packs are nearly all grey: saved to be looked at, not counted.
    const char* keep = std::getenv("KINLOOM_KEEP_SHOTS");
    const std::string file = (keep ? std::filesystem::path(keep) : dir.Path()) / ("kinloom_shop_rows_end_" + CaseName() + ".png");
    EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, ShopRowsTest,
                         testing::Values(RowsCase{{540, 960}, "en"}, RowsCase{{540, 960}, "de"}, RowsCase{{540, 960}, "ja"},
                                         RowsCase{{540, 960}, "ar"}, RowsCase{{1280, 720}, "en"}, RowsCase{{1280, 720}, "de"},
                                         RowsCase{{1280, 720}, "ja"}, RowsCase{{1280, 720}, "ar"}),
                         [](const testing::TestParamInfo<RowsCase>& info) {
                             return std::to_string(info.param.screen.width) + "x" + std::to_string(info.param.screen.height) + "_" +
                                    info.param.locale;
                         });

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

namespace {

// Read from right to left (Arabic) every row of the shop is the mirror image of its English layout: the icon
// on the right, the button on the left, the name aligned right and the reward items from the right; the close
// button changes sides. Back in English every rect is where it was before.
class ShopMirrorTest : public ShopPicturesTest, public testing::WithParamInterface<engine::PixelSize> {
protected:
    struct Part {
        engine::Rect rect;
        engine::ui::TextAnchor alignment = engine::ui::TextAnchor::UpperLeft;
    };
    using Parts = std::map<std::string, Part>;
    // Every shown part of the window by its path, with its rect on screen.
    Parts Shown() {
        Parts parts;
        std::function<void(engine::SceneObject&, const std::string&)> walk = [&](engine::SceneObject& o, const std::string& path) {
            for (engine::Transform* child : o.GetTransform().Children()) {
                engine::SceneObject& c = child->GetSceneObject();
                if (!c.IsActiveInHierarchy()) continue;
                const std::string at = path.empty() ? c.GetName() : path + "/" + c.GetName();
                Part part{c.GetRectTransform()->GetWorldRect()};
                if (auto* text = c.GetComponent<engine::ui::Text>()) part.alignment = text->GetAlignment();
                parts[at] = part;
                walk(c, at);
            }
        };
        walk(Window().GetSceneObject(), "");
        return parts;
    }
    void Reopen(const std::string& locale) {
        ConfigService::Instance().SetLocale(locale);
        ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
        ASSERT_TRUE(StepUntil([this] { return !Window()._contentLoadingContainer->IsActiveSelf(); }, 30));
        Step(3);
    }
    static bool IsRow(const std::string& path) {
        const size_t slash = path.find('/', path.find("Content/") + 8);
        return path.find("Content/") != std::string::npos && slash != std::string::npos && path.find('/', slash + 1) == std::string::npos &&
               (path.find("/Slot") != std::string::npos || path.find("/Offer") != std::string::npos);
    }
};

TEST_P(ShopMirrorTest, RowsReadFromRightToLeftAreTheMirrorOfTheirEnglishLayout) {
    Open("en", GetParam());
    if (HasFatalFailure()) return;
    const Parts english = Shown();
    Reopen("ar");
    if (HasFatalFailure()) return;
    const Parts arabic = Shown();
    testsupport::ExpectShot(GetEngine(), dir, "kinloom_shop_mirrored_" + std::to_string(GetParam().width) + "x" +
                                                  std::to_string(GetParam().height) + "_ar.png");

    // The parts a row's template places, each the mirror of its English place across the row's middle.
    int rows = 0;
    for (const auto& [row, r] : english) {
        if (!IsRow(row)) continue;
        ++rows;
        SCOPED_TRACE(row);
        ASSERT_TRUE(arabic.contains(row));
        const float middle = r.rect.x + r.rect.width / 2;
        for (const char* name : {"Card", "Icon", "Count", "Name", "Description", "Rewards", "Button", "Timer", "Open", "SlotBadge"}) {
            const auto en = english.find(row + "/" + name), ar = arabic.find(row + "/" + name);
            if (en == english.end()) continue;
            SCOPED_TRACE(name);
            ASSERT_NE(ar, arabic.end());
            EXPECT_NEAR(ar->second.rect.x + ar->second.rect.width, 2 * middle - en->second.rect.x, 0.5f);
            EXPECT_NEAR(ar->second.rect.width, en->second.rect.width, 0.5f);
            EXPECT_NEAR(ar->second.rect.y, en->second.rect.y, 0.5f);
        }
        if (arabic.contains(row + "/Icon")) EXPECT_GT(arabic.at(row + "/Icon").rect.x, middle) << "the icon on the right";
        if (arabic.contains(row + "/Button")) EXPECT_LT(arabic.at(row + "/Button").rect.x, middle) << "the button on the left";
        if (arabic.contains(row + "/Name")) EXPECT_EQ(arabic.at(row + "/Name").alignment, engine::ui::TextAnchor::MiddleRight);
        // The reward items from the right edge of their band, in the reverse of their English order.
        auto itemsOf = [&row](const Parts& parts) {
            std::vector<std::pair<float, std::string>> items;
            for (const auto& [path, part] : parts)
                if (path.rfind(row + "/Rewards/", 0) == 0 && path.find('/', row.size() + 9) == std::string::npos)
                    items.emplace_back(part.rect.x, path);
            std::sort(items.begin(), items.end());
            return items;
        };
        auto enItems = itemsOf(english), arItems = itemsOf(arabic);
        ASSERT_EQ(arItems.size(), enItems.size());
        for (size_t i = 0; i < enItems.size(); ++i) EXPECT_EQ(arItems[arItems.size() - 1 - i].second, enItems[i].second);
        std::vector<engine::Rect> items;
        for (const auto& item : arItems) items.push_back(arabic.at(item.second).rect);
        if (items.empty()) continue;
        const engine::Rect band = arabic.at(row + "/Rewards").rect;
        float end = band.x;
        for (const engine::Rect& item : items) end = std::max(end, item.x + item.width);
        EXPECT_NEAR(end, band.x + band.width, 2.5f) << "the items start at their band's right";
    }
    EXPECT_GT(rows, 10);
    const std::string close = "Backdrop/Panel/Close";
    ASSERT_TRUE(english.contains(close) && arabic.contains(close));
    EXPECT_NEAR(arabic.at(close).rect.x + arabic.at(close).rect.width, GetParam().width - english.at(close).rect.x, 0.5f)
        << "the close button on the left";

    Reopen("en");
    if (HasFatalFailure()) return;
    const Parts again = Shown();
    ASSERT_EQ(again.size(), english.size());
    for (const auto& [path, part] : english) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(again.contains(path));
        EXPECT_FLOAT_EQ(again.at(path).rect.x, part.rect.x);
        EXPECT_FLOAT_EQ(again.at(path).rect.width, part.rect.width);
        EXPECT_EQ(again.at(path).alignment, part.alignment);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShopMirrorTest, testing::Values(engine::PixelSize{720, 1280}, engine::PixelSize{1280, 720}),
                         [](const testing::TestParamInfo<engine::PixelSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

// On a landscape screen (1280 x 720) the shop's texts are drawn as large as on the same screen held upright
// (720 x 1280), so reward counts and prices stay readable instead of shrinking with the screen's height.
class ShopLandscapeTest : public ShopPicturesTest, public testing::WithParamInterface<const char*> {
protected:
    // The height on screen of every shown text of the window, by its path.
    std::map<std::string, float> DrawnSizes() {
        std::map<std::string, float> sizes;
        for (auto* text : Window().GetSceneObject().GetComponentsInChildren<engine::ui::Text>()) {
            if (text->GetText().empty()) continue;
            const engine::TextLayout layout = engine::LayoutText(engine::FontSet::Current(), text->GetText(), text->GetStyle(),
                                                                 text->GetRectTransform()->GetSize());
            std::string path = text->GetSceneObject().GetName();
            for (engine::SceneObject* o = text->GetSceneObject().GetParent(); o && o != &Window().GetSceneObject(); o = o->GetParent())
                path = o->GetName() + "/" + path;
            sizes[path] = layout.fontSize * text->GetTransform().GetLossyScale().y;
        }
        return sizes;
    }
};

TEST_P(ShopLandscapeTest, EachTextIsDrawnAsLargeAsOnTheScreenHeldUpright) {
    Open(GetParam(), {720, 1280});
    if (HasFatalFailure()) return;
    const std::map<std::string, float> upright = DrawnSizes();
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({1280, 720}));
    ASSERT_TRUE(Shop().OpenShop("main_shop", "test"));
    ASSERT_TRUE(StepUntil([this] { return !Window()._contentLoadingContainer->IsActiveSelf(); }, 30));
    Step(3);
    const std::map<std::string, float> landscape = DrawnSizes();
    testsupport::ExpectShot(GetEngine(), dir, std::string("kinloom_shop_landscape_") + GetParam() + ".png");
    int compared = 0;
    for (const auto& [path, size] : upright) {
        auto it = landscape.find(path);
        if (it == landscape.end()) continue;
        ++compared;
        EXPECT_GE(it->second, size * 0.95f) << path << " is drawn at " << it->second << " px, upright at " << size;
    }
    EXPECT_GT(compared, 50);
    // The two the players read most: the reward counts (at least the share a long word may shrink to) and the prices.
    int counts = 0, prices = 0;
    for (const auto& [path, size] : landscape) {
        if (path.find("/Reward ") != std::string::npos && path.ends_with("/Count")) {
            ++counts;
            EXPECT_GE(size, std::floor(17 * RewardView::kReadableShare)) << path;
        }
        if (path.ends_with("/PriceText")) {
            ++prices;
            EXPECT_GE(size, 24) << path;
        }
    }
    EXPECT_GT(counts, 20);
    EXPECT_GT(prices, 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopLandscapeTest, testing::Values("en", "de", "ja", "ar"));

}  // namespace

namespace {

// The offer popups a player opens from the shop: a time-limited pack, the no-ads pack and the chain offer.
struct PopupCase {
    const char* offer;
    // How much larger than under the game's plain match on the screen's height (0.5625 at 1280 x 720) each
    // text is drawn, at least: the no-ads card is the tallest and fits a 720-high screen only smaller.
    float gain;
};

void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.offer; }

class OfferPopupShapesTest : public ShopPicturesTest, public testing::WithParamInterface<PopupCase> {
protected:
    BaseOfferPopup* ShowPopup() {
        auto& popups = Get<OfferPopupService>();
        if (auto* open = popups.CurrentPopup()) {
            open->ClosePopup();
            Step(2);
        }
        if (!popups.ShowOfferByUnnyId(GetParam().offer, nullptr)) return nullptr;
        for (int i = 0; i < 10 && !popups.CurrentPopup(); ++i) Step();
        Step(60);  // the appear zoom over
        return popups.CurrentPopup();
    }
    // The screen rect of every shown part, by its path; a path two parts share is left out.
    static std::map<std::string, engine::Rect> Parts(BaseOfferPopup& popup) {
        std::map<std::string, engine::Rect> parts;
        std::map<std::string, int> seen;
        for (auto* rect : popup.GetSceneObject().GetComponentsInChildren<engine::RectTransform>()) {
            // A text's glyphs keep the text's own order.
            if (engine::SceneObject* parent = rect->GetSceneObject().GetParent(); parent && parent->GetComponent<engine::ui::Text>()) continue;
            std::string path = rect->GetSceneObject().GetName();
            for (engine::SceneObject* o = rect->GetSceneObject().GetParent(); o && o != &popup.GetSceneObject(); o = o->GetParent())
                path = o->GetName() + "/" + path;
            if (++seen[path] == 1) parts[path] = rect->GetWorldRect();
            else parts.erase(path);
        }
        return parts;
    }
    std::string Shot(const std::string& shape, const std::string& locale) const {
        return std::string("kinloom_offer_popup_") + GetParam().offer + "_" + shape + "_" + locale + ".png";
    }
};

TEST_P(OfferPopupShapesTest, OnALandscapeScreenThePopupIsDrawnAsLargeAsFitsAndWhole) {
    Open("en", {1280, 720});
    if (HasFatalFailure()) return;
    BaseOfferPopup* popup = ShowPopup();
    ASSERT_NE(popup, nullptr);
    testsupport::ExpectShot(GetEngine(), dir, Shot("1280x720", "en"));
    const float plain = 720.f / 1280;
    for (auto* text : popup->GetSceneObject().GetComponentsInChildren<engine::ui::Text>()) {
        if (text->GetText().empty()) continue;
        EXPECT_GE(text->GetTransform().GetLossyScale().y, GetParam().gain * plain) << text->GetSceneObject().GetName();
    }
    for (const auto& [path, r] : Parts(*popup)) {
        EXPECT_GE(r.xMin(), -1) << path;
        EXPECT_GE(r.yMin(), -1) << path;
        EXPECT_LE(r.xMax(), 1281) << path;
        EXPECT_LE(r.yMax(), 721) << path;
    }
    // As large as fits: the card reaches nearly across the screen one way or the other.
    ASSERT_TRUE(popup->_card.Get());
    const engine::Rect card = popup->_card->GetWorldRect();
    EXPECT_TRUE(card.height >= 0.85f * 720 || card.width >= 0.85f * 1280) << card.width << " x " << card.height;
}

TEST_P(OfferPopupShapesTest, ReadFromRightToLeftThePopupIsTheMirrorOfItsEnglishLayout) {
    for (const engine::PixelSize screen : {engine::PixelSize{720, 1280}, engine::PixelSize{1280, 720}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        const std::string shape = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        if (screen.width == 720) {
            Open("en", screen);
            if (HasFatalFailure()) return;
        } else {
            GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(screen));
        }
        ConfigService::Instance().SetLocale("en");
        BaseOfferPopup* popup = ShowPopup();
        ASSERT_NE(popup, nullptr);
        const std::map<std::string, engine::Rect> english = Parts(*popup);
        testsupport::ExpectShot(GetEngine(), dir, Shot(shape, "en"));
        ConfigService::Instance().SetLocale("ar");
        popup = ShowPopup();
        ASSERT_NE(popup, nullptr);
        const std::map<std::string, engine::Rect> arabic = Parts(*popup);
        testsupport::ExpectShot(GetEngine(), dir, Shot(shape, "ar"));
        const float width = static_cast<float>(screen.width);
        int mirrored = 0, offCentre = 0;
        for (const auto& [path, en] : english) {
            auto it = arabic.find(path);
            if (it == arabic.end()) continue;
            const engine::Rect& ar = it->second;
            ++mirrored;
            if (std::abs(en.x + en.width / 2 - width / 2) > 8) ++offCentre;
            EXPECT_NEAR(ar.xMin(), width - en.xMax(), 1.5f) << path;
            EXPECT_NEAR(ar.yMin(), en.yMin(), 1.5f) << path;
            EXPECT_NEAR(ar.width, en.width, 1.5f) << path;
        }
        EXPECT_GT(mirrored, 10);
        EXPECT_GT(offCentre, 5) << "parts that stand to one side, and so show the mirroring";
        ConfigService::Instance().SetLocale("en");
    }
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferPopupShapesTest,
                         testing::Values(PopupCase{"tlo_family_bundle", 1.45f}, PopupCase{"tlo_no_ads", 1.15f},
                                         PopupCase{"co_family_chain", 1.5f}),
                         [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.offer); });

}  // namespace
