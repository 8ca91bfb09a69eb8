/*
 * Links a card with its order and runs that order on its own. Attach sets both directions of the
 * link. The fixed name and portrait come from the setters or are read back from the card by
 * ReadContext, and ExecuteContext writes them to the card before the factory fills in the rest.
 * The reference to the card may be empty, so both context methods test it first.
 */
#include "level/person/PersonFactoryOrder.h"

#include "engine/Engine.h"

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "level/board/Person.h"
#include "level/model/Level.h"
#include "level/person/PersonFactory.h"

namespace kinloom {

// An order already on the object is reused, so a second call only renews the links.
PersonFactoryOrder& PersonFactoryOrder::Attach(kinloom::Person& person) {
    auto& order = person.GetSceneObject().GetOrAddComponent<PersonFactoryOrder>();
    order._person = &person;
    person._factoryOrder = &order;
    return order;
}

void PersonFactoryOrder::ExecuteContext() {
    Level* level = GetSceneObject().GetComponentInParent<Level>();
    if (!level) {
        engine::Log::Error("[PersonFactory] Level not found!");
        return;
    }
    PersonFactory* factory = level->GetSceneObject().GetComponentInChildren<PersonFactory>(true);
    if (!factory) {
        engine::Log::Error("[PersonFactory] The level has no person factory");
        return;
    }
    kinloom::Person* person = _person.Get();
    // The fixed looks go on first: without overrides, the factory keeps them and draws only what
    // is not fixed.
    if (person && !_customName.empty()) person->SetName(_customName);
    if (person && !_customPortrait.Empty()) person->SetPortraitSprite(_customPortrait);
    factory->ProcessOrder(GetEngine().GetRandom(), {engine::Ref<PersonFactoryOrder>(this)});
    // Has to come after ProcessOrder, so that the id replaces a name drawn there.
    if (person && _customName.empty()) person->SetName(person->ID());
}

// A new field has to be added to this list to reach the copy.
bool PersonFactoryOrder::CloneInto(engine::SceneObject& copy, engine::RefRemap& remap) const {
    engine::CloneFields(*this, copy, remap, &PersonFactoryOrder::_person, &PersonFactoryOrder::_presetName,
            &PersonFactoryOrder::_customName, &PersonFactoryOrder::_customPortrait, &PersonFactoryOrder::_hasParents);
    return true;
}

void PersonFactoryOrder::ReadContext() {
    kinloom::Person* person = _person.Get();
    if (!person) return;
    _customPortrait = person->PortraitSprite();
    std::string name = person->PersonName();
    // A name equal to the id is what ExecuteContext shows on an unnamed card, so it does not count
    // as fixed.
    if (!name.empty() && name != person->ID()) _customName = std::move(name);
}

}  // namespace kinloom
