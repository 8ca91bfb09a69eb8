/*
 * Puts together the object trees for levels, sublevels, connectors and cards, and registers each
 * builder under its key. Each builder receives an existing root, adds components and child objects
 * to it, and wires them to each other by pointer. The sublevel is the most involved: its linker
 * gathers the holders and the tray.
 */
#include "level/build/BuildTemplates.h"

#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/build/FamilyConnector.h"
#include "level/build/GenerativeObjectLinker.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/model/SublevelHintInputter.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/tray/PersonDrawer.h"
#include "level/tray/TrayTemplates.h"

namespace kinloom {

using engine::SceneObject;

void BuildTemplates::BuildLevel(SceneObject& root) {
    root.AddComponent<Level>();
    AddPersonFactory(root);
}

// The factory sits on a child object of its own, not on the root, and gets its presets here.
void BuildTemplates::AddPersonFactory(SceneObject& root) {
    auto& factory = SceneObject::Create("PersonFactory", &root).AddComponent<PersonFactory>();
    factory._presets = PersonFactory::DefaultPresets();
}

void BuildTemplates::BuildSublevel(SceneObject& root) {
    // Made first, because the hint inputter and the tray wiring below both point to it.
    auto& sublevel = root.AddComponent<Sublevel>();
    root.AddComponent<SublevelHintInputter>()._sublevel = &sublevel;
    auto& linker = root.AddComponent<GenerativeObjectLinker>();
    linker.sublevelTools = &SceneObject::Create(kToolsName, &root);
    linker.sublevelSlots = &SceneObject::Create(kSlotsName, &root);
    SceneObject* tray = engine::Instantiate(engine::Prefab{TrayTemplates::kPersonDrawerKey, TrayTemplates::BuildPersonDrawer},
                                            &root, kTrayName);
    // Without a tray the sublevel still has its tools and slots holders; just the drawer links
    // stay unset.
    if (!tray) return;
    linker.personDrawer = tray;
    if (auto* drawer = tray->GetComponent<PersonDrawer>()) {
        sublevel._personDrawer = drawer;
        if (auto* content = drawer->ContentTransform().Get()) linker.personDrawerContent = &content->GetSceneObject();
    }
}

void BuildTemplates::BuildFamilyConnector(SceneObject& root) { root.AddComponent<FamilyConnector>(); }

void BuildTemplates::BuildPerson(SceneObject& root) {
    BoardTemplates::BuildPerson(root);
    // The board template has to run first: the order is attached to the Person component found on
    // the finished root.
    if (auto* person = root.GetComponent<Person>()) PersonFactoryOrder::Attach(*person);
}

void BuildTemplates::Register(engine::Registry& registry) {
    registry.AddPrefab({kLevelKey, BuildLevel});
    registry.AddPrefab({kSublevelKey, BuildSublevel});
    registry.AddPrefab({kFamilyConnectorKey, BuildFamilyConnector});
    registry.AddPrefab({kPersonKey, BuildPerson});
}

}  // namespace kinloom
