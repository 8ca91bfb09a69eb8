#pragma once
#include <functional>
#include <optional>

#include "engine/SceneObject.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace buildtest {

// The phone-shaped play screen's arranger on `arrangerObject`, the level initialised with it, and the stage
// changes wired the way the play loop wires them: the old tray hides and `show` frames the next stage.
inline kinloom::BottomLevelArranger& StartOnPlayScreen(kinloom::Level& level, engine::SceneObject& arrangerObject,
                                                       std::function<void(kinloom::Sublevel&)> show,
                                                       std::optional<bool>& won) {
    auto& arranger = arrangerObject.AddComponent<kinloom::BottomLevelArranger>();
    arranger._sublevelRectGapUIPx = {0, 0, 0, 190};
    arranger._sublevelRectGapUIPct = {0, 0, 0.22f, 0.04f};
    level.Initialize(arranger);
    level.SublevelChangedCallback.Add(level, [show](kinloom::Level&, kinloom::Sublevel& previous, kinloom::Sublevel& next) {
        previous.GetPersonDrawer()->AnimateHide(0).Complete();
        show(next);
    });
    level.CompletedCallback.Add(level, [&won](kinloom::BaseLevel&, bool win) { won = win; });
    return arranger;
}

// The play loop's answer to a right drop: the card stays on the slot with the placed look, the slot's correct
// look joined to the card's, the tray closes up, and an emptied tray moves the level on. Answers the clues the
// drop completed.
inline kinloom::HintList PlaceRightDrop(kinloom::Level& level, kinloom::PersonDrawer& tray, kinloom::Person& person,
                                        kinloom::PersonSlot& slot) {
    slot.SetIsSelected(false);
    slot.SetColliderEnabled(false);
    person.GetTransform().SetParent(slot.GetTransform().GetParent(), true);
    person.GetTransform().SetPosition(slot.GetTransform().GetPosition());
    person.SetSlot(&slot);
    person.SetSortingLayer("Default");
    person.SetBorderEnabled(true);
    person.SetColliderEnabled(false);
    slot.AnimateSlotCorrect();
    person.AnimateCorrect();
    tray.RemovePerson(person);
    tray.AnimateRearrangePerson().Complete();
    if (tray.IsCompleted()) level.MarkWillWin();
    level.HandlePersonPut(person, true);
    kinloom::HintList answered = level.CompleteSublevelHints();
    if (tray.IsCompleted()) level.ProceedLevel();
    return answered;
}

}  // namespace buildtest
