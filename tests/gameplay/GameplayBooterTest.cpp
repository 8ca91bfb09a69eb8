/*
 * Checks which group of scene objects a gameplay session runs, first as a pure table and then in a
 * live scene. The table test calls GameplayBooter::Choose for pairs of progression and gameplay
 * mode. The scene tests build a booter whose groups each hold one switched-off object with a
 * StartProbe, set the modes, step some frames and compare the booter's choice with the probes that
 * started. The modes and any progression entry must be in place before frames are stepped, because
 * the booter chooses within the first few.
 */
#include <gtest/gtest.h>

#include "engine/DateTime.h"
#include "gameplay/GameplayBooter.h"
#include "gameplay/GameplaySceneFixture.h"

using namespace kinloom;
using Group = GameplayBooter::Group;
using Choice = GameplayBooter::Choice;

namespace {

TEST(GameplayBooterTable, EachProgressionAndGameplayModePicksItsGroup) {
    // Neither choice names a group; only the flag tells them apart. With the flag set, the group
    // is settled later from the progression entry, as the BlendHard test below shows.
    const Choice blend{std::nullopt, true};
    const Choice none{};
    // The order here is the column order of Row::choices, so the two must change together.
    const GameplayMode modes[] = {GameplayMode::Default, GameplayMode::Challenge, GameplayMode::StoryClassic, GameplayMode::StoryGraph,
                                  GameplayMode::DailyChallenge};
    struct Row {
        ProgressionMode progression;
        Choice choices[5];
    };
    const Choice story{Group::Story}, graph{Group::StoryGraph}, daily{Group::DailyChallenge};
    // Progression matters only in the first two columns; the story, graph and daily modes pick the
    // same group in each row. For example, Time with Default gives the Time group, but Time with
    // Challenge gives Challenge.
    const Row rows[] = {
        {ProgressionMode::Normal, {{Group::Default}, {Group::Challenge}, story, graph, daily}},
        {ProgressionMode::BlendChallenge, {blend, blend, story, graph, daily}},
        {ProgressionMode::BlendHard, {blend, blend, story, graph, daily}},
        {ProgressionMode::Time, {{Group::Time}, {Group::Challenge}, story, graph, daily}},
        {ProgressionMode::TimeAndBlendChallenge, {{Group::Time}, {Group::Time}, story, graph, daily}},
        {ProgressionMode::GeneratedTime, {{Group::GeneratedTime}, {Group::Challenge}, story, graph, daily}},
    };
    for (const Row& row : rows)
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(GameplayBooter::Choose(row.progression, modes[m]), row.choices[m])
                << static_cast<int>(row.progression) << " x " << static_cast<int>(modes[m]);
    // Numbers outside the table must give the empty choice, not fall through to some group.
    EXPECT_EQ(GameplayBooter::Choose(static_cast<ProgressionMode>(999), GameplayMode::Default), none);
    EXPECT_EQ(GameplayBooter::Choose(ProgressionMode::Normal, static_cast<GameplayMode>(7)), none);
}

// Counts its starts: an object of a group switched off never starts.
class StartProbe : public engine::Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class GameplayBooterTest : public gameplaytest::GameplaySceneTest {
protected:
    void SetUp() override { StartCore(); }
    GameplayBooter& MakeBooter() {
        auto& booter = Create("GameplayBooter").AddComponent<GameplayBooter>();
        // Relies on the groups being numbered from 0 without gaps and on GeneratedTime being the
        // last; a group added after it would get no probe. No frame is stepped before the objects
        // are switched off, so no probe starts early.
        for (int g = 0; g <= static_cast<int>(Group::GeneratedTime); ++g) {
            auto& object = Create("Group" + std::to_string(g));
            probes.push_back(&object.AddComponent<StartProbe>());
            object.SetActive(false);  // as the scene holds them until the booter chooses
            booter.GroupObjects(static_cast<Group>(g)).push_back(&object);
        }
        return booter;
    }
    // The groups whose objects started.
    std::vector<Group> Started() const {
        std::vector<Group> out;
        // A probe's index is its group's number, which holds only while the vector comes from a
        // single MakeBooter call.
        for (size_t g = 0; g < probes.size(); ++g)
            if (probes[g]->starts > 0) out.push_back(static_cast<Group>(g));
        return out;
    }
    // Puts the same one-entry table under both modes, so the entry's node type is the only thing
    // that varies between runs.
    void Entry(ProgressNodeType node) {
        ProgressLevelHandler table;
        table._ftueLevelsData.push_back(ProgressLevelData(node, gameplaytest::AssetOf(gameplaytest::kOneSublevel), 0, 0, false, 0, 0, 1));
        Root().ProgressManager()->SetTable(ProgressionMode::BlendHard, table);
        Root().ProgressManager()->SetTable(ProgressionMode::Normal, table);
    }
    std::vector<StartProbe*> probes;
};

TEST_F(GameplayBooterTest, TwoFramesAfterTheStartOnlyTheChosenGroupRuns) {
    Root().ProgressManager()->SetProgressionMode(ProgressionMode::TimeAndBlendChallenge);
    Root().SetGameplayModeChallenge(1);
    auto& booter = MakeBooter();
    // One frame is too early for a choice; the three that follow are enough for the booter to
    // choose and for the chosen object to start.
    Step();
    EXPECT_FALSE(booter.ChosenGroup());
    Step(3);
    EXPECT_EQ(booter.ChosenGroup(), Group::Time);
    EXPECT_EQ(Started(), std::vector<Group>{Group::Time});
}

TEST_F(GameplayBooterTest, BlendHardWaitsForTheEntryAndPlaysAHardNodeInTheTimeGroup) {
    for (auto [node, group] : {std::pair{ProgressNodeType::Hard, Group::Time}, {ProgressNodeType::Normal, Group::Default}}) {
        // Without this the second booter's probes would follow the first one's, and Started would
        // turn their indexes into the wrong groups.
        probes.clear();
        Entry(node);
        Root().ProgressManager()->SetProgressionMode(ProgressionMode::BlendHard);
        Root().SetGameplayModeDefault();
        auto& booter = MakeBooter();
        Step(5);
        EXPECT_EQ(booter.ChosenGroup(), group);
        EXPECT_EQ(Started(), std::vector<Group>{group});
    }
}

TEST_F(GameplayBooterTest, AnUnknownProgressionModeLeavesEveryGroupOff) {
    Root().ProgressManager()->SetProgressionMode(ProgressionMode::Unknown);
    auto& booter = MakeBooter();
    // Five frames are more than the four in which a known mode is settled above, so an empty
    // choice here is final rather than merely late.
    Step(5);
    EXPECT_FALSE(booter.ChosenGroup());
    EXPECT_TRUE(Started().empty());
}

}  // namespace
