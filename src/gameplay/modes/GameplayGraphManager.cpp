/*
 * Keeps the relation lines of a graph level labelled and laid out between the persons now on their
 * slots. The lines are looked up again from the current level on each call, so no list is held
 * here that could outlast a level. Once the rewards are set the lines are labelled and connected,
 * and after that a placement reconnects just those touching its slot.
 */
#include "gameplay/modes/GameplayGraphManager.h"

#include "foundation/localisation/Localizer.h"
#include "game/GameManager.h"
#include "level/board/PersonSlot.h"
#include "level/build/RelationLine.h"
#include "level/model/Level.h"

namespace kinloom {

// The level's family lines may be of other kinds, so the cast keeps just the relation lines.
// Without a level the list is empty, and the pointers in it own nothing.
std::vector<RelationLine*> GameplayGraphManager::RelationLines() const {
    std::vector<RelationLine*> lines;
    if (Level* level = CurrentLevel())
        for (const auto& line : level->GetFamilyLineList())
            if (auto* relation = dynamic_cast<RelationLine*>(line.Get())) lines.push_back(relation);
    return lines;
}

// The persons are read from the level at this moment, so a line has to be connected again whenever
// one of its slots changes. With an end missing the line stays as it was.
void GameplayGraphManager::Connect(RelationLine& line) const {
    Level* level = CurrentLevel();
    PersonSlot* slot1 = line.Slot1().Get();
    PersonSlot* slot2 = line.Slot2().Get();
    if (!level || !slot1 || !slot2) return;
    line.ConnectSlot(*slot1, level->GetPersonOnSlot(*slot1).Get(), *slot2, level->GetPersonOnSlot(*slot2).Get());
}

void GameplayGraphManager::LocalizeRelationLines() {
    GameManager* gm = GameManager::Current();
    Localizer* localizer = gm ? gm->Localizer() : nullptr;
    for (RelationLine* line : RelationLines()) line->SetLabelText(localizer ? localizer->GetByValue(line->LabelValue()) : line->LabelValue());
}

void GameplayGraphManager::UpdateAllRelationLines() {
    for (RelationLine* line : RelationLines()) Connect(*line);
}

std::vector<RelationLine*> GameplayGraphManager::GetAffectedRelationLine(const PersonSlot& slot) const {
    std::vector<RelationLine*> affected;
    for (RelationLine* line : RelationLines())
        if (line->HasSlot(slot)) affected.push_back(line);
    return affected;
}

void GameplayGraphManager::BeforeLevelInitialize(Level& level) { level.ShuffleSublevelHints(); }

void GameplayGraphManager::AfterRewardsSet(Level& level) {
    LocalizeRelationLines();
    UpdateAllRelationLines();
    SetPanBounds(level);
}

void GameplayGraphManager::OnPutFinalizing(PersonSlot& slot, int) {
    for (RelationLine* line : GetAffectedRelationLine(slot)) Connect(*line);
}

}  // namespace kinloom
