/*
 * Checks the tray that holds the row of cards: its layout and scroll bounds, removal and lookup,
 * sorting, fades, skins and copying. Tests build a tray through the fixture, fill it with cards by
 * id and compare local positions and the content offset with numbers worked out from card width
 * and spacing. Animated calls return a tween, which is either completed at once or stepped until
 * done before the final state is read. Scrolling moves the content and not the cards, so a card's
 * local place stays valid while the row slides.
 */
#include <gtest/gtest.h>

#include "app/AtlasAddressableRef.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/stories_skins_shop/SimplePanelSkin.h"
#include "features/stories_skins_shop/SkinPanel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "level/tray/NameOrder.h"
#include "level/tray/TrayFixture.h"

using namespace kinloom;

namespace {

class PersonDrawerTest : public traytest::TrayFixture {};

const std::vector<std::string> kFive{"M1", "M2", "M3", "F1", "F2"};

TEST_F(PersonDrawerTest, RowWidthDecidesWhetherTheTrayScrolls) {
    struct Case {
        float background;
        bool scrollable;
        float minX, maxX;
    };
    // Five cards 1.2 wide, 1.65 apart: a row 7.8 wide.
    const Case cases[] = {{9.0f, false, -3.9f, -3.9f}, {8.5f, true, -4.35f, -4.25f}};
    // With 0.4 of margin at both ends the row needs 7.8 + 0.8 = 8.6. A strip of 9.0 holds it, so
    // both bounds are the centred -3.9. A strip of 8.5 is 0.1 short: the content starts at most at
    // -8.5 / 2 = -4.25 and can go down to -4.35.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        PersonDrawer& tray = MakeTray(c.background);
        auto cards = Fill(tray, kFive, 1.2f);
        EXPECT_NEAR(ContentX(tray), -3.9f, 1e-4f);  // laid out centred either way
        // Local places already include the margin here, while the content itself moves to its
        // bounded offset only with the rearrangement below.
        EXPECT_NEAR(cards[0]->GetTransform().GetLocalPosition().x, 0.6f + (c.scrollable ? 0.4f : 0), 1e-4f);
        EXPECT_NEAR(cards[4]->GetTransform().GetLocalPosition().x, 0.6f + 4 * 1.65f + (c.scrollable ? 0.4f : 0), 1e-4f);

        auto t = tray.AnimateRearrangePerson();
        EXPECT_NEAR(t.Duration(), 0.3f, 1e-4f);
        FramesUntilDone(t);
        EXPECT_NEAR(tray.MinScrollX(), c.minX, 1e-4f);
        EXPECT_NEAR(tray.MaxScrollX(), c.maxX, 1e-4f);
        EXPECT_EQ(tray.IsScrollable(), c.scrollable);
        EXPECT_NEAR(ContentX(tray), c.scrollable ? -4.25f : -3.9f, 1e-4f);
        // Removed at once rather than at the end of a frame, so the next case does not run beside
        // the old tray.
        engine::DestroyImmediate(tray.GetSceneObject());
    }
}

TEST_F(PersonDrawerTest, ScrollStaysInsideTheBounds) {
    PersonDrawer& tray = MakeTray();
    Fill(tray, kFive);
    tray.SetMinScrollX(-5);
    tray.SetMaxScrollX(-3);
    tray.ContentTransform()->SetLocalPosition({-4, 0.2f, 0});
    struct Step {
        float distance, x;
    };
    // From -4: +0.5 gives -3.5; +2 would give -1.5 and stops at -3; -1.5 gives -4.5; -9 would give
    // -13.5 and stops at -5. Each step starts where the last one ended.
    for (Step s : {Step{0.5f, -3.5f}, Step{2, -3}, Step{-1.5f, -4.5f}, Step{-9, -5}}) {
        tray.Scroll(s.distance);
        EXPECT_FLOAT_EQ(ContentX(tray), s.x);
    }
    EXPECT_FLOAT_EQ(tray.ContentTransform()->GetLocalPosition().y, 0.2f);

    // Equal bounds pin the content, whichever way it is pushed.
    tray.SetMinScrollX(-4);
    tray.SetMaxScrollX(-4);
    tray.Scroll(3);
    tray.Scroll(-3);
    EXPECT_FLOAT_EQ(ContentX(tray), -4);

    struct Bounds {
        float lo, hi;
        bool scrollable;
    };
    // A range counts as scrollable only above a small tolerance: 0.01 does not, 0.015 does. Tiny
    // differences from float layout therefore do not make a fitting row scroll.
    for (Bounds b : {Bounds{-4, -3.99f, false}, Bounds{-4, -3.985f, true}, Bounds{-4, -4, false}}) {
        tray.SetMinScrollX(b.lo);
        tray.SetMaxScrollX(b.hi);
        EXPECT_EQ(tray.IsScrollable(), b.scrollable) << b.hi - b.lo;
    }
}

TEST_F(PersonDrawerTest, ReturnFlightIsCappedAtItsLongestDuration) {
    PersonDrawer& tray = MakeTray();
    auto cards = Fill(tray, {"M1"});
    engine::Transform& t = cards[0]->GetTransform();
    const engine::Vec3 home = t.GetLocalPosition();
    struct Case {
        float distance, seconds;
    };
    // 4 units in 0.2 s is a speed of 20 units a second. At that speed 30 units would take 1.5 s,
    // so the 0.8 s cap applies; it begins to matter beyond 16 units. The first flight brings the
    // card home, so the second case starts from there.
    for (Case c : {Case{30, 0.8f}, Case{4, 0.2f}}) {
        t.SetLocalPosition(home + engine::Vec3{0, c.distance, 0});
        auto flight = tray.AnimateReturn(*cards[0]);
        EXPECT_NEAR(flight.Duration(), c.seconds, 1e-4f);
        // Allows one frame either way, as a tween ends on a whole frame: 0.8 s is 48 frames.
        EXPECT_NEAR(FramesUntilDone(flight), c.seconds * 60, 1.01f);
        EXPECT_NEAR(engine::Vec3::Distance(t.GetLocalPosition(), home), 0, 1e-4f);
    }
}

TEST_F(PersonDrawerTest, RemovingCardsEmptiesTheRowAndTheGapCloses) {
    PersonDrawer& tray = MakeTray();
    auto cards = Fill(tray, {"M1", "F1", "M2"});
    // Stored before the removal, because the third card is expected to slide into exactly this
    // place.
    engine::Vec3 secondPlace = cards[1]->GetTransform().GetLocalPosition();

    EXPECT_TRUE(tray.RemovePerson(*cards[1]));
    EXPECT_FALSE(tray.RemovePerson(*cards[1]));
    EXPECT_FALSE(tray.HasPerson(*cards[1]));
    // The removed card is listed first and is passed over; of the two still in the row, the one
    // standing earlier wins.
    EXPECT_EQ(tray.GetPerson({cards[1], cards[2], cards[0]}), cards[0]);  // row order, not the list's
    FramesUntilDone(tray.AnimateRearrangePerson());
    EXPECT_NEAR(cards[2]->GetTransform().GetLocalPosition().x, secondPlace.x, 1e-4f);
    // Two cards 1.3 wide and 1.65 apart make a row of 2.95, centred at -1.475.
    EXPECT_NEAR(ContentX(tray), -(1.3f + 1.65f) / 2, 1e-4f);

    // WillComplete() is true with exactly one card left: false at two, true at one, and false
    // again once the row is empty and IsCompleted() takes over.
    EXPECT_FALSE(tray.WillComplete());
    tray.RemovePerson(*cards[0]);
    EXPECT_TRUE(tray.WillComplete());
    EXPECT_FALSE(tray.IsCompleted());
    tray.RemovePerson(*cards[2]);
    EXPECT_TRUE(tray.IsCompleted());
    EXPECT_FALSE(tray.WillComplete());
    EXPECT_EQ(tray.GetPerson({cards[0]}), nullptr);
}

TEST_F(PersonDrawerTest, UnknownCardIsLoggedAndGetsTheLastPlace) {
    PersonDrawer& tray = MakeTray();
    auto cards = Fill(tray, {"M1", "F1"});
    Person& stranger = MakePerson("M9");
    Person& twin = MakePerson("F1");  // another object with a row card's id
    engine::LogCapture log;
    // The index is looked up by id, so the twin gets the place of the real F1 without an error.
    // The stranger also gets 1, the last place of two, and only the logged error tells the cases
    // apart.
    EXPECT_EQ(tray.GetPersonIndex(twin), 1);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(tray.GetPersonIndex(stranger), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Person index with id M9 not found!"), 1);
    // Removal goes by object and not by id, so the twin cannot take the real card out of the row.
    EXPECT_FALSE(tray.RemovePerson(twin));
}

TEST_F(PersonDrawerTest, SortingByNameIsStableAndIgnoresCaseAndAccents) {
    PersonDrawer& tray = MakeTray();
    auto cards = Fill(tray, {"M1", "M2", "M3", "M4", "M5", "M6"});
    const char* names[] = {"Zoë", "émile", "Anna", "Bo", "Emil", "Bo"};
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->SetName(names[i]);
    tray.SortPersonsAlphabetically();
    std::vector<std::string> ids;
    for (auto& p : tray.DrawerPersons()) ids.push_back(p->ID());
    // Anna, Bo, Bo, Emil, émile, Zoë. The two cards named Bo keep their row order, M4 before M6,
    // and émile follows Emil because a name that is the beginning of another comes first.
    EXPECT_EQ(ids, (std::vector<std::string>{"M3", "M4", "M6", "M5", "M2", "M1"}));

    EXPECT_TRUE(NameOrder::Less("Ann", "Anna"));
    // With accent and case ignored the first four letters agree, and the fifth decides: e before
    // i.
    EXPECT_TRUE(NameOrder::Less("Émile", "Emilia"));
    // Equal names must not be less than each other, as a sort needs a strict order.
    EXPECT_FALSE(NameOrder::Less("Bo", "Bo"));
}

TEST_F(PersonDrawerTest, ArrangingAdoptsTheCardsAndGivesThemTheTrayLook) {
    PersonDrawer& tray = MakeTray(7.2f, {0, -4, 0});
    Person& card = MakePerson("M1", {3, 3, 0});
    // Starts the card in the other look, so the collider and border checks below can pass only if
    // arranging changes them.
    card.SetAsDrawable(false);
    tray.AddPersons({&card});
    // Adding only registers the card; it gets its parent, look and place when the row is arranged.
    EXPECT_EQ(card.GetTransform().GetParent(), nullptr);
    tray.ArangePersons();
    EXPECT_EQ(card.GetTransform().GetParent(), tray.ContentTransform().Get());
    EXPECT_TRUE(card._collider->IsEnabled());
    EXPECT_FALSE(card._borderRenderer->IsEnabled());
    EXPECT_EQ(card._backgroundRenderer->GetSortingLayerName(), "Tray");
    EXPECT_NEAR(card.GetTransform().GetPosition().x, 0, 1e-4f);  // one card sits in the middle
    EXPECT_NEAR(card.GetTransform().GetPosition().y, -4, 1e-4f);
}

TEST_F(PersonDrawerTest, FocusScrollBringsACardToTheMiddleAsFarAsTheBoundsAllow) {
    PersonDrawer& tray = MakeTray(6);
    auto cards = Fill(tray, {"M1", "M2", "M3", "M4", "M5", "M6"});
    FramesUntilDone(tray.AnimateRearrangePerson());
    ASSERT_TRUE(tray.IsScrollable());
    // The rearranged row rests between its bounds, so it is pushed to one end first to give the
    // focus scroll a distance to cover.
    tray.Scroll(100);  // to the start of the row
    EXPECT_NEAR(ContentX(tray), tray.MaxScrollX(), 1e-4f);

    // The third card stands at 0.4 + 0.65 + 2 x 1.65 = 4.35 in the content, so an offset of -4.35
    // centres it. The bounds are -3 and -7.35, so it gets there.
    auto t = tray.AnimateFocusScroll(*cards[2]);
    EXPECT_LE(t.Duration(), 0.35f + 1e-4f);
    FramesUntilDone(t);
    EXPECT_NEAR(cards[2]->GetTransform().GetPosition().x, 0, 1e-4f);

    // The last card stands at 9.3 and would need -9.3; the scroll stops at -7.35, which leaves the
    // card right of the middle.
    FramesUntilDone(tray.AnimateFocusScroll(*cards[5]));
    EXPECT_NEAR(ContentX(tray), tray.MinScrollX(), 1e-4f);
    EXPECT_GT(cards[5]->GetTransform().GetPosition().x, 0);
}

TEST_F(PersonDrawerTest, HideAndShowFadeTheStripAndSwitchTheTouchArea) {
    PersonDrawer& tray = MakeTray();
    // Asks the physics world and not the component, so it tells whether a touch would really land
    // on the tray.
    auto hits = [&] { return engine::Physics2D::Current().TopmostAt({0, 0}).collider == tray.Collider(); };
    tray.AnimateHide(0.4f).Complete();
    EXPECT_FALSE(hits());
    EXPECT_FLOAT_EQ(tray.BackgroundRenderer()->GetColor().a, 0);
    EXPECT_FLOAT_EQ(tray.Accent2Renderer()->GetColor().a, 0);

    auto show = tray.AnimateShow(0.4f);
    // 12 frames are 0.2 s, half of the show. The collider stays off until the end, so a
    // half-visible tray takes no touches.
    Step(12);
    EXPECT_FALSE(tray.Collider()->IsEnabled());  // only once fully shown
    auto hide = tray.AnimateHide(0.4f);          // stops the show where it stands
    EXPECT_FALSE(show.IsActive());
    FramesUntilDone(hide);
    // After a show that was cut short and a full hide, a new show must still reach full alpha and
    // switch the collider on.
    FramesUntilDone(tray.AnimateShow(0.2f));
    EXPECT_TRUE(hits());
    EXPECT_FLOAT_EQ(tray.AccentRenderer()->GetColor().a, 1);
}

TEST_F(PersonDrawerTest, OldSkinRestylesTheStripAndKeepsItsFade) {
    PersonDrawer& tray = MakeTray();
    // Hidden first, so the skin meets a strip with alpha 0. The skin's colours have alpha 1, and
    // applying them as they are would make the tray visible.
    tray.AnimateHide(0.4f).Complete();
    SkinPanel skin;
    skin._bgSprite = engine::Sprite::Shape("shape/rounded?r=10");
    skin._bgDrawMode = engine::SpriteDrawMode::Tiled;
    skin._bgColor = {0.2f, 0.4f, 0.6f, 1};
    skin._lineTopSprite = engine::Sprite::Shape("shape/rect", {100, 12});
    skin._lineTopColor = {1, 0, 0, 1};
    skin._lineTopOffsetYPx = 5;
    skin._lineBotSprite = engine::Sprite::Shape("shape/rect", {100, 20});
    skin._lineBotOffsetYPx = -10;
    tray.ApplySkin(skin);

    auto& bg = *tray.BackgroundRenderer();
    EXPECT_EQ(bg.GetSprite(), skin._bgSprite);
    EXPECT_EQ(bg.GetDrawMode(), engine::SpriteDrawMode::Tiled);
    EXPECT_EQ(bg.GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0}));  // still hidden
    auto& top = *tray.AccentRenderer();
    auto& bottom = *tray.Accent2Renderer();
    EXPECT_EQ(top.GetColor(), (engine::Color{1, 0, 0, 0}));
    // Skin sizes and offsets are in pixels, 100 to a unit: a 12 pixel sprite is 0.12 tall and an
    // offset of 5 raises the line by 0.05.
    EXPECT_NEAR(top.GetSize().y, 0.12f, 1e-5f);
    EXPECT_NEAR(top.GetTransform().GetLocalPosition().y, TrayTemplates::kHeight / 2 + 0.05f, 1e-5f);
    EXPECT_NEAR(bottom.GetSize().y, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(bottom.GetSize().x, top.GetSize().x);
    EXPECT_NEAR(bottom.GetTransform().GetLocalPosition().y, -0.1f - TrayTemplates::kHeight / 2, 1e-5f);
}

TEST_F(PersonDrawerTest, NewSkinLoadsItsSpritesAndDropsALineWithout) {
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Add("panel", engine::Sprite::Shape("shape/rounded?r=12"));
    atlas->Add("line", engine::Sprite::Shape("shape/rect", {100, 8}));
    // Registered before the skin is applied, since ApplySkin loads the atlas under this key.
    engine::Assets::Current().AddValue<SpriteAtlas>("panel_skins", atlas);
    PersonDrawer& tray = MakeTray();
    auto task = tray.ApplySkin(SimplePanelSkin{"panel", "line", 4, "missing", 0});
    // The skin is applied by a task that needs frames to run, so nothing is checked before it is
    // done.
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(tray.BackgroundRenderer()->GetSprite().key, "shape/rounded?r=12");
    EXPECT_EQ(tray.BackgroundRenderer()->GetColor(), engine::Color::White());
    EXPECT_EQ(tray.AccentRenderer()->GetSprite().key, "shape/rect");
    EXPECT_NEAR(tray.AccentRenderer()->GetTransform().GetLocalPosition().y, TrayTemplates::kHeight / 2 + 0.04f, 1e-5f);
    // A sprite name the atlas does not know is no failure: the task ends without a fault and only
    // that line's object is switched off.
    EXPECT_FALSE(tray.Accent2Renderer()->GetSceneObject().IsActiveSelf());
}

TEST_F(PersonDrawerTest, NewSkinWhoseAtlasCannotLoadAppliesNothing) {
    // A loader that yields a null atlas faults the task. The old background sprite and the active
    // lower line show that the skin is not applied in part.
    engine::Assets::Current().Add<SpriteAtlas>("panel_skins", [] { return std::shared_ptr<SpriteAtlas>(); });
    PersonDrawer& tray = MakeTray();
    engine::Sprite before = tray.BackgroundRenderer()->GetSprite();
    engine::LogCapture log;
    auto task = tray.ApplySkin(SimplePanelSkin{"panel", "line", 0, "line", 0});
    ASSERT_TRUE(StepUntil([&] { return task.IsDone(); }, 10));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(tray.BackgroundRenderer()->GetSprite(), before);
    EXPECT_TRUE(tray.Accent2Renderer()->GetSceneObject().IsActiveSelf());
}

TEST_F(PersonDrawerTest, ACopiedTrayWorksOnItsOwnParts) {
    PersonDrawer& tray = MakeTray(8);
    tray.SetMinScrollX(-2);
    tray.SetMaxScrollX(-1);
    engine::LogCapture log;
    engine::SceneObject* copyObject = engine::Instantiate(tray.GetSceneObject());
    ASSERT_NE(copyObject, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    PersonDrawer& copy = *copyObject->GetComponent<PersonDrawer>();
    // The copy's references have to lead to its own objects: background and collider on its root,
    // content and accent line on its children. A reference still leading to the first tray would
    // make both trays move or fade together.
    EXPECT_EQ(&copy.BackgroundRenderer()->GetSceneObject(), copyObject);
    EXPECT_EQ(&copy.Collider()->GetSceneObject(), copyObject);
    EXPECT_EQ(copy.ContentTransform()->GetSceneObject().GetParent(), copyObject);
    EXPECT_EQ(copy.AccentRenderer()->GetSceneObject().GetParent(), copyObject);
    EXPECT_FLOAT_EQ(copy.MinScrollX(), -2);
    // The copy brings its bounds along: 0 + 5 is held at -1. The first tray stays at 0, outside
    // its own bounds, because setting bounds moves nothing until the tray is scrolled.
    copy.Scroll(5);
    EXPECT_FLOAT_EQ(copy.ContentTransform()->GetLocalPosition().x, -1);
    EXPECT_FLOAT_EQ(tray.ContentTransform()->GetLocalPosition().x, 0);
}

}  // namespace
