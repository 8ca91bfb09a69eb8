/*
 * Ties a stage to the items below it in the object tree and answers questions about its clues and
 * tray. AssignSublevelFields walks the active slots, lines and cards and stamps each with this
 * stage, while the completion queries are passed on to the tray. The portrait command works
 * through the parent Level, which supplies the factory, the orders and the random stream.
 */
#include "level/model/Sublevel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "foundation/util/ListExtension.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyLine.h"
#include "level/model/ComponentsInChildren.h"
#include "level/model/Level.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/tray/PersonDrawer.h"

namespace kinloom {

namespace {
// The active stage is replaced, but the enabled list only grows: an item already enabled for stage
// 1 ends up with stages 1 and 2 when stage 2 runs this. A repeated run adds nothing.
template <class T>
void Assign(Sublevel& sublevel, const std::vector<T*>& items) {
    for (T* item : items) {
        item->SetActiveSublevel(&sublevel);
        item->SetActiveEnabledSublevel(sublevel.GetActiveEnabledSublevel(item->ActiveEnabledSublevels()));
    }
}
}  // namespace

void Sublevel::AssignSublevelFields() {
    auto [slots, lines, persons] = ComponentsInChildren<PersonSlot, FamilyLine, Person>(GetSceneObject());
    Assign(*this, slots);
    Assign(*this, lines);
    Assign(*this, persons);
}

std::vector<engine::Ref<Sublevel>> Sublevel::GetActiveEnabledSublevel(std::vector<engine::Ref<Sublevel>> list) {
    if (std::find(list.begin(), list.end(), engine::Ref<Sublevel>(this)) == list.end()) list.emplace_back(this);
    return list;
}

// The stage's own order stays as it is. Both lists share the same HintData objects, so a clue
// marked achieved through one is achieved in the other.
HintList Sublevel::GetShuffledHints(engine::Random& random) const { return ListExtension::Shuffle(_hints, random.Keys()); }

// A stage without a tray never counts as completed.
bool Sublevel::IsCompleted() const {
    const PersonDrawer* drawer = _personDrawer.Get();
    return drawer && drawer->IsCompleted();
}

bool Sublevel::WillComplete() const {
    const PersonDrawer* drawer = _personDrawer.Get();
    return drawer && drawer->WillComplete();
}

std::shared_ptr<HintData> Sublevel::GetFirstUnachievedHint() const {
    for (const auto& hint : _hints)
        if (hint && !hint->IsAchieved()) return hint;
    return nullptr;
}

void Sublevel::RandomizePortraitsContext() {
    Level* level = GetSceneObject().GetComponentInParent<Level>(10);
    if (!level) {
        engine::Log::Error("Level cannot be found!");
        return;
    }
    std::vector<Person*> persons = GetSceneObject().GetComponentsInChildren<Person>();
    if (persons.empty()) {
        engine::Log::Error("Sublevel's person cannot be found!");
        return;
    }
    Level::PersonList refs(persons.begin(), persons.end());
    std::vector<engine::Ref<PersonFactoryOrder>> orders = level->GetPersonFactoryOrders(refs);
    if (PersonFactory* factory = level->GetPersonFactory().Get()) factory->ProcessOrder(level->GetRandom(), orders, true, false);
    // Has to follow ProcessOrder, because it stores the portrait each card shows by then in the
    // card's order. Cards without an order are skipped.
    for (Person* person : persons)
        if (PersonFactoryOrder* order = person->FactoryOrder().Get()) order->SetCustomSprite(person->PortraitSprite());
}

}  // namespace kinloom
