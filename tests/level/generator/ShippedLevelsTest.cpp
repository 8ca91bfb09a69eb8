#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/config/DataEditor.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/LevelBuilder.h"
#include "level/generator/GeneratedLevelCheck.h"
#include "level/generator/LevelGeneratorManager.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "sdk/liveops/ConfigService.h"
#include "support/EngineFixture.h"

using namespace kinloom;

namespace {

PersonSlot* SlotOf(Level& level, const std::string& id) {
    for (auto& s : level.PersonSlots())
        if (s && s->GetSceneObject().GetName() == "PersonSlot" + id) return s.Get();
    return nullptr;
}

// Stage by stage, every card of the tray goes onto its own slot as a right drop leaves it; each stage's clues
// are all answered when its tray is empty, and the last stage wins the level.
void PlayToWin(Level& level, const std::string& name) {
    int wins = 0, losses = 0;
    level.CompletedCallback.Add(level, [&](BaseLevel&, bool win) { (win ? wins : losses)++; });
    for (int stage = 0; stage < level.SublevelCount() && !level.IsCompleted; ++stage) {
        Sublevel* sublevel = level.ActiveSublevel().Get();
        ASSERT_NE(sublevel, nullptr) << name;
        PersonDrawer& tray = *sublevel->GetPersonDrawer();
        const auto cards = tray.DrawerPersons();
        ASSERT_FALSE(cards.empty()) << name << " stage " << stage;
        for (const auto& card : cards) {
            PersonSlot* slot = SlotOf(level, card->ID());
            ASSERT_NE(slot, nullptr) << name << " " << card->ID();
            ASSERT_TRUE(slot->IsPersonPossible(*card)) << name << " " << card->ID();
            slot->SetIsPuttable(false);
            card->GetTransform().SetParent(slot->GetTransform().GetParent(), true);
            card->GetTransform().SetPosition(slot->GetTransform().GetPosition());
            card->SetSlot(slot);
            tray.RemovePerson(*card);
            level.HandlePersonPut(*card, true);
            level.CompleteSublevelHints();
        }
        EXPECT_TRUE(tray.IsCompleted()) << name << " stage " << stage;
        for (const auto& hint : sublevel->Hints()) EXPECT_TRUE(hint->IsAchieved()) << name << " stage " << stage;
        level.ProceedLevel();
    }
    EXPECT_EQ(wins, 1) << name;
    EXPECT_EQ(losses, 0) << name;
}

}  // namespace

class ShippedLevelsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        DataEditor::Reset();
        DataEditor::Init();
        sdk::liveops::ConfigService::Instance().Start();
    }
    void TearDown() override {
        DataEditor::Reset();
        EngineFixture::TearDown();
    }
};

// Every main level is a level text the level source builds at level start, and a player who puts every card
// on its own slot wins it.
TEST_F(ShippedLevelsTest, EveryMainLevelBuildsAndIsWonCardByCard) {
    ASSERT_TRUE(DataEditor::Configs::GenerativeLevel);
    const auto levels = DataEditor::Configs::GenerativeLevel->LevelList.Get();
    ASSERT_GE(levels.size(), 100u);
    engine::Random::SeedShared(11);
    Create("LevelBuilder").AddComponent<LevelBuilder>();
    auto& manager = Create("Gameplay").AddComponent<LevelGeneratorManager>();
    manager.SetOverrideLevelList();
    size_t firstSize = 0, lastSize = 0, sublevelsBefore = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& record = *levels[i];
        const int number = static_cast<int>(i) + 1;
        ASSERT_EQ(record.LevelNumber, number);
        EXPECT_GT(record.LevelDuration, 0) << record.GetId();
        ASSERT_TRUE(manager.IsLevelOverride(number)) << record.GetId();

        auto data = ParseLevelRecord(record.JsonData, record.GetId());
        ASSERT_TRUE(data) << record.GetId();
        const auto problems = CheckGeneratedLevel(*data, true);
        EXPECT_TRUE(problems.empty()) << record.GetId() << ": " << problems.front();
        EXPECT_GE(data->sublevels.size(), sublevelsBefore) << record.GetId();
        sublevelsBefore = data->sublevels.size();
        (i == 0 ? firstSize : lastSize) = PersonCount(*data);

        ASSERT_TRUE(manager.GenerateLevel(number)) << record.GetId();
        Level* level = manager.generatedLevel->GetComponent<Level>();
        ASSERT_NE(level, nullptr) << record.GetId();
        PlayToWin(*level, record.GetId());
    }
    EXPECT_GE(lastSize, firstSize * 5) << "the road grows";
}
