#pragma once
#include <vector>

#include "gameplay/modes/GameplayStoryManager.h"

namespace kinloom {

class RelationLine;

// The story loop on a graph story: a larger tree of labelled relation lines, panned and zoomed with the
// slider, with a bar of the persons placed and the infinity cursor inviting a pan until the board is touched.
class GameplayGraphManager : public GameplayStoryManager {
public:
    StoryMode Mode() const override { return StoryMode::Graph; }

    // Every relation line gets the translation of its label value.
    void LocalizeRelationLines();
    // Every relation line laid out again between its slots and the persons on them now.
    void UpdateAllRelationLines();
    std::vector<RelationLine*> GetAffectedRelationLine(const PersonSlot& slot) const;

protected:
    void BeforeLevelInitialize(Level& level) override;
    void AfterRewardsSet(Level& level) override;
    void OnPutFinalizing(PersonSlot& slot, int completedClues) override;

private:
    std::vector<RelationLine*> RelationLines() const;
    void Connect(RelationLine& line) const;
};

}  // namespace kinloom
