/*
 * Opens the offer popups in a running game and checks what a player would see: the appear
 * animation, the curved title, the pictures and the texts. The fixture adds a no-ads offer and a
 * wallet whose items carry icons, then goes through the popup service as the game does. The warp
 * tests build a title alone and compare its glyphs with the same text laid out or drawn plainly.
 * Views change over frames, so nearly every check follows some steps.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/text/FontSet.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewBuilder.h"
#include "app/RuntimeData.h"
#include "foundation/ui/rewards/CurrencyAtlases.h"
#include "liveops/InventoryService.h"
#include "engine/Resources.h"
#include "foundation/localisation/TranslationTable.h"
#include "liveops/BaseOfferPopup.h"
#include "liveops/NoAdsService.h"
#include "liveops/OfferPopupService.h"
#include "liveops/PopupAppearZoomIn.h"
#include "liveops/TLOPopup.h"
#include "liveops/UIAnimation.h"
#include "liveops/WarpText.h"
#include "support/PngImage.h"
#include "support/ScreenShot.h"
#include "LiveOpsFixture.h"

using namespace kinloom;

namespace {

class OfferPopupViewsTest : public LiveOpsTest {
protected:
    // The configuration edit has to be in place before the base set-up starts the game, while the
    // atlases and the wallet need the running engine and services and so come after it.
    void SetUp() override {
        editConfig = [](nlohmann::ordered_json& doc) {
            auto& m = doc["models"];
            m["TLOPopupUI"].push_back({{"id", "popup_no_ads"}, {"Name", "No ads"}, {"Asset", "TLOPopupNoAds"}});
            m["OfferTLO"].push_back({{"id", "tlo_quiet"}, {"Name", "Quiet Days"}, {"StoreItem", "si_noads"},
                                     {"PopupUI", "popup_no_ads"}, {"Priority", 5}, {"Limit", 5}});
            // Chosen by position, so it relies on the order of the offers already in the base
            // configuration. The popup picture test expects this limit as "5/5".
            m["OfferTLO"][1]["Limit"] = 5;
            m["LiveGameEvent"].push_back({{"id", "ev_quiet"}, {"Name", "Quiet"}, {"StartTime", 1699999900}, {"Offers", {"tlo_quiet"}}});
        };
        LiveOpsTest::SetUp();
        // The atlases are added only if the engine's assets do not have them yet, so they are not
        // registered twice. The icons handed out by the wallet refer to them.
        if (!GetEngine().GetAssets().Contains("Currency")) CurrencyAtlases::AddTo(GetEngine().GetAssets());
        LiveOpsSystem::Get<InventoryService>().Initialize(wallet);
    }
    OfferPopupService& Popups() { return LiveOpsSystem::Get<OfferPopupService>(); }
    // Asks the service for the offer and steps up to ten frames until a popup is current. Gives
    // null if the service refuses, if none appears in time, or if the popup is of another type. A
    // popup that is still open would end the wait at once, so close it first.
    TLOPopup* Open(const std::string& id) {
        if (!Popups().ShowOfferByUnnyId(id, nullptr)) return nullptr;
        for (int i = 0; i < 10 && !Popups().CurrentPopup(); ++i) Step();
        return dynamic_cast<TLOPopup*>(Popups().CurrentPopup());
    }
    // The game's wallet hands out its items with their sprites.
    class IconWallet : public TestWallet {
    public:
        IconWallet() { balances["item_no_ads_day"] = 0; }
        std::shared_ptr<UnnyInventoryItem> CreateInventoryItem(const std::string& id) override {
            auto item = TestWallet::CreateInventoryItem(id);
            const std::map<std::string, std::string> kinds{{"item_coins", "Coin"}, {"item_hammers", "Hammer"}, {"item_no_ads_day", "TemporaryNoAds"}};
            // The base wallet may give no item, and at() throws for an unknown key, so both are
            // checked first. An item outside these three kinds keeps the icon it came with.
            if (item && kinds.contains(id)) item->Icon = CurrencyAtlases::IconReference(kinds.at(id));
            return item;
        }
    };
    IconWallet wallet;
};

TEST_F(OfferPopupViewsTest, TheAppearSettlesFromALittleLargerWithAnOvershoot) {
    auto& object = engine::SceneObject::Create("Target");
    auto& zoom = object.AddComponent<PopupAppearZoomIn>();
    int completed = 0;
    zoom.Animate(object.GetTransform(), [&] { ++completed; });
    // The larger scale is set by the call itself, before any frame runs, so the object is not
    // drawn at its normal size first.
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalScale().x, 1.05f);
    std::vector<float> scales;
    for (int frame = 1; frame <= 16; ++frame) {  // 0.27 s
        Step();
        // Entry i belongs to frame i + 1, so index 12 below is frame 13 and index 13 is frame 14.
        scales.push_back(object.GetTransform().GetLocalScale().x);
    }
    EXPECT_FLOAT_EQ(scales[0], 1.05f) << "held through the 0.03 s delay";
    EXPECT_LT(*std::min_element(scales.begin(), scales.end()), 1.f) << "dips below its size";
    EXPECT_FLOAT_EQ(scales.back(), 1.f);
    EXPECT_EQ(object.GetTransform().GetLocalScale().z, 1.f);
    // Two frames have passed since the end, so this also shows that completion is reported once
    // and not on each later frame.
    EXPECT_EQ(completed, 1);
    // 0.23 s is frame 13.8: still moving at frame 13, at rest from frame 14.
    EXPECT_NE(scales[12], 1.f);
    EXPECT_FLOAT_EQ(scales[13], 1.f);

    int at = 0;
    // The callback has to run in both cases, because callers wait for it: straight away without an
    // animation, otherwise at its end. Twenty frames are enough for the second, which rests from
    // frame 14.
    AnimateOrComplete<engine::Transform>(nullptr, object.GetTransform(), [&] { ++at; });
    EXPECT_EQ(at, 1) << "no animation: at once";
    AnimateOrComplete<engine::Transform>(&zoom, object.GetTransform(), [&] { ++at; });
    EXPECT_EQ(at, 1) << "with one: when it ends";
    Step(20);
    EXPECT_EQ(at, 2);
}

// A title in a 400-wide rect; its glyphs as the warp placed them.
class WarpTextTest : public OfferPopupViewsTest {
protected:
    // The curve scale sets the height of the humps: 1 lifts a glyph by up to 20, and 0 leaves the
    // line flat. The caller must step before reading the glyphs.
    WarpText& Title(const std::string& text, float curveScale) {
        auto& canvas = engine::SceneObject::CreateUI("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::ui::ViewBuilder b(canvas);
        engine::BuildHold hold;
        b.Text("Title", text, 40).Anchor({0.5f, 0.5f}).Size({400, 80});
        auto& warp = b.Last().AddComponent<WarpText>();
        warp.m_TextComponent = b.Get<engine::ui::Text>();
        warp.CurveScale = curveScale;
        return warp;
    }
};

TEST_F(WarpTextTest, TheGlyphsRiseInTwoHumpsAndFollowTheText) {
    // With equal widths the centre of glyph i lies at (i + 0.5) / 17 of the line: 4.5 / 17 = 0.26,
    // 8.5 / 17 = 0.5 and 12.5 / 17 = 0.74. That puts glyphs 4 and 12 near the tops and glyph 8 in
    // the dip between them.
    WarpText& warp = Title(std::string(17, 'H'), 1);  // glyphs of one width
    Step();
    const auto& glyphs = warp.Glyphs();
    ASSERT_EQ(glyphs.size(), 17u);
    auto lift = [&](size_t i) { return glyphs[i].lift; };
    // Glyph 4 of 17 sits near a quarter of the width, 8 in the middle, 12 near three quarters.
    EXPECT_NEAR(lift(4), 20, 1.5f);
    EXPECT_NEAR(lift(12), 20, 1.5f);
    EXPECT_LT(lift(8), 2);
    EXPECT_LT(lift(0), 2);
    EXPECT_LT(lift(16), 2);
    for (const auto& g : glyphs) EXPECT_LE(g.lift, 20.01f);
    // Angles run from 0 to 360, so a downward tilt reads as just under 360 and not as a negative
    // number. Glyph 2 is on the way up to the first top, and glyph 6 is on the way down from it.
    EXPECT_GT(glyphs[2].angle, 0);
    EXPECT_LT(glyphs[2].angle, 90) << "turned up the slope";
    EXPECT_GT(glyphs[6].angle, 270) << "and down it";

    warp.m_TextComponent->SetText("AB");
    Step(3);
    EXPECT_EQ(warp.Glyphs().size(), 2u) << "a changed text is warped again";
    EXPECT_EQ(warp.Glyphs()[0].text, "A");
}

TEST_F(WarpTextTest, AFlatCurveScaleOrAnEmptyTextLeavesTheLineAsItIs) {
    WarpText& flat = Title("FLAT LINE", 0);
    Step();
    ASSERT_EQ(flat.Glyphs().size(), 8u) << "spaces are not glyphs";
    for (const auto& g : flat.Glyphs()) {
        EXPECT_EQ(g.lift, 0);
        // The remainder makes a full turn of 360 count as level, the same as 0.
        EXPECT_NEAR(std::fmod(g.angle, 360.f), 0, 1e-3f);
        EXPECT_EQ(g.position.y, flat.Glyphs()[0].position.y) << "on one baseline";
    }
    WarpText& empty = Title("", 1);
    // No glyphs come from an empty text, but the component must not give up on it: text set later
    // is still picked up.
    Step(3);
    EXPECT_TRUE(empty.Glyphs().empty());
    empty.m_TextComponent->SetText("UP");
    Step(3);
    EXPECT_EQ(empty.Glyphs().size(), 2u) << "it kept testing";
}

// With a flat curve each glyph sits where the plain line has it: its centre is the width of the text through it
// less half its own, so a space keeps its advance and marks or flag pairs stay with their character.
TEST_F(WarpTextTest, AFlatWarpPutsEachGlyphAtItsPlaceInThePlainLine) {
    struct Case {
        std::string text;
        std::vector<std::string> glyphs;
    };
    const Case cases[] = {
        {"Quiet", {"Q", "u", "i", "e", "t"}},
        {"Quiet Days", {"Q", "u", "i", "e", "t", "D", "a", "y", "s"}},
        {"Cafe\u0301 \U0001F1EF\U0001F1F5", {"C", "a", "f", "e\u0301", "\U0001F1EF\U0001F1F5"}},
    };
    auto& fonts = GetEngine().Module<engine::FontSet>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WarpText& warp = Title(c.text, 0);
        // Bold is set after the title was built and changes the glyph widths. The style is read
        // from the component afterwards, so both sides are measured in bold.
        warp.m_TextComponent->SetBold(true);
        Step(3);
        const auto& glyphs = warp.Glyphs();
        ASSERT_EQ(glyphs.size(), c.glyphs.size());
        engine::TextStyle style = warp.m_TextComponent->GetStyle();
        // Without wrapping the text is sure to stay on one line, and the place of a glyph follows
        // from widths alone.
        style.wrap = false;
        const engine::TextLayout plain = engine::LayoutText(fonts, c.text, style, {400, 80});
        ASSERT_EQ(plain.lines.size(), 1u);
        size_t through = 0;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            EXPECT_EQ(glyphs[i].text, c.glyphs[i]);
            // The search starts where the last glyph ended, which steps over spaces and keeps the
            // order. For "D" in "Quiet Days" it starts at 5, finds 6 and ends at 7, so the centre
            // is the width of "Quiet D" less half of "D". Cutting at glyph ends also keeps
            // multi-byte characters whole.
            through = c.text.find(c.glyphs[i], through) + c.glyphs[i].size();
            const float centre = plain.lines[0].x + engine::PreferredSize(fonts, c.text.substr(0, through), style).x -
                                 engine::PreferredSize(fonts, c.glyphs[i], style).x / 2;
            EXPECT_NEAR(glyphs[i].position.x, centre, 1.5f) << c.glyphs[i];
            if (i > 0) EXPECT_GT(glyphs[i].position.x, glyphs[i - 1].position.x) << c.glyphs[i];
        }
    }
}

// Drawn flat, the glyph texts cover the columns and rows the plain text covers.
TEST_F(WarpTextTest, AFlatWarpDrawsLikeThePlainText) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    auto& canvas = engine::SceneObject::CreateUI("Canvas");
    canvas.AddComponent<engine::Canvas>();
    {
        engine::ui::ViewBuilder b(canvas);
        engine::BuildHold hold;
        // The anchors lie half the canvas height apart, 640 of 1280 pixels, so the two lines can
        // be compared by subtracting 640. The lower one is built last and is the one that gets the
        // warp.
        for (float at : {0.75f, 0.25f}) {
            b.Text("Line", "Quiet Days", 46).Anchor({0.5f, at}).Size({600, 96});
            b.Get<engine::ui::Text>()->SetBold(true);
        }
        b.Last().AddComponent<WarpText>().CurveScale = 0;
    }
    Step(3);
    const std::string file = (dir / "flat_warp.png").string();
    ASSERT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(file));
    const auto png = testsupport::PngImage::Load(file);
    ASSERT_EQ(png.Width(), 720);
    // The corner pixel lies outside both lines and gives the background colour. Any pixel that
    // differs from it counts as ink.
    const uint32_t paper = png.Pixel(0, 0);
    struct Ink {
        // The vector is built by its size constructor, because braces round the number would make
        // a list of one element. The extents start reversed, so a band without ink keeps bottom at
        // -1 and fails the assertions below.
        std::vector<bool> columns = std::vector<bool>(720);
        int top = 1280, bottom = -1;
    };
    auto ink = [&](int from, int to) {
        Ink out;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < 720; ++x)
                if (png.Pixel(x, y) != paper) {
                    out.columns[x] = true;
                    out.top = std::min(out.top, y);
                    out.bottom = std::max(out.bottom, y);
                }
        return out;
    };
    // Bands of 200 rows around the two centres, 320 and 960 pixels from the top.
    const Ink plain = ink(220, 420), warped = ink(860, 1060);
    ASSERT_GE(plain.bottom, 0);
    ASSERT_GE(warped.bottom, 0) << "the glyphs are drawn";
    int inked = 0, differ = 0;
    for (int x = 0; x < 720; ++x) {
        inked += plain.columns[x];
        differ += plain.columns[x] != warped.columns[x];
    }
    // A few columns may differ, since glyphs placed one by one can fall on slightly different
    // fractions of a pixel at their edges.
    EXPECT_LE(differ, 4) << "of " << inked << " inked columns";
    EXPECT_NEAR(warped.top - 640, plain.top, 1);
    EXPECT_NEAR(warped.bottom - 640, plain.bottom, 1);
}

TEST_F(OfferPopupViewsTest, PicturesOfTheTimeLimitedAndNoAdsPopups) {
    GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend({720, 1280}));
    TLOPopup* popup = Open("tlo_b");  // ten minutes left
    ASSERT_NE(popup, nullptr);
    Step(30);
    EXPECT_EQ(popup->_tloLimit->GetText(), "5/5");
    EXPECT_EQ(popup->_title->GetText(), "Quiet");
    auto* timer = engine::ui::FindInView(popup->GetSceneObject(), "Panel/Slot/Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsActiveInHierarchy());
    auto* warp = popup->_title->GetSceneObject().GetComponent<WarpText>();
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->Glyphs().size(), 5u) << "a warped title";
    // A part counts as shown when its path exists and all its parents are active too. A path that
    // is not found gives false instead of a crash.
    auto shown = [&](const char* path) {
        auto* object = engine::ui::FindInView(popup->GetSceneObject(), path);
        return object && object->IsActiveInHierarchy();
    };
    EXPECT_TRUE(shown("Panel/Header/Item")) << "the first reward's picture on the header";
    EXPECT_TRUE(shown("Panel/Slot/Rewards/Reward item_no_ads_day/Icon")) << "the reward tile's picture";
    EXPECT_TRUE(shown("Panel/Slot/Button/Price/PriceIcon")) << "the coin beside the price";
    testsupport::ExpectShot(GetEngine(), dir, "offer_popup_time_limited.png");
    // The first popup has to be gone before the next is opened, or Open would take it for the new
    // one.
    popup->_closeButton->Press();
    Step(2);

    // The reminder needs its setting turned on and some ad-free time running, here 90 minutes.
    // Both are arranged before the popup opens.
    RuntimeData::SetNoAdsExpireNotif(true);
    LiveOpsSystem::Get<NoAdsService>().IncreaseNoAdsDuration(engine::TimeSpan::FromMinutes(90));
    popup = Open("tlo_quiet");
    ASSERT_NE(popup, nullptr);
    Step(30);
    auto* reminder = engine::ui::FindInView(popup->GetSceneObject(), "WillExpire");
    ASSERT_NE(reminder, nullptr);
    EXPECT_TRUE(reminder->IsActiveInHierarchy()) << "the reminder line";
    testsupport::ExpectShot(GetEngine(), dir, "offer_popup_no_ads.png");
}

// A popup's title is the offer's name looked up in the text table: every shipped offer needs its row (the
// table's own test holds each row to every language).
TEST_F(OfferPopupViewsTest, EveryShippedOfferNameHasATextRow) {
    const auto models = nlohmann::ordered_json::parse(*engine::Resources::LoadText("Config/game_config.json"))["models"];
    TranslationTable table;
    size_t names = 0;
    for (const char* kind : {"OfferTLO", "OfferCO"})
        for (const auto& offer : models[kind]) {
            const std::string name = offer["Name"];
            // The fallback is an empty string, so a name without a row cannot match by accident.
            // Where the row exists, its English text must equal the configured name.
            EXPECT_EQ(table.GetById(Language::English, BaseOfferPopup::OfferNameId(name), ""), name) << kind << " " << name;
            ++names;
        }
    // Guards against an empty pass: if the lists held no offers, the loops above would check
    // nothing and still succeed.
    EXPECT_GE(names, 6u);
}

}  // namespace
