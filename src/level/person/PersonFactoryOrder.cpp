#include "level/person/PersonFactoryOrder.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "level/board/Person.h"
#include "level/person/PersonFactory.h"

namespace kinloom {

PersonFactoryOrder& PersonFactoryOrder::Attach(kinloom::Person& person) {
    auto& order = person.GetSceneObject().GetOrAddComponent<PersonFactoryOrder>();
    order._person = &person;
    person._factoryOrder = &order;
    return order;
}

void PersonFactoryOrder::ExecuteContext() {
    // The level is the nearest object above the card that holds the level's factory.
    PersonFactory* factory = nullptr;
    for (engine::SceneObject* o = GetSceneObject().GetParent(); o && !factory; o = o->GetParent())
        factory = o->GetComponentInChildren<PersonFactory>(true);
    if (!factory) {
        engine::Log::Error("[PersonFactory] Level not found!");
        return;
    }
    kinloom::Person* person = _person.Get();
    if (person && !_customName.empty()) person->SetName(_customName);
    if (person && !_customPortrait.Empty()) person->SetPortraitSprite(_customPortrait);
    factory->ProcessOrder({engine::Ref<PersonFactoryOrder>(this)});
    if (person && _customName.empty()) person->SetName(person->ID());
}

void PersonFactoryOrder::ReadContext() {
    kinloom::Person* person = _person.Get();
    if (!person) return;
    _customPortrait = person->PortraitSprite();
    std::string name = person->PersonName();
    if (!name.empty() && name != person->ID()) _customName = std::move(name);
}

}  // namespace kinloom
