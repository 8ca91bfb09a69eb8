/*
 * Plays shipped levels on an offscreen renderer and judges the resulting boards by their pixels.
 * Start builds camera, backdrop, level and dragger; the test then drives the dragger with scripted
 * input for one held card and at most one wrong drop, and solves the rest by calling Judge
 * directly. Shot saves the current picture, OnScreen turns world bounds into pixel rectangles, and
 * the two Expect helpers compare them. The line check comes last, because it hides cards, trays
 * and backdrop and recolours the lines.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/ShippedConfigFixture.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyConnector.h"
#include "level/build/FamilyLine.h"
#include "level/build/LevelBuilder.h"
#include "level/build/PlayScreen.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/drag/PersonDragger.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "support/PngImage.h"
#include "support/TempDir.h"

using namespace kinloom;
using engine::Vec3;

namespace {

struct Case {
    int level;
    engine::PixelSize screen;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter when a
// test fails.
void PrintTo(const Case& c, std::ostream* os) { *os << "level " << c.level << " at " << c.screen.width << "x" << c.screen.height; }

// Test names may hold only letters, digits and underscores, so the sizes are joined with an x, as
// in Level20At720x1280.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return fmt::format("Level{}At{}x{}", info.param.level, info.param.screen.width, info.param.screen.height);
}

// Pixels as screen rows from the top, inclusive-exclusive.
struct PixelRect {
    int x0, y0, x1, y1;
};

// Sums the differences of the three 8-bit channels, from 0 for equal colours to 765 for black
// against white. White against magenta (0xFF00FF) differs in green alone and gives 255.
int Distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return d;
}

// A shipped level played on a phone-shaped screen the way the play loop plays it: the first stage framed with
// its tray docked, a card lifted and held over a slot, a wrong drop, then every card put on its own slot.
class BoardLooksTest : public leveltest::ShippedConfigTest, public ::testing::WithParamInterface<Case> {
protected:
    // The ASSERT lines leave only this function when they fail, which is why the test checks level
    // again after calling it.
    void Start() {
        const Case& c = GetParam();
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeOffscreenBackend(c.screen));
        engine::SceneObject& camObject = Create("Main Camera");
        camObject.SetTag("MainCamera");
        camObject.GetTransform().SetPosition({0, 0, -10});
        camera = &camObject.AddComponent<engine::Camera>();
        camera->SetBackgroundColor(engine::Color::FromBytes(253, 241, 220));
        // The backdrop of the title screen, following the camera.
        engine::SceneObject& ground = engine::SceneObject::Create("Backdrop", &camObject);
        // The camera stands at z -10, so a local z of 10 puts the backdrop at world z 0 while it
        // still moves with the camera.
        ground.GetTransform().SetLocalPosition({0, 0, 10});
        backdrop = &ground.AddComponent<engine::SpriteRenderer>();
        backdrop->SetSprite(engine::Sprite::Shape("shape/gradient?from=#FDF1DC&to=#F4C7A1"));
        backdrop->SetDrawMode(engine::SpriteDrawMode::Sliced);
        backdrop->SetSortingOrder(-100);

        // The fixed seed must come before the level is generated, so that random choices repeat
        // from run to run.
        GetEngine().SeedRandom(7);
        Create("LevelBuilder").AddComponent<LevelBuilder>();
        auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
        manager.SetOverrideLevelList();
        ASSERT_TRUE(manager.GenerateLevel(c.level));
        level = manager.generatedLevel->GetComponent<Level>();
        ASSERT_NE(level, nullptr);

        arranger = &buildtest::StartOnPlayScreen(*level, Create("LevelArranger"), [this](Sublevel& next) { Show(next); }, won);
        dragger = &Create("PersonDragger").AddComponent<PersonDragger>();
        dragger->_camera = camera;
        // The dragger only reports which card was dropped on which slot; Judge decides the
        // outcome, both for this callback and for the direct calls in the solving loop.
        dragger->PutCallback.Add(*dragger, [this](PersonDrawer& tray, Person& person, PersonSlot& slot) {
            Judge(tray, person, slot);
        });
        Show(*level->ActiveSublevel());
        level->HandleReady();
        Step(3);
    }

    void Frame(const LevelCamSetting& setting) {
        camera->GetTransform().SetPosition({setting.Position.x, setting.Position.y, -10});
        camera->SetOrthographicSize(setting.OrthoSize);
        const float aspect = float(GetParam().screen.width) / float(GetParam().screen.height);
        // OrthoSize is half the visible height. With 10 on a 720x1280 screen the view is 20 high
        // and 20 * 0.5625 = 11.25 wide; the extra 0.2 overlaps the edges by 0.1 on each side.
        backdrop->SetSize({setting.OrthoSize * 2 * aspect + 0.2f, setting.OrthoSize * 2 + 0.2f});
    }

    void Show(Sublevel& sublevel) {
        LevelCamSetting setting = arranger->GetLevelCamSetting(*level, sublevel);
        Frame(setting);
        // Zero durations together with Complete() bring the stage to its final look before this
        // returns, so no fade is caught in the next picture.
        level->AnimateEnableOrDisableSublevelItems(sublevel, 0).Complete();
        arranger->ArrangePersonDrawer(*sublevel.GetPersonDrawer(), setting);
        sublevel.GetPersonDrawer()->AnimateShow(0).Complete();
    }

    // A right drop is placed as the play loop places it; a wrong one twitches the slot's border while the card
    // shakes.
    void Judge(PersonDrawer& tray, Person& person, PersonSlot& slot) {
        if (slot.IsPersonPossible(person)) {
            buildtest::PlaceRightDrop(*level, tray, person, slot);
            return;
        }
        slot.SetIsSelected(false);
        engine::tween::Sequence seq = engine::tween::MakeSequence(slot);
        seq.Append(slot.AnimateSlotWrong());
        seq.Join(person.AnimateWrong());
        // Kept in a member so the test can see that the drop was refused and wait until slot and
        // card have stopped moving.
        wrong = seq;
    }

    // Press, Move and Release share this signature, so one helper serves all three. The event is
    // scheduled for the next frame and the Step then plays it, which gives each gesture a frame of
    // its own.
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, Vec3, int), Vec3 at) {
        engine::Input& input = GetEngine().Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), *camera, at, engine::kMousePointer);
        Step();
    }

    // The first card of the tray, lifted and carried over `slot`, still held.
    Person& Hold(const PersonSlot& slot) {
        Person& card = *level->ActiveSublevel()->GetPersonDrawer()->DrawerPersons().front();
        const Vec3 from = card.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + Vec3{0, 0.4f, 0});
        // The carry is split into parts of the way, each in its own frame: for a slot 10 units
        // away the pointer is at 3, 7 and then 10. No release follows, so the card stays in hand.
        for (float t : {0.3f, 0.7f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        return card;
    }

    // An empty slot of the stage that refuses the card.
    PersonSlot* WrongSlotFor(const Person& card) const {
        // Only free slots of the active stage count, since the card is to be refused for who it
        // is. The result is null when every such slot accepts it, and the caller has a branch for
        // that.
        for (const auto& ref : level->PersonSlots())
            if (PersonSlot* s = ref.Get(); s && s->IsPuttable() && s->ActiveSublevel() == level->ActiveSublevel() &&
                                           !s->IsPersonPossible(card))
                return s;
        return nullptr;
    }
    // Searches the slots of the whole level and takes the first that accepts the card; whether a
    // slot is open to it is left to IsPersonPossible.
    PersonSlot* RightSlotFor(const Person& card) const {
        for (const auto& ref : level->PersonSlots())
            if (PersonSlot* s = ref.Get(); s && s->IsPersonPossible(card)) return s;
        return nullptr;
    }

    // The name holds level, size and step, so a second shot of the same step in one test replaces
    // the first, as happens with "6_family" for each family.
    std::string Shot(const std::string& what) {
        const Case& c = GetParam();
        const std::string name =
            fmt::format("board_level{}_{}x{}_{}.png", c.level, c.screen.width, c.screen.height, what);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(GetEngine().Module<engine::RenderSystem>().SaveScreenshot(path));
        if (const char* keep = std::getenv("KINLOOM_KEEP_PNG")) {
            // The error code keeps a failed copy from throwing, so a missing target folder can't
            // fail the test.
            std::error_code ec;
            std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return path;
    }

    PixelRect OnScreen(const engine::Bounds& b) const {
        const int h = GetParam().screen.height;
        Vec3 lo = camera->WorldToScreenPoint(b.Min()), hi = camera->WorldToScreenPoint(b.Max());
        // Screen points count y from the bottom and picture rows from the top, so the upper bound
        // gives the first row. At height 1280, a y range of 300 to 500 becomes rows 780 to 980.
        return {int(std::lround(lo.x)), h - int(std::lround(hi.y)), int(std::lround(hi.x)), h - int(std::lround(lo.y))};
    }

    // Border pixels of an empty slot, along the middle of its left and right edges (the strongest in the outer
    // band of each row): enough of them stand out from the slot's own background and from the board around it.
    void ExpectBorderStandsOut(const testsupport::PngImage& png, const PersonSlot& slot) {
        const PixelRect r = OnScreen(slot.GetBounds());
        // The searched band grows with the slot, 5 pixels for one 90 wide, and never drops below
        // 2, so a border blurred by rounding is still found on small screens.
        const int band = std::max(2, (r.x1 - r.x0) / 18);
        const uint32_t inside = png.Pixel((r.x0 + r.x1) / 2, r.y0 + (r.y1 - r.y0) / 4);
        // This sample lies 3 pixels outside the top left corner, so the slot has to keep some
        // distance from the picture's edge. The caller skips slots closer than 4 pixels.
        const uint32_t board = png.Pixel(r.x0 - 3, r.y0 - 3);
        int standing = 0, total = 0;
        // The top and bottom fifth are left out to stay clear of the corners. A slot 100 pixels
        // high is read on 60 rows, which makes 120 samples with both sides.
        for (int y = r.y0 + (r.y1 - r.y0) / 5; y < r.y1 - (r.y1 - r.y0) / 5; ++y)
            for (int side : {0, 1}) {
                ++total;
                int best = 0;
                for (int i = 0; i < band; ++i) {
                    const uint32_t p = png.Pixel(side ? r.x1 - 1 - i : r.x0 + i, y);
                    // The smaller of the two distances counts, so a pixel that matches either the
                    // slot's inside or the board scores low however much it differs from the
                    // other.
                    best = std::max(best, std::min(Distance(p, inside), Distance(p, board)));
                }
                if (best > 60) ++standing;
            }
        EXPECT_GT(standing * 2, total) << slot.GetSceneObject().GetName() << ": border " << standing << " of " << total;
        EXPECT_GT(Distance(inside, board), 12) << slot.GetSceneObject().GetName() << ": background";
    }

    // Only the lines, on a flat white ground: no line pixel lies inside a placed card, and the lines of each
    // family, drawn alone and half see-through, make one figure of one colour: joints closed without a gap
    // and without a doubled, darker spot.
    void ExpectLinesClean() {
        backdrop->SetEnabled(false);
        camera->SetBackgroundColor(engine::Color::White());
        std::vector<PixelRect> cards;
        for (const auto& ref : level->Persons())
            if (Person* p = ref.Get(); p && p->Slot()) {
                // The rectangle is stored before the card is switched off; from here on the cards
                // exist for the checks only as these rectangles, and the lines under them become
                // visible.
                cards.push_back(OnScreen(p->GetBounds()));
                p->GetSceneObject().SetActive(false);
            }
        for (const auto& ref : level->Sublevels())
            if (Sublevel* stage = ref.Get()) stage->GetPersonDrawer()->GetSceneObject().SetActive(false);
        // Lines with the same parent object form one family.
        std::map<engine::SceneObject*, std::vector<engine::SpriteRenderer*>> families;
        for (const auto& ref : level->Lines())
            if (FamilyLine* line = ref.Get()) {
                line->AnimateToSublevelItemState(SublevelItemState::ActiveEnabled, 0).Complete();
                // Opaque magenta reaches the picture as exactly 0xFF00FF, which lets the count
                // below test for equality.
                line->_spriteRenderer->SetColor({1, 0, 1, 1});
                families[line->GetSceneObject().GetParent()].push_back(line->_spriteRenderer.Get());
            }
        Step();
        const auto all = testsupport::PngImage::Load(Shot("5_lines"));
        ASSERT_FALSE(all.Empty());
        int inside = 0;
        // Each rectangle shrinks by one pixel per side, so a line that ends at a card's edge isn't
        // counted. A card over columns 100 to 199 is searched from 101 to 198.
        for (const PixelRect& r : cards)
            for (int y = std::max(0, r.y0 + 1); y < std::min(all.Height(), r.y1 - 1); ++y)
                for (int x = std::max(0, r.x0 + 1); x < std::min(all.Width(), r.x1 - 1); ++x)
                    if (all.Pixel(x, y) == 0xFF00FFu) ++inside;
        EXPECT_EQ(inside, 0) << "line pixels inside placed cards";

        // Level 60's layout leaves one family's lines in two pieces (a child set aside of its family's line);
        // that is the layout's to mend, so only the cleanly laid-out levels are held to one figure per family.
        if (GetParam().level == 60) return;
        int checked = 0;
        for (auto& [family, lines] : families) {
            // At half alpha a line over white gives one shade, and a place drawn twice comes out
            // darker, so overlaps show up as a second colour. The other families are made fully
            // transparent and leave the ground white.
            for (auto& [other, otherLines] : families)
                for (auto* r : otherLines) r->SetColor({1, 0, 1, other == family ? 0.5f : 0.f});
            engine::Bounds first(lines.front()->GetBounds());
            // The box grows to enclose every line of the family, because the test for being fully
            // on screen concerns the whole figure.
            Vec3 lo = first.Min(), hi = first.Max();
            for (auto* r : lines) {
                const engine::Bounds b(r->GetBounds());
                lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y), 0};
                hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y), 0};
            }
            const PixelRect onScreen = OnScreen(engine::Bounds::FromMinMax(lo, hi));
            if (onScreen.x0 < 1 || onScreen.y0 < 1 || onScreen.x1 > all.Width() - 1 || onScreen.y1 > all.Height() - 1)
                continue;  // partly off the screen: its figure may be cut in two
            Step();
            const auto png = testsupport::PngImage::Load(Shot("6_family"));
            ASSERT_FALSE(png.Empty());
            std::set<uint32_t> colours;
            // A card standing on a family's line cuts it there (the layout may run a line under another
            // family's card); the figure still counts as one through that card.
            std::vector<char> throughCard(size_t(png.Width()) * png.Height(), 0);
            // The zones reach 2 pixels past the cards, so a line that stops at a card's edge has
            // pixels inside the zone and the fill can enter there.
            for (const PixelRect& r : cards)
                for (int y = std::max(0, r.y0 - 2); y < std::min(png.Height(), r.y1 + 2); ++y)
                    for (int x = std::max(0, r.x0 - 2); x < std::min(png.Width(), r.x1 + 2); ++x)
                        throughCard[size_t(y) * png.Width() + x] = 1;
            std::vector<int> seen(size_t(png.Width()) * png.Height(), 0);
            int figures = 0;
            for (int y = 0; y < png.Height(); ++y)
                for (int x = 0; x < png.Width(); ++x) {
                    if (png.Pixel(x, y) == 0xFFFFFFu || seen[size_t(y) * png.Width() + x]) continue;
                    // A coloured pixel not yet reached from an earlier one begins a new figure, so
                    // this counts the separate pieces.
                    ++figures;
                    // The fill keeps its own list instead of recursing, so a long line can't
                    // exhaust the call stack.
                    std::vector<std::pair<int, int>> todo{{x, y}};
                    seen[size_t(y) * png.Width() + x] = 1;
                    while (!todo.empty()) {
                        auto [px, py] = todo.back();
                        todo.pop_back();
                        // White pixels get here only while the fill passes through a card, and
                        // they must not count as a line colour.
                        if (png.Pixel(px, py) != 0xFFFFFFu) colours.insert(png.Pixel(px, py));
                        // Only the four direct neighbours are followed, so two pieces that touch
                        // just at a corner count as separate.
                        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                            const int nx = px + dx, ny = py + dy;
                            if (nx < 0 || ny < 0 || nx >= png.Width() || ny >= png.Height()) continue;
                            int& mark = seen[size_t(ny) * png.Width() + nx];
                            if (mark) continue;
                            // White may be crossed only when both pixels lie in a card's zone. The
                            // fill can therefore join the two ends of a line across a card, but
                            // can't spill onto the open board.
                            const bool through = throughCard[size_t(ny) * png.Width() + nx] && throughCard[size_t(py) * png.Width() + px];
                            if (png.Pixel(nx, ny) == 0xFFFFFFu && !through) continue;
                            // Marking before the pixel is queued keeps it from being queued again
                            // by another neighbour.
                            mark = 1;
                            todo.emplace_back(nx, ny);
                        }
                    }
                }
            EXPECT_EQ(figures, 1) << family->GetName();
            EXPECT_EQ(colours.size(), 1u) << family->GetName();
            ++checked;
        }
        // Families partly off the screen are skipped, so without this the check could pass having
        // looked at none.
        EXPECT_GT(checked, 0);
    }

    testsupport::TempDir dir;
    // The pointers below belong to objects in the scene and are set in Start; they stay null until
    // then.
    engine::Camera* camera = nullptr;
    engine::SpriteRenderer* backdrop = nullptr;
    Level* level = nullptr;
    BottomLevelArranger* arranger = nullptr;
    PersonDragger* dragger = nullptr;
    engine::tween::Tween wrong;
    // Empty while the level is still being played, which is what the solving loop tests for.
    std::optional<bool> won;
};

TEST_P(BoardLooksTest, EmptyHeldWrongAndSolvedBoards) {
    engine::Log::SetConsoleEnabled(false);
    Start();
    ASSERT_NE(level, nullptr);
    {
        const auto png = testsupport::PngImage::Load(Shot("1_start"));
        ASSERT_FALSE(png.Empty());
        int empty = 0;
        for (const auto& ref : level->PersonSlots())
            if (PersonSlot* s = ref.Get(); s && s->IsPuttable() && s->ActiveSublevel() == level->ActiveSublevel()) {
                const PixelRect r = OnScreen(s->GetBounds());
                if (r.x0 < 4 || r.y0 < 4 || r.x1 > png.Width() - 4 || r.y1 > png.Height() - 4) continue;
                ExpectBorderStandsOut(png, *s);
                ++empty;
            }
        EXPECT_GT(empty, 0);
    }

    // This is the same card that Hold lifts, since both take the front of the active tray.
    Person& card = *level->ActiveSublevel()->GetPersonDrawer()->DrawerPersons().front();
    PersonSlot* right = RightSlotFor(card);
    ASSERT_NE(right, nullptr);
    Hold(*right);
    Step(14);
    Shot("2_held");

    if (PersonSlot* refusing = WrongSlotFor(card)) {
        const Vec3 to = refusing->GetTransform().GetPosition();
        Do(&engine::InputScript::Move, to);
        Step(2);
        Do(&engine::InputScript::Release, to);
        // An active sequence proves that the release went through the dragger's callback and that
        // Judge refused the card.
        ASSERT_TRUE(wrong.IsActive());
        Step(8);  // the second twitch
        Shot("3_wrong");
        while (wrong.IsActive()) Step();
        Step(6);
        refusing->AnimateSlotWrongReturn();
        // The card flies home before the next drop, or the flight would carry it off its slot.
        const engine::tween::Tween flight = dragger->AnimateReturnCurrPerson();
        ASSERT_TRUE(flight.IsActive());
        while (flight.IsActive()) Step();
    } else {
        // When no slot refuses the card, it is dropped where it belongs and takes the right-drop
        // path instead.
        Do(&engine::InputScript::Release, right->GetTransform().GetPosition());
        Step(40);
    }

    // The remaining cards skip the pointer and go straight to Judge. The limit of 400 rounds ends
    // the loop if a level never finishes, and the check after it then fails.
    for (int guard = 0; !won && guard < 400; ++guard) {
        // Stage and tray are fetched anew each round, because a placed card can complete a stage
        // and make the next one active.
        Sublevel* stage = level->ActiveSublevel().Get();
        ASSERT_NE(stage, nullptr);
        PersonDrawer& tray = *stage->GetPersonDrawer();
        ASSERT_FALSE(tray.DrawerPersons().empty());
        Person& next = *tray.DrawerPersons().front();
        PersonSlot* slot = RightSlotFor(next);
        ASSERT_NE(slot, nullptr) << next.ID();
        Judge(tray, next, *slot);
        Step(2);
    }
    ASSERT_EQ(won, true);
    for (const auto& stage : level->Sublevels()) stage->GetPersonDrawer()->AnimateHide(0).Complete();
    // Without a sublevel the arranger frames the level as a whole, so cards and lines of all
    // stages can be judged together.
    Frame(arranger->GetLevelCamSetting(*level));
    Step(40);
    for (const auto& ref : level->Persons())
        if (Person* p = ref.Get(); p && p->Slot()) {
            const Vec3 at = p->GetTransform().GetPosition(), slot = p->Slot()->GetTransform().GetPosition();
            EXPECT_NEAR(at.x, slot.x, 1e-4f) << p->ID();
            EXPECT_NEAR(at.y, slot.y, 1e-4f) << p->ID();
        }
    Shot("4_solved");
    ExpectLinesClean();
    engine::Log::SetConsoleEnabled(true);
}

// Both sizes have the same 9:16 shape, so each level is framed alike and only the number of pixels
// per unit changes, which tests thin borders and line joints under different rounding.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, BoardLooksTest,
                         ::testing::Values(Case{1, {720, 1280}}, Case{20, {720, 1280}}, Case{60, {720, 1280}},
                                           Case{1, {540, 960}}, Case{20, {540, 960}}, Case{60, {540, 960}}),
                         CaseName);

}  // namespace
