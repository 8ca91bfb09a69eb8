/*
 * Checks how CoupleArranger sizes the camera, scatters the persons and decides whether a layout
 * can be solved. The fixture tests run Arrange on real persons and measure the positions and the
 * camera afterwards, while the CoupleArrangerRules tests call the static functions directly with
 * hand-picked coordinates. Layouts come from a seeded engine::Random, so a failing seed can be
 * repeated. Tests that loop over seeds destroy their persons at the end of each round, so that
 * every draw starts with a new set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "foundation/util/RandomRangeFloat.h"
#include "gameplay/modes/CoupleArranger.h"
#include "level/BoardFixture.h"

using namespace kinloom;
using engine::Vec3;
using Pairs = std::vector<CoupleArranger::Pair>;

namespace {

// A phone-shaped screen and persons made from the card template.
class CoupleArrangerTest : public leveltest::BoardFixture {
protected:
    void SetUp() override {
        // The 720 by 1280 backend gives the aspect ratio on which the limits in the tests below
        // are built: the half width of the view is its size times 0.5625.
        GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({720, 1280}));
        camera = &MakeMainCamera(6.4f);
        arranger = &Create("CoupleArranger").AddComponent<CoupleArranger>();
    }
    std::vector<engine::Ref<Person>> Persons(int count) {
        std::vector<engine::Ref<Person>> persons;
        for (int i = 0; i < count; ++i) persons.emplace_back(&MakePerson("P" + std::to_string(i)));
        return persons;
    }
    static Vec3 At(const engine::Ref<Person>& p) { return p->GetTransform().GetPosition(); }

    engine::Camera* camera = nullptr;
    CoupleArranger* arranger = nullptr;
};

// The size grows by 0.4 per person between 6 and 14 persons and is held at both ends. Ten persons
// give 8.4 + 4 * 0.4 = 10.0; 0 persons still give 8.4, and 40 give the 11.6 of 14 persons.
TEST_F(CoupleArrangerTest, TheCameraSizeFollowsThePersonCount) {
    struct Case {
        int persons;
        float size;
    };
    for (const Case& c : {Case{6, 8.4f}, Case{8, 9.2f}, Case{10, 10.0f}, Case{12, 10.8f}, Case{14, 11.6f},
                          Case{19, 11.6f}, Case{0, 8.4f}, Case{40, 11.6f}})
        EXPECT_FLOAT_EQ(arranger->OrthoSizeFor(c.persons), c.size) << c.persons;
    engine::Random random(1);
    arranger->Arrange(*camera, Persons(8), {}, random);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 9.2f);
}

// The camera centres on the persons, but only as far as every one of them stays inside the view: where it
// stops short of their mean, some person stands right at the edge on that side.
TEST_F(CoupleArrangerTest, WithoutMarginsPersonsStayInsideTheViewAndTheCameraCentresOnThemAsFarAsThatAllows) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        engine::Random random(seed);
        std::vector<engine::Ref<Person>> persons = Persons(8);
        arranger->Arrange(*camera, persons, {}, random);
        // Eight persons give size 9.2. The half width is 9.2 * 0.5625 = 5.175, and keeping each
        // centre 0.7 away from the edge leaves 4.475 sideways and 8.5 upwards.
        const float s = 9.2f, xLimit = s * 720.f / 1280.f - 0.7f, yLimit = s - 0.7f;
        const Vec3 cam = camera->GetTransform().GetPosition();
        Vec3 sum;
        float reachX = 0, reachY = 0;
        for (size_t i = 0; i < persons.size(); ++i) {
            const Vec3 p = At(persons[i]);
            // Positions are held to the limits twice: here around the origin, where they are
            // drawn, and below around the camera, which has moved since.
            EXPECT_LE(std::abs(p.x), xLimit + 1e-4f);
            EXPECT_LE(std::abs(p.y), yLimit + 1e-4f);
            EXPECT_LE(std::abs(p.x - cam.x), xLimit + 1e-3f) << i << " off the side";
            EXPECT_LE(std::abs(p.y - cam.y), yLimit + 1e-3f) << i << " off the top or bottom";
            reachX = std::max(reachX, std::abs(p.x - cam.x));
            reachY = std::max(reachY, std::abs(p.y - cam.y));
            EXPECT_FLOAT_EQ(p.z, 0);
            // Comparing with the earlier persons only covers each pair once.
            for (size_t j = 0; j < i; ++j) EXPECT_GE(Vec3::Distance(p, At(persons[j])), 2.4f - 1e-4f);
            sum += p;
        }
        if (std::abs(cam.x - sum.x / 8) > 1e-4f) EXPECT_NEAR(reachX, xLimit, 1e-3f) << "stopped short of the mean with room to spare";
        if (std::abs(cam.y - sum.y / 8) > 1e-4f) EXPECT_NEAR(reachY, yLimit, 1e-3f) << "stopped short of the mean with room to spare";
        EXPECT_FLOAT_EQ(cam.z, -10);
        // The layout that ends up on screen must also be solvable, under the same two tolerances
        // as the table of layouts further down.
        EXPECT_TRUE(CoupleArranger::IsPositionsSolvable(
            CoupleArranger::MakePairPositions({At(persons[0]), At(persons[1]), At(persons[2]), At(persons[3]),
                                               At(persons[4]), At(persons[5]), At(persons[6]), At(persons[7])}),
            0.08f, 0.7f));
        for (auto& p : persons) engine::DestroyImmediate(p->GetSceneObject());
    }
}

// With the newer scene's margins on both screen shapes, every person's circle stays inside the band left for the
// persons however the draw leans: centring the camera on a lopsided draw must not push the outermost one out.
TEST_F(CoupleArrangerTest, EveryPersonStaysInsideTheMarginsWhereverTheDrawLeans) {
    // Pixel margins are worth a hundredth of a unit each at size 6.4 and grow with the camera,
    // while the top margin is a share of the view's height. At size 10.8 the scale k is 1.6875, so
    // 24 pixels take 0.405 units, 290 take about 4.89, and the top 17 percent of 21.6 takes about
    // 3.67.
    arranger->_leftPixel = arranger->_rightPixel = 24;
    arranger->_topPct = 0.17f;
    arranger->_bottomPixel = 290;
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}})
        for (int count : {6, 12, 16})
            for (uint64_t seed = 1; seed <= 30; ++seed) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " persons " + std::to_string(count) + " seed " + std::to_string(seed));
                GetEngine().Module<engine::RenderSystem>().SetBackend(engine::MakeNullBackend({w, h}));
                engine::Random random(seed);
                std::vector<engine::Ref<Person>> persons = Persons(count);
                arranger->Arrange(*camera, persons, {}, random);
                const float s = camera->GetOrthographicSize(), k = s / 6.4f, r = arranger->_personRadius;
                const Vec3 cam = camera->GetTransform().GetPosition();
                // The view's left and bottom edges in world units, measured from where the camera
                // ended up, so a camera that moved too far fails the checks below.
                const float left = cam.x - s * w / h, bottom = cam.y - s;
                for (const auto& person : persons) {
                    const Vec3 p = At(person);
                    EXPECT_GE(p.x - r, left + k * 0.24f - 1e-3f) << "off the left";
                    EXPECT_LE(p.x + r, left + 2 * s * w / h - k * 0.24f + 1e-3f) << "off the right";
                    EXPECT_GE(p.y - r, bottom + k * 2.9f - 1e-3f) << "under the bottom margin";
                    EXPECT_LE(p.y + r, bottom + 2 * s * (1 - 0.17f) + 1e-3f) << "over the top margin";
                }
                for (auto& person : persons) engine::DestroyImmediate(person->GetSceneObject());
                // The first bad draw ends the test; otherwise one mistake could repeat its
                // messages over all 180 combinations.
                if (HasFailure()) return;
            }
}

// Fixed positions go to the first persons in order, so persons 0 and 1 take the two given here and
// the drawn ones start at index 2.
TEST_F(CoupleArrangerTest, FixedPositionsAreKeptAndTheDrawnOnesKeepTheirDistanceFromThem) {
    const std::vector<Vec3> fixed{{-2.2f, -2.5f, 0}, {2.2f, -2.5f, 0}};
    for (uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random random(seed);
        std::vector<engine::Ref<Person>> persons = Persons(6);
        arranger->Arrange(*camera, persons, fixed, random);
        EXPECT_EQ(At(persons[0]), fixed[0]);
        EXPECT_EQ(At(persons[1]), fixed[1]);
        for (size_t i = 2; i < persons.size(); ++i)
            for (const Vec3& f : fixed) EXPECT_GE(Vec3::Distance(At(persons[i]), f), 2.4f - 1e-4f);
        for (auto& p : persons) engine::DestroyImmediate(p->GetSceneObject());
    }
}

TEST(CoupleArrangerRules, ADistanceOfExactlyTheMinimumIsAllowed) {
    const std::vector<Vec3> existing{{0, 0, 0}};
    EXPECT_TRUE(CoupleArranger::IsValidCoordinate({2.4f, 0, 0}, existing, 2.4f));
    EXPECT_TRUE(CoupleArranger::IsValidCoordinate({0, 2.4f, 5}, existing, 2.4f));  // depth does not count
    EXPECT_FALSE(CoupleArranger::IsValidCoordinate({2.39f, 0, 0}, existing, 2.4f));
    // With nothing placed yet there is no distance to keep, so any point is valid.
    EXPECT_TRUE(CoupleArranger::IsValidCoordinate({0, 0, 0}, {}, 2.4f));
}

TEST(CoupleArrangerRules, ALayoutIsSolvableWhenTheCouplesCanBeJoinedOneAfterAnother) {
    struct Case {
        const char* name;
        Pairs pairs;
        bool solvable;
    };
    // A couple is blocked while a person of another unjoined couple stands within 0.7 of its line.
    // In "one clears the way" the person at (6, 0.3) is 0.3 from couple 0's line, but couple 1's
    // own line passes about 1.9 from (3, 0), so couple 1 goes first. In the ring, couple 0 waits
    // for the person at (5, 0.1), couple 1 for the one at (5.1, 8), and couple 2's line runs
    // through couple 0's person at the origin, so nobody can start.
    const Case cases[] = {
        {"apart", {{{-3, 3, 0}, {3, 3, 0}}, {{-1, -3, 0}, {1, -3, 0}}}, true},
        // The line counts beyond its ends.
        {"in line beyond the ends", {{{-3, 3, 0}, {-1, 3, 0}}, {{2, 3.2f, 0}, {5, 3.1f, 0}}}, false},
        // Each line runs through a person of the other couple.
        {"crossed", {{{-3, 0, 0}, {0, 0, 0}}, {{3, 0.2f, 0}, {-6, -0.2f, 0}}}, false},
        // Couple 0 is blocked by couple 1's person on its line; couple 1 is free, and once joined clears the way.
        {"one clears the way", {{{-3, 0, 0}, {3, 0, 0}}, {{6, 0.3f, 0}, {9, 3.3f, 0}}}, true},
        // Every couple waits for another.
        {"a ring of three",
         {{{0, 0, 0}, {2, 0, 0}}, {{5, 0.1f, 0}, {5, 4, 0}}, {{5.1f, 8, 0}, {-5.1f, -8, 0}}},
         false},
        // Upright lines far apart: each is clear of the other couple.
        {"upright side by side", {{{-3, -3, 0}, {-3, 3, 0}}, {{3, -3, 0}, {3, 3, 0}}}, true},
        {"no couple", {}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CoupleArranger::IsPositionsSolvable(c.pairs, 0.08f, 0.7f), c.solvable) << c.name;
}

// A board where no layout can hold its persons: every attempt is crowded and the last one is shown.
TEST_F(CoupleArrangerTest, WithNoGoodLayoutTheLastAttemptIsShown) {
    // The view for six persons is 16.8 high and 9.45 wide, so no two of them can be 100 apart.
    arranger->_minPersonDistance = 100;
    std::vector<engine::Ref<Person>> persons = Persons(6);
    engine::Random random(21);
    arranger->Arrange(*camera, persons, {}, random);

    const float s = 8.4f, hw = s * 720.f / 1280.f;
    // A second generator with the same seed repeats the arranger's draws, and the result of the
    // final attempt is what must be on screen. This holds only while Arrange takes nothing else
    // from its generator before or between attempts and uses these same ranges.
    engine::Random replay(21);
    std::vector<Vec3> last;
    for (int i = 0; i < CoupleArranger::kMaxLayoutAttempts; ++i)
        last = CoupleArranger::GetRandomPositions(replay, 6, RandomRangeFloat(0.7f - hw, hw - 0.7f),
                                                  RandomRangeFloat(0.7f - s, s - 0.7f), 100, {});
    for (size_t i = 0; i < persons.size(); ++i) {
        EXPECT_NEAR(At(persons[i]).x, last[i].x, 1e-4f) << i;
        EXPECT_NEAR(At(persons[i]).y, last[i].y, 1e-4f) << i;
    }
}

// Points in a unit square can never be 5 apart, so the first call has to give up on distance. It
// still returns the three positions asked for, the fixed one included, and reports the crowding
// through the flag.
TEST(CoupleArrangerRules, APositionGetsABoundedNumberOfTestedDraws) {
    engine::Random random(2);
    bool crowded = false;
    std::vector<Vec3> positions = CoupleArranger::GetRandomPositions(random, 3, RandomRangeFloat(0, 1),
                                                                     RandomRangeFloat(0, 1), 5, {{0, 0, 0}}, &crowded);
    EXPECT_EQ(positions.size(), 3u);
    EXPECT_TRUE(crowded);
    // Set to true beforehand, so the false expected below proves that the call writes the flag on
    // success too.
    crowded = true;
    CoupleArranger::GetRandomPositions(random, 2, RandomRangeFloat(-9, 9), RandomRangeFloat(-9, 9), 1, {}, &crowded);
    EXPECT_FALSE(crowded);
    // More fixed positions than asked for: all of them are kept.
    EXPECT_EQ(CoupleArranger::GetRandomPositions(random, 1, {}, {}, 1, {{0, 0, 0}, {5, 0, 0}}).size(), 2u);
}

}  // namespace
