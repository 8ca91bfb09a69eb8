/*
 * Builds small family trees out of scene slots and connectors and checks what laying them out does
 * to the slots and lines. Family() fills a connector through Slot(), which hands back the same
 * slot for a repeated id, so naming a person in two families is what joins them. The connectors
 * gather in creation order and the layout tests pass that list to LayOut, so families must be
 * created before that call.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "level/BoardFixture.h"
#include "level/build/FamilyConnector.h"
#include "level/build/FamilyTree.h"

using namespace kinloom;
using engine::Vec3;

namespace {

class FamilyTreeSceneTest : public leveltest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // LayOut draws from this generator, so a fixed seed gives the same picture on each run.
        engine::Engine::Current().SeedRandom(3);
    }
    // Creates the slot on first use, so a mistyped id in At() yields a fresh slot instead of a
    // failure.
    PersonSlot& Slot(const std::string& id) {
        auto it = slots_.find(id);
        if (it != slots_.end()) return *it->second;
        PersonSlot& slot = MakeSlot(id);
        slot.AddPossiblePerson(MakePerson(id));
        slots_[id] = &slot;
        return slot;
    }
    FamilyConnector& Family(const std::string& id, std::vector<std::string> parents, std::vector<std::string> children) {
        auto& connector = Create(id).AddComponent<FamilyConnector>();
        connector.familyId = id;
        for (const auto& p : parents) connector.SetParent(Slot(p));
        for (const auto& c : children) connector.SetChild(Slot(c));
        connectors_.emplace_back(&connector);
        return connector;
    }
    static int LineCount(FamilyConnector& c) {
        return static_cast<int>(c.GetSceneObject().GetComponentsInChildren<FamilyLine>().size());
    }
    Vec3 At(const std::string& id) { return Slot(id).GetTransform().GetPosition(); }

    std::map<std::string, PersonSlot*> slots_;
    std::vector<engine::Ref<FamilyConnector>> connectors_;
};

TEST_F(FamilyTreeSceneTest, MembershipIdsComeOncePerPersonInSlotOrder) {
    FamilyConnector& f = Family("f", {"A"}, {"C", "D"});
    EXPECT_EQ(f.GetParentIds(), std::vector<std::string>{"A"});
    EXPECT_EQ(f.GetFamilyMemberIds(), (std::vector<std::string>{"A", "C", "D"}));
    // A second slot that accepts C adds no second C.
    PersonSlot& again = MakeSlot("C2");
    // Slot("C2") would bring a new person C2, so the slot is made directly and given C's person.
    again.AddPossiblePerson(*Slot("C").PossiblePersons()[0]);
    f.SetChild(again);
    EXPECT_EQ(f.GetChildIds(), (std::vector<std::string>{"C", "D"}));
}

TEST_F(FamilyTreeSceneTest, AThirdParentIsRefused) {
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    FamilyConnector& f = Family("f", {"A", "B", "X"}, {});
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(f.GetParentIds(), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(log.Contains("All parent slots are already set"));
}

TEST_F(FamilyTreeSceneTest, LayingOutMovesTheSlotsAndDrawsLinesUnderEachConnector) {
    FamilyConnector& top = Family("top", {"A", "B"}, {"C", "D"});
    FamilyConnector& next = Family("next", {"C", "S"}, {"K"});
    auto tree = std::make_shared<FamilyTree>();
    ASSERT_TRUE(tree->LayOut(connectors_, {}, engine::Engine::Current().GetRandom()).ok);
    EXPECT_EQ(LineCount(top), 6);
    EXPECT_EQ(LineCount(next), 4);
    EXPECT_FLOAT_EQ(At("C").y, At("A").y - 4);
    EXPECT_FLOAT_EQ(At("K").y, At("C").y - 4);
    // The test accepts the spouse on either side, hence the absolute distance.
    EXPECT_FLOAT_EQ(std::fabs(At("S").x - At("C").x), 2.3f);
    // Each line stands where the layout drew it; the line down from the couple stops at the edges of the
    // parent line and the children row it joins, half a line's thickness short at each end.
    auto* layout = tree->Layout();
    auto lines = top.GetSceneObject().GetComponentsInChildren<FamilyLine>();
    const Vec3 drawn = layout->Families()[0].lines[2].center, at = lines[2]->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, drawn.x);
    EXPECT_NEAR(at.y, drawn.y, 1e-5f);
    // The rows are 4 apart and the children row runs 1 above the children, which leaves 3; half of
    // 0.075 off each end gives 2.925.
    EXPECT_NEAR(lines[2]->GetBounds().Size().y, 3.0f - 0.075f, 1e-5f);

    // Redrawing a family replaces its lines, from where its anchor stands now.
    Slot("C").GetTransform().SetPosition(At("C") + Vec3(10, 0, 0));
    // The layout keeps slot positions of its own, so the move is repeated there before redrawing.
    layout->SetSlotPosition("C", At("C"));
    next.GenerateFamily();
    // Lines left over from the first drawing would raise this count above 4.
    EXPECT_EQ(LineCount(next), 4);
    EXPECT_FLOAT_EQ(std::fabs(At("S").x - At("C").x), 2.3f);
    // An only child hangs midway: with C at 10 and S at 12.3, K is at 11.15.
    EXPECT_NEAR(At("K").x, (At("S").x + At("C").x) / 2, 1e-5f);
}

TEST_F(FamilyTreeSceneTest, ARefusedTreeMovesNothing) {
    engine::Log::SetConsoleEnabled(false);
    Family("f1", {"A", "B"}, {"C"});
    // Shares no person with f1, so the tree falls into two pieces.
    Family("island", {"X"}, {"Y"});
    // A recognisable place, so that any move by the refused layout shows.
    Slot("C").GetTransform().SetPosition({3, 3, 0});
    auto tree = std::make_shared<FamilyTree>();
    TreeLayoutResult result = tree->LayOut(connectors_, {}, engine::Engine::Current().GetRandom());
    engine::Log::SetConsoleEnabled(true);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(At("C"), Vec3(3, 3, 0));
    for (auto& c : connectors_) EXPECT_EQ(LineCount(*c), 0);
}

}  // namespace
