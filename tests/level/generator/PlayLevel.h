#pragma once
#include <gtest/gtest.h>

#include <string>

#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace testsupport {

inline kinloom::PersonSlot* SlotOf(kinloom::Level& level, const std::string& id) {
    for (auto& s : level.PersonSlots())
        if (s && s->GetSceneObject().GetName() == "PersonSlot" + id) return s.Get();
    return nullptr;
}

// Stage by stage, every card of the tray goes onto its own slot as a right drop leaves it; each stage's clues
// are all answered when its tray is empty, and the last stage wins the level.
inline void PlayToWin(kinloom::Level& level, const std::string& name) {
    using namespace kinloom;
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

}  // namespace testsupport
