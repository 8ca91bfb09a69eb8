/*
 * Plays the game up to its shop in two generations, two screen shapes and four languages, then
 * measures what is on screen: scale, text sizes, and the sides on which the close button and coin
 * counter stand. A case seeds the player's data, starts a run on it, closes the windows that open
 * on arrival, opens the shop and waits for its content before measuring. It then saves a
 * screenshot, and the Arabic cases go on to switch to English in the open shop and check that the
 * layout turns round.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SceneObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "foundation/localisation/Localizable.h"
#include "foundation/localisation/LocalizerBase.h"
#include "game/CurrencyView.h"
#include "liveops/LiveOpsSystem.h"
#include "liveops/RemoteShop.h"
#include "liveops/ShopSlotViews.h"
#include "liveops/ShopWindow.h"
#include "lobby/ShopHeader.h"
#include "support/LobbyArrival.h"
#include "support/OfferPopupRoad.h"
#include "support/OldRoad.h"
#include "support/TempDir.h"
#include "support/TourCase.h"
#include "support/WindowGame.h"

using namespace kinloom;

namespace {

// Shared by all cases, so that they differ only in their parameters.
constexpr uint64_t kSeed = 20261230;

// One run of the shop. The old flag picks the config and the way to the menu; the code serves only
// in test and screenshot names, while the language is what the player is seeded with.
struct Case {
    bool old;
    engine::PixelSize screen;
    const char* code;
    Language language;
};

// Gives names such as "old_1280x720_en". GoogleTest needs them unique and made of letters, digits
// and underscores; the screenshot file uses the same name.
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.old ? "old_" : "newer_") + std::to_string(info.param.screen.width) + "x" +
           std::to_string(info.param.screen.height) + "_" + info.param.code;
}

// Height of the font as it reaches the screen: the text is laid out again in its own rectangle,
// and the resulting size is multiplied by the scale of all its parents. A layout size of 20 under
// a scale of 0.5 counts as 10.
float DrawnSize(const engine::ui::Text& text) {
    const engine::TextLayout layout =
        engine::LayoutText(engine::FontSet::Current(), text.GetText(), text.GetStyle(), text.GetRectTransform()->GetSize());
    return layout.fontSize * text.GetTransform().GetLossyScale().y;
}

// Strict comparisons, so rectangles that merely touch do not overlap: spans 0 to 10 and 10 to 20
// are apart.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

using ShopGenerationsTest = testing::TestWithParam<Case>;

// Each generation's shop over its own scene, as a returning player opens it: its canvas as large as on a
// 720 x 1280 portrait screen, reward counts and prices readable, the close button (and the newer generation's
// coin counter over the title bar) on the sides the language's reading direction puts them.
TEST_P(ShopGenerationsTest, TheShopOverItsSceneReadsAsInPortraitAndFacesItsReadingDirection) {
    const Case c = GetParam();
    // Declared before the run, so the folder is removed only after the run that uses it has been
    // destroyed.
    testsupport::TempDir dir;
    const auto data = dir / "data", config = dir / "old_config.json";
    testsupport::SeedTourPlayer(data, c.language, 5, 1000);
    if (c.old) menutest::WriteOldGenerationConfig(config);
    const std::string size = std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
    // Player data and config must be written by now, as the run starts from them. The newer
    // generation gets an empty config path.
    menutest::OldRoadRun run(data, c.old ? config : std::filesystem::path(), size, kSeed);
    // The two generations arrive differently: the old one waits for its menu and closes the queue
    // of home windows, the newer one waits for the lobby and closes its arrival offers. Either
    // wait gives up after 1,800 steps.
    if (c.old) {
        ASSERT_TRUE(run.StepUntil([&] { return run.MenuReady(); }, 60 * 30));
        std::vector<testsupport::WindowPoint> closes;
        testsupport::CloseHomeQueue(run, closes, 8, c.screen.height);
    } else {
        ASSERT_TRUE(run.StepUntil(testsupport::LobbyReady, 60 * 30));
        ASSERT_TRUE(testsupport::CloseArrivalOffers(run, 120, nullptr, c.screen.height));
    }
    RemoteShop& shop = LiveOpsSystem::Get<RemoteShopService>().remoteShop;
    ASSERT_TRUE(shop.OpenShop("main_shop", "test"));
    ASSERT_TRUE(run.StepUntil([&] {
        // The window may not exist yet in the first steps, so a null pointer counts as not ready.
        ShopWindow* w = shop.Window();
        return w && ShopWindow::IsContentReady(w->_scroll.Get(), w->_contentLoadingContainer.Get(), w->_contentCanvasGroup.Get(), 3);
    }, 60 * 5));
    // Some further steps for the layout to settle before positions and sizes are read.
    run.Step(30);
    ShopWindow& window = *shop.Window();

    // On both shapes one UI pixel is one screen pixel, as the shop's rows were drawn for.
    EXPECT_NEAR(window.GetSceneObject().GetTransform().GetLossyScale().y, 1, 0.01f);
    // Counted because the loops below would pass without checking anything if the shop came up
    // empty.
    int counts = 0, prices = 0;
    for (auto* reward : window.GetSceneObject().GetComponentsInChildren<RewardView>()) {
        ++counts;
        EXPECT_GE(DrawnSize(*reward->_text), 14) << reward->_text->GetText();
    }
    for (auto* button : window.GetSceneObject().GetComponentsInChildren<BuyButton>()) {
        // An inactive price text is not drawn, so its size says nothing about readability.
        if (!button->_priceText->GetSceneObject().IsActiveInHierarchy()) continue;
        ++prices;
        EXPECT_GE(DrawnSize(*button->_priceText), 24) << button->_priceText->GetText();
    }
    EXPECT_GT(counts, 10);
    EXPECT_GT(prices, 5);

    const bool rightToLeft = c.language == Language::Arabic;
    const float middle = c.screen.width / 2.f;
    const engine::Rect close = window._closeButton->GetSceneObject().GetRectTransform()->GetWorldRect();
    // Compares two truths: the button's centre lies left of the middle exactly when the language
    // is Arabic. On a 1280 wide screen the middle is 640, so a centre at 1200 is right for English
    // and wrong for Arabic.
    EXPECT_EQ(close.x + close.width / 2 < middle, rightToLeft) << "the close button's side";
    if (!c.old) {
        auto* header = run.Find<ShopHeader>();
        ASSERT_NE(header, nullptr);
        ASSERT_TRUE(header->bar->IsActiveInHierarchy());
        const engine::Rect coins = header->coinPanel->GetSceneObject().GetRectTransform()->GetWorldRect();
        const engine::Rect title = window._header->GetRectTransform()->GetWorldRect();
        EXPECT_EQ(coins.x + coins.width / 2 > middle, rightToLeft) << "the coin counter's side";
        // The counter and the close button share the title bar and must stay apart in both reading
        // directions.
        EXPECT_FALSE(Overlap(coins, close));
        // Inside the title bar, between the window's top and its first section.
        EXPECT_GE(coins.y, title.y - 0.5f);
        EXPECT_LE(coins.y + coins.height, title.y + title.height + 0.5f);
    }

    auto& render = run.GetEngine().Module<engine::RenderSystem>();
    // Drawing moves to an offscreen target of the case's size, and two steps run so that frames
    // have been drawn into it before the screenshot is taken.
    render.SetBackend(engine::MakeOffscreenBackend(c.screen));
    run.Step(2);
    const auto shots = testsupport::ShotsFolder("ShopGenerationsTest_shots");
    // The index 0 is a filler; NameOf reads only the parameter.
    EXPECT_TRUE(render.SaveScreenshot((shots / (NameOf({c, 0}) + ".png")).string()));

    if (!rightToLeft) return;
    // English chosen while the shop is open: the shop is built again left to right, and its bar turns back too.
    LocalizerBase* localizer = Localizable::GetRunningLocalizer();
    ASSERT_NE(localizer, nullptr);
    localizer->SetSelectedLanguage(Language::English);
    localizer->SetActiveLanguage(Language::English);
    // These steps come before the readiness check because the content built for Arabic could still
    // pass as ready right after the switch.
    run.Step(30);
    ASSERT_TRUE(run.StepUntil([&] {
        // The reference taken before the switch is still used, so the window object itself has to
        // survive the rebuild of its content.
        return ShopWindow::IsContentReady(window._scroll.Get(), window._contentLoadingContainer.Get(), window._contentCanvasGroup.Get(), 3);
    }, 60 * 5));
    run.Step(30);
    // Here the left edge is compared, not the centre, so the whole button must lie right of the
    // middle.
    EXPECT_GT(window._closeButton->GetSceneObject().GetRectTransform()->GetWorldRect().x, middle) << "the close button back on the right";
    if (auto* header = run.Find<ShopHeader>(); header && !c.old) {
        EXPECT_LT(header->coinPanel->GetSceneObject().GetRectTransform()->GetWorldRect().x, middle) << "the coins back on the left";
    }
    // Slot names must be aligned to the left again; the count makes sure that at least six were
    // looked at.
    int names = 0;
    for (auto* slot : window.GetSceneObject().GetComponentsInChildren<SlotView>()) {
        ++names;
        EXPECT_EQ(slot->_slotName->GetAlignment(), engine::ui::TextAnchor::MiddleLeft) << slot->_slotName->GetText();
    }
    EXPECT_GT(names, 5);
}

// Five cases per generation: four languages in landscape, and portrait for Arabic alone. The
// switch to English therefore runs in four of the ten.
INSTANTIATE_TEST_SUITE_P(
    GenerationsShapesAndLanguages, ShopGenerationsTest,
    testing::Values(Case{true, {1280, 720}, "en", Language::English}, Case{true, {1280, 720}, "de", Language::German},
                    Case{true, {1280, 720}, "ja", Language::Japanese}, Case{true, {1280, 720}, "ar", Language::Arabic},
                    Case{true, {720, 1280}, "ar", Language::Arabic}, Case{false, {1280, 720}, "en", Language::English},
                    Case{false, {1280, 720}, "de", Language::German}, Case{false, {1280, 720}, "ja", Language::Japanese},
                    Case{false, {1280, 720}, "ar", Language::Arabic}, Case{false, {720, 1280}, "ar", Language::Arabic}),
    NameOf);

}  // namespace
