#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/board/PersonSlot.h"
#include "level/model/ISublevelItemExtension.h"
#include "level/model/LevelFixture.h"
#include "engine/render/RenderSystem.h"
#include "platform/BannerChecker.h"
#include "platform/BannerSafeArea.h"
#include "platform/SafeAreaService.h"

using namespace kinloom;
using Gap = BaseLevelArranger::RectGap;

namespace {

// The sizes the search passes through: min, min + step, ... added in single precision.
float NthSize(float min, int steps) {
    float o = min;
    for (int i = 0; i < steps; ++i) o += 0.1f;
    return o;
}

class CameraFramingTest : public leveltest::LevelFixture {
protected:
    void UseScreen(int width, int height) {
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({width, height}));
    }
    // The margins of a gap set at a size, in world units: left, right, top, bottom.
    static std::array<float, 4> Margins(float o, float aspect, const Gap& g, const Gap& u, const Gap& p) {
        float k = o / 6.4f;
        float side = 200 * aspect * 1280;
        return {(g.Left() + k * u.Left() + k * side * p.Left()) / 100, (g.Right() + k * u.Right() + k * side * p.Right()) / 100,
                (g.Top() + k * u.Top() + k * 1280 * p.Top()) / 100, (g.Bottom() + k * u.Bottom() + k * 1280 * p.Bottom()) / 100};
    }
    // Every box lies inside the camera's view minus the margins, and is centred in the free band vertically.
    void ExpectFramed(const LevelCamSetting& c, const SublevelItemList& items, const Gap& g, const Gap& u, const Gap& p) {
        const float a = arranger->GetAspectRatio();
        auto [left, right, top, bottom] = Margins(c.OrthoSize, a, g, u, p);
        const float eps = 1e-3f;
        for (const auto& item : items) {
            engine::Bounds b = item->GetBounds();
            EXPECT_GE(b.Min().x, c.Position.x - c.OrthoSize * a + left - eps);
            EXPECT_LE(b.Max().x, c.Position.x + c.OrthoSize * a - right + eps);
            EXPECT_GE(b.Min().y, c.Position.y - c.OrthoSize + bottom - eps);
            EXPECT_LE(b.Max().y, c.Position.y + c.OrthoSize - top + eps);
        }
        engine::Bounds box = ISublevelItemExtension::GetBounds(items);
        float bandLow = c.Position.y - c.OrthoSize + bottom, bandHigh = c.Position.y + c.OrthoSize - top;
        EXPECT_NEAR(box.center.y, (bandLow + bandHigh) / 2, 1e-4f);
        EXPECT_FLOAT_EQ(box.center.x, c.Position.x);
        // The size is the smallest step that fits, unless that is the minimum.
        if (c.OrthoSize > arranger->_minOrthoSize + 0.05f) {
            float smaller = c.OrthoSize - 0.1f;
            auto m = Margins(smaller, a, g, u, p);
            bool fits = box.Size().x <= 2 * smaller * a - m[0] - m[1] && box.Size().y <= 2 * smaller - m[2] - m[3];
            EXPECT_FALSE(fits) << "a size one step smaller fits too";
        }
    }
    float LowerEdge(const PersonDrawer& tray) const {
        return tray.BackgroundRenderer()->GetTransform().GetPosition().y - tray.BackgroundRenderer()->GetSize().y / 2;
    }

    BottomLevelArranger* arranger = nullptr;
};

TEST_F(CameraFramingTest, CentreTranslation) {
    EXPECT_FLOAT_EQ(BaseLevelArranger::GetCenterTranslateY(8, {}, {}, {}), 0);
    EXPECT_FLOAT_EQ(BaseLevelArranger::GetCenterTranslateY(8, {}, {}, {0, 0, 0, 0.1f}), -0.8f);
    EXPECT_FLOAT_EQ(BaseLevelArranger::GetCenterTranslateY(12.5f, {}, {}, {0, 0, 0, 0.1f}), -1.25f);
    // 200 world pixels on top and 64 UI pixels (80 world pixels at size 8) below: the centre moves up 0.6.
    EXPECT_FLOAT_EQ(BaseLevelArranger::GetCenterTranslateY(8, {0, 0, 200, 0}, {0, 0, 0, 64}, {}), 0.6f);
}

TEST_F(CameraFramingTest, OrthoSizeSearch) {
    UseScreen(500, 1000);
    arranger = &MakeArranger();
    auto box = [](float w, float h) { return engine::Bounds({3, -2, 0}, {w / 2, h / 2, 0}); };
    // Aspect 0.5, no margins, 10 by 8: the first size not below 10, twenty steps after 8.
    float o = arranger->GetOrthoSize(box(10, 8), 8, 30, 0.1f, {}, {}, {});
    EXPECT_EQ(o, NthSize(8, 20));
    EXPECT_NEAR(o, 10.000008f, 1e-6f);
    EXPECT_LT(NthSize(8, 19), 10.f);

    EXPECT_EQ(arranger->GetOrthoSize(box(0.1f, 0.1f), 8, 30, 0.1f, {}, {}, {}), 8.f);
    EXPECT_EQ(arranger->GetOrthoSize(box(500, 1), 12, 12, 0.1f, {}, {}, {}), 12.f) << "min at max: no search";
    EXPECT_EQ(arranger->GetOrthoSize(box(500, 1), 31, 30, 0.1f, {}, {}, {}), 31.f);
    EXPECT_EQ(arranger->GetOrthoSize(box(500, 1), 8, 30, 0.1f, {}, {}, {}), NthSize(8, 220));
    EXPECT_NEAR(NthSize(8, 220), 30.00008f, 2e-5f);
    // Margins count: 50 UI pixels a side are 62.5 world pixels a side at size 8, leaving 6.75 units.
    EXPECT_EQ(arranger->GetOrthoSize(box(6.75f, 1), 8, 30, 0.1f, {}, {50, 50, 0, 0}, {}), 8.f);
    EXPECT_GT(arranger->GetOrthoSize(box(6.76f, 1), 8, 30, 0.1f, {}, {50, 50, 0, 0}, {}), 8.f);
}

TEST_F(CameraFramingTest, TheWholeLevelSearchEndsAtThirtyWhateverTheMaximum) {
    BuildLevel();
    arranger = &MakeArranger();
    arranger->_maxOrthoSize = 12;
    slots["M3"]->GetTransform().SetPosition({400, -3, 0});  // far too wide for any size
    EXPECT_EQ(arranger->GetLevelCamSetting(*level).OrthoSize, NthSize(8, 220));
    EXPECT_LT(arranger->GetLevelCamSetting(*level, *stage2.sublevel).OrthoSize, 12.1f);
}

TEST_F(CameraFramingTest, EachStageAndTheWholeTreeFitInsideTheMargins) {
    BuildLevel();
    arranger = &MakeArranger();
    // A wide tree, so the sizes go past the minimum.
    slots["F2"]->GetTransform().SetPosition({9, 0, 0});
    slots["M1"]->GetTransform().SetPosition({-7, 3, 0});

    const auto& A = *arranger;
    LevelCamSetting whole = A.GetLevelCamSetting(*level);
    ExpectFramed(whole, level->GetBoundLevelItems(), A._levelRectGapWorldPx, A._levelRectGapUIPx, A._levelRectGapUIPct);
    for (Stage* s : {&stage1, &stage2}) {
        LevelCamSetting c = A.GetLevelCamSetting(*level, *s->sublevel);
        ExpectFramed(c, level->GetBoundSublevelItems(*s->sublevel), A._sublevelRectGapWorldPx, A._sublevelRectGapUIPx,
                     A._sublevelRectGapUIPct);
        EXPECT_GT(c.OrthoSize, 8.f);
    }
    // Stage 2 frames its own slots and M2's, which it shows; not the first stage's parents.
    auto framed = level->GetBoundSublevelItems(*stage2.sublevel);
    ASSERT_EQ(framed.size(), 3u);
    EXPECT_EQ(framed[0].Get(), static_cast<ISublevelItem*>(slots["M2"]));
    EXPECT_EQ(level->GetBoundSublevelItems(*stage1.sublevel).size(), 3u);
}

TEST_F(CameraFramingTest, TheBannerTakesItsHeightOffTheFreeBand) {
    BuildLevel();
    arranger = &MakeArranger();
    LevelCamSetting plain = arranger->GetLevelCamSetting(*level, *stage1.sublevel);
    SafeAreaService::RefreshSafeArea(true);
    LevelCamSetting first = arranger->GetLevelCamSetting(*level, *stage1.sublevel);
    LevelCamSetting again = arranger->GetLevelCamSetting(*level, *stage1.sublevel);
    EXPECT_EQ(first, again);
    // A short stage fits at the smallest size either way; the free band starts higher, so the camera stands
    // lower: half the banner gap's height.
    EXPECT_EQ(first.OrthoSize, plain.OrthoSize);
    EXPECT_NEAR(first.Position.y, plain.Position.y - 0.08f * first.OrthoSize, 1e-4f);
    EXPECT_EQ(arranger->_sublevelRectGapUIPct.Bottom(), 0.04f) << "the stored gap is not changed";

    // A tall stage zooms out further with the banner, so its top row stays under the top margin.
    slots["M1"]->GetTransform().SetPosition({-1.5f, 9, 0});
    slots["F1"]->GetTransform().SetPosition({1.5f, 9, 0});
    const engine::Bounds box = ISublevelItemExtension::GetBounds(level->GetBoundSublevelItems(*stage1.sublevel));
    SafeAreaService::RefreshSafeArea(false);
    const LevelCamSetting tallPlain = arranger->GetLevelCamSetting(*level, *stage1.sublevel);
    SafeAreaService::RefreshSafeArea(true);
    const LevelCamSetting tall = arranger->GetLevelCamSetting(*level, *stage1.sublevel);
    EXPECT_GT(tall.OrthoSize, tallPlain.OrthoSize);
    for (const LevelCamSetting& s : {tallPlain, tall}) {
        const float bandTop = s.Position.y + s.OrthoSize * (1 - 2 * 0.22f);
        EXPECT_LE(box.Max().y, bandTop + 1e-3f) << "the top row reaches into the top margin at size " << s.OrthoSize;
    }
}

TEST_F(CameraFramingTest, TheTrayDocksAtTheBottomAndAgainWhenTheBannerComes) {
    BuildLevel();
    arranger = &MakeArranger();
    level->Initialize(*arranger);
    const float a = arranger->GetAspectRatio();
    for (Stage* s : {&stage1, &stage2}) {
        LevelCamSetting c = arranger->GetLevelCamSetting(*level, *s->sublevel);
        PersonDrawer& tray = *s->drawer;
        float gap = arranger->_sublevelRectGapUIPct.Bottom();
        EXPECT_NEAR(LowerEdge(tray), c.Position.y - c.OrthoSize + 2 * c.OrthoSize * gap, 1e-4f);
        EXPECT_FLOAT_EQ(tray.BackgroundRenderer()->GetTransform().GetPosition().x, c.Position.x);
        EXPECT_FLOAT_EQ(tray.BackgroundRenderer()->GetSize().x, 2 * c.OrthoSize * a);
        EXPECT_FLOAT_EQ(tray.AccentRenderer()->GetSize().x, 2 * c.OrthoSize * a);
        EXPECT_EQ(tray.Collider()->GetSize(), (engine::Vec2{2 * c.OrthoSize * a, 2}));
        EXPECT_FLOAT_EQ(tray.ContentTransform()->GetLocalPosition().y, 0.2f);
    }

    // The last tray arranged is stage 2's: the banner moves it up one frame later.
    LevelCamSetting c2 = arranger->GetLevelCamSetting(*level, *stage2.sublevel);
    float before = LowerEdge(*stage2.drawer);
    float stage1Before = LowerEdge(*stage1.drawer);
    SafeAreaService::RefreshSafeArea(true);
    EXPECT_FLOAT_EQ(LowerEdge(*stage2.drawer), before);
    Step();
    EXPECT_TRUE(arranger->isBannerVisible);
    EXPECT_NEAR(LowerEdge(*stage2.drawer), before + 2 * c2.OrthoSize * 0.08f, 1e-4f);
    EXPECT_FLOAT_EQ(LowerEdge(*stage1.drawer), stage1Before);
    SafeAreaService::RefreshSafeArea(false);
    Step();
    EXPECT_NEAR(LowerEdge(*stage2.drawer), before, 1e-4f);
}

TEST_F(CameraFramingTest, ARowThatFitsIsCentredAndDoesNotScroll) {
    BuildLevel();
    arranger = &MakeArranger();
    LevelCamSetting c{{0, 0, 0}, 8};
    arranger->ArrangePersonDrawer(*stage1.drawer, c);
    const auto& row = stage1.drawer->DrawerPersons();
    float rowWidth = row[0]->Size().x + stage1.drawer->Person2PersonDistance() * 2;
    EXPECT_FLOAT_EQ(stage1.drawer->ContentTransform()->GetLocalPosition().x, -rowWidth / 2);
    EXPECT_EQ(stage1.drawer->MinScrollX(), stage1.drawer->MaxScrollX());
    EXPECT_FALSE(stage1.drawer->IsScrollable());
    EXPECT_FLOAT_EQ(row[2]->GetTransform().GetLocalPosition().x - row[0]->GetTransform().GetLocalPosition().x,
                    2 * stage1.drawer->Person2PersonDistance());
}

TEST_F(CameraFramingTest, ALongRowScrollsBetweenItsEnds) {
    BuildLevel();
    arranger = &MakeArranger();
    for (int i = 0; i < 12; ++i) stage1.drawer->AddPersons({&MakePerson("M" + std::to_string(10 + i))});
    LevelCamSetting c{{0, 0, 0}, 8};
    arranger->ArrangePersonDrawer(*stage1.drawer, c);
    float width = 2 * 8 * arranger->GetAspectRatio();
    const PersonDrawer& tray = *stage1.drawer;
    float rowWidth = tray.DrawerPersons()[0]->Size().x + tray.Person2PersonDistance() * 14;
    EXPECT_FLOAT_EQ(tray.MaxScrollX(), -width / 2);
    EXPECT_NEAR(tray.MinScrollX(), width / 2 - rowWidth - 2 * tray.ScrollGap(), 1e-4f);
    EXPECT_TRUE(tray.IsScrollable());
}

// Past the readable camera size the tray keeps its share of the screen: as tall, still as wide as the screen
// and on the bottom gap, its cards as tall as at that size; a sideways drag moves the row by the drag's own world
// distance, and a card placed on a slot takes the slot's size again.
TEST_F(CameraFramingTest, PastTheReadableSizeTheTrayKeepsItsShareOfTheScreen) {
    BuildLevel();
    arranger = &MakeArranger();
    arranger->_readableOrthoSize = 10;
    for (int i = 0; i < 12; ++i) stage1.drawer->AddPersons({&MakePerson("M" + std::to_string(10 + i))});
    stage1.drawer->ArangePersons();
    level->Initialize(*arranger);
    const float a = arranger->GetAspectRatio(), gap = arranger->_sublevelRectGapUIPct.Bottom();
    PersonDrawer& tray = *stage1.drawer;
    Person& first = *tray.DrawerPersons().front();
    const float cardHeight = first.Size().y;
    struct Case {
        float ortho, share;  // the tray's height over the screen's
    };
    for (const Case& c : {Case{8, 2.f / 16}, Case{10, 2.f / 20}, Case{20, 2.f / 20}, Case{30, 2.f / 20}}) {
        SCOPED_TRACE(c.ortho);
        LevelCamSetting setting{{1, 2, 0}, c.ortho};
        arranger->ArrangePersonDrawer(tray, setting);
        const engine::Rect strip = tray.BackgroundRenderer()->GetBounds();
        EXPECT_NEAR(strip.height / (2 * c.ortho), c.share, 1e-4f);
        EXPECT_NEAR(strip.width, 2 * c.ortho * a, 1e-3f);
        EXPECT_NEAR(strip.yMin(), 2 - c.ortho + 2 * c.ortho * gap, 1e-3f);
        EXPECT_NEAR(first.GetBounds().Size().y / (2 * c.ortho), cardHeight / (2 * std::min(c.ortho, 10.f)), 1e-4f);
        EXPECT_TRUE(tray.IsScrollable());

        const float x = first.GetTransform().GetPosition().x;
        tray.Scroll(-0.5f);
        EXPECT_NEAR(first.GetTransform().GetPosition().x, x - 0.5f, 1e-4f) << "a drag of half a unit";
    }
    // Off a tray at size 30 onto a slot.
    PersonSlot& slot = *slots["M1"];
    ASSERT_TRUE(level->ApplyMove({*persons["M1"], slot, false}).has_value());
    EXPECT_NEAR(persons["M1"]->GetBounds().Size().y, cardHeight, 1e-4f);
}

TEST_F(CameraFramingTest, ASafeAreaFitterPlacesTheTrayFromItsLowerAnchor) {
    BuildLevel();
    arranger = &MakeArranger();
    engine::SceneObject& canvas = engine::SceneObject::CreateUI("SafeArea");
    auto& fitter = canvas.AddComponent<BannerSafeArea>();
    SafeAreaService::RefreshSafeArea(true);
    fitter.Apply();
    // The banner's height in pixels above the (full-screen) safe bottom.
    const float screen = static_cast<float>(GetEngine().Module<engine::RenderSystem>().ScreenSize().height);
    const float anchor = BannerChecker::GetBannerHeightPixels() / screen;
    ASSERT_GT(anchor, 0);
    ASSERT_FLOAT_EQ(fitter.LowerAnchor(), anchor);

    engine::LogCapture log;
    LevelCamSetting c{{1, 2, 0}, 10};
    arranger->RepositionPersonDrawer(*stage1.drawer, c);
    float offsetY = 10 * 0.385f - 2 * 10 * anchor;
    EXPECT_NEAR(stage1.drawer->BackgroundRenderer()->GetTransform().GetPosition().y, 2 - offsetY, 1e-4f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "[offsetY] offsetY "), 1);
}

TEST_F(CameraFramingTest, ABannerChangeNeverReachesAGoneArrangerOrTray) {
    BuildLevel();
    arranger = &MakeArranger();
    level->Initialize(*arranger);
    float before = LowerEdge(*stage2.drawer);
    SafeAreaService::RefreshSafeArea(true);
    engine::Destroy(arranger->GetSceneObject());
    Step(3);
    EXPECT_FLOAT_EQ(LowerEdge(*stage2.drawer), before);

    // A live arranger whose tray is going: no re-dock (with a fitter in the scene a re-dock would log).
    arranger = &MakeArranger();
    arranger->ArrangePersonDrawer(*stage1.drawer, arranger->GetLevelCamSetting(*level, *stage1.sublevel));
    engine::SceneObject::CreateUI("SafeArea").AddComponent<BannerSafeArea>();
    engine::Destroy(stage1.drawer->GetSceneObject());
    engine::LogCapture log;
    SafeAreaService::RefreshSafeArea(false);
    Step(3);
    EXPECT_EQ(log.Count("[offsetY]"), 0);
    EXPECT_FALSE(arranger->isBannerVisible);
}

}  // namespace
