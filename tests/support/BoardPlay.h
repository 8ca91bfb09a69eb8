#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/tray/PersonDrawer.h"

namespace testsupport {

// A fixture that plays a tree level of either generation with drags at world points; it says only where its
// level and camera are. `Base` is the fixture's own start-up.
template <class Base>
class BoardPlay : public Base {
protected:
    // The level in play, or null once the loop has let it go.
    virtual kinloom::Level* BoardLevel() = 0;
    virtual engine::Camera& BoardCamera() = 0;

    kinloom::PersonDrawer& Tray() { return *BoardLevel()->ActiveSublevel()->GetPersonDrawer(); }
    kinloom::PersonSlot* SlotOf(const std::string& id) {
        for (auto& s : BoardLevel()->PersonSlots())
            if (s && s->GetSceneObject().GetName() == "PersonSlot" + id) return s.Get();
        return nullptr;
    }
    // A puttable slot of the active sublevel that refuses the card. Slots of later sublevels keep their
    // colliders on while hidden, so a drop there hits nothing and costs no life.
    kinloom::PersonSlot* WrongSlotFor(const kinloom::Person& card) {
        const kinloom::Sublevel* active = BoardLevel()->ActiveSublevel().Get();
        for (auto& s : BoardLevel()->GetPuttableSlots())
            if (s && s->ActiveSublevel().Get() == active && !s->IsPersonPossible(card)) return s.Get();
        return nullptr;
    }
    void Do(engine::InputScript& (engine::InputScript::*what)(int64_t, const engine::Camera&, engine::Vec3, int), engine::Vec3 at) {
        engine::Input& input = this->GetEngine().template Module<engine::Input>();
        (input.Script().*what)(input.NextFrame(), BoardCamera(), at, engine::kMousePointer);
        this->Step();
    }
    // Lifts the card upwards, carries it over the slot and lets go, then lets the animations run.
    void Drag(kinloom::Person& card, const kinloom::PersonSlot& slot, int settleFrames = 60) {
        const engine::Vec3 from = card.GetTransform().GetPosition(), to = slot.GetTransform().GetPosition();
        Do(&engine::InputScript::Press, from);
        Do(&engine::InputScript::Move, from + engine::Vec3{0, 0.4f, 0});
        for (float t : {0.3f, 0.7f, 1.0f}) Do(&engine::InputScript::Move, from + (to - from) * t);
        Do(&engine::InputScript::Release, to);
        this->Step(settleFrames);
    }
    void DragWrong(int settleFrames = 60) {
        kinloom::Person& card = *Tray().DrawerPersons().front();
        kinloom::PersonSlot* wrong = WrongSlotFor(card);
        ASSERT_NE(wrong, nullptr);
        Drag(card, *wrong, settleFrames);
    }
    // A card of the tray and a slot of the active sublevel that the drop rule lets it take, its own slot first:
    // with the stage's clues, the first card of the tray may not yet be placeable.
    std::pair<kinloom::Person*, kinloom::PersonSlot*> RightMove() {
        const kinloom::Sublevel* active = BoardLevel()->ActiveSublevel().Get();
        for (const auto& card : Tray().DrawerPersons()) {
            if (!card) continue;
            if (kinloom::PersonSlot* own = SlotOf(card->ID()); own && own->IsPersonPossible(*card)) return {card.Get(), own};
            for (auto& s : BoardLevel()->GetPuttableSlots())
                if (s && s->ActiveSublevel().Get() == active && s->IsPersonPossible(*card)) return {card.Get(), s.Get()};
        }
        return {nullptr, nullptr};
    }
    // Every card of the active tray onto a slot that takes it.
    void SolveSublevel(int settleFrames = 60) {
        kinloom::Sublevel* active = BoardLevel()->ActiveSublevel().Get();
        for (int drags = 0; BoardLevel() && BoardLevel()->ActiveSublevel().Get() == active && !Tray().DrawerPersons().empty(); ++drags) {
            ASSERT_LT(drags, 100) << "the tray's cards are not taken";
            auto [card, slot] = RightMove();
            ASSERT_TRUE(card && slot) << "no card of the tray has a slot that takes it";
            Drag(*card, *slot, settleFrames);
        }
    }
};

}  // namespace testsupport
