#pragma once
#include <string>
#include <vector>

#include "gameplay/WinResultView.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"
#include "support/OldRoad.h"

namespace testsupport {

// The puttable slots of the level whose active look is the model of that name.
inline std::vector<kinloom::PersonSlot*> SlotsWithModel(kinloom::Level& level, const std::string& modelName) {
    std::vector<kinloom::PersonSlot*> slots;
    for (const auto& slot : level.GetPuttableSlots())
        if (slot && slot->ActiveModel() && slot->ActiveModel()->ModelName() == modelName) slots.push_back(slot.Get());
    return slots;
}

// A card of the active tray that the slot takes (right) or refuses (wrong); none when there is none.
inline kinloom::Person* CardFor(kinloom::Level& level, kinloom::PersonSlot& slot, bool right) {
    kinloom::Sublevel* active = level.ActiveSublevel().Get();
    if (!active || !active->GetPersonDrawer()) return nullptr;
    for (const auto& card : active->GetPersonDrawer()->DrawerPersons())
        if (card && slot.IsPersonPossible(*card) == right) return card.Get();
    return nullptr;
}

// Right drops until the win's action shows; the win view, or none.
inline kinloom::WinResultView* PlayToWin(menutest::OldRoadRun& run) {
    auto* win = run.Find<kinloom::WinResultView>();
    auto shown = [&] { return win && win->IsButtonShown(win->_actionButton); };
    for (int moves = 0; moves < 100 && !shown(); ++moves) {
        if (!run.Play(run.NextMove(true), 60)) run.Step(30);
        win = run.Find<kinloom::WinResultView>();
    }
    return run.StepUntil(shown, 60 * 20) ? win : nullptr;
}

}  // namespace testsupport
