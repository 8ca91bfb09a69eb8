#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "level/BoardFixture.h"
#include "level/camera/BottomLevelArranger.h"
#include "level/model/Level.h"
#include "level/model/Sublevel.h"
#include "level/person/PersonFactory.h"
#include "level/person/PersonFactoryOrder.h"
#include "level/tray/PersonDrawer.h"
#include "level/tray/TrayTemplates.h"

namespace leveltest {

// A level assembled by hand, as the level build would make it: two stages over one tree.
//
//        M1 ---- F1            stage 1: M1, F1, M2
//            |
//           M2 ---- F2         stage 2: F2, M3 (M2's slot is shown in stage 2 too)
//               |
//              M3
class LevelFixture : public BoardFixture {
protected:
    struct Stage {
        kinloom::Sublevel* sublevel = nullptr;
        kinloom::PersonDrawer* drawer = nullptr;
    };

    void BuildLevel() {
        engine::SceneObject& root = Create("Hard12");
        level = &root.AddComponent<kinloom::Level>();
        engine::SceneObject& factoryObject = Create("PersonFactory", &root);
        factory = &factoryObject.AddComponent<kinloom::PersonFactory>();
        factory->_presets = kinloom::PersonFactory::DefaultPresets();

        stage1 = MakeStage(root, "Stage1");
        stage2 = MakeStage(root, "Stage2");
        AddPerson(stage1, "M1", {-1.5f, 3, 0});
        AddPerson(stage1, "F1", {1.5f, 3, 0});
        AddPerson(stage1, "M2", {0, 0, 0});
        AddPerson(stage2, "F2", {3, 0, 0});
        AddPerson(stage2, "M3", {1.5f, -3, 0});
        AddLine(stage1, {0, 3, 0}, {1.8f, 0.075f});
        AddLine(stage1, {0, 1.85f, 0}, {0.075f, 2.3f});
        AddLine(stage2, {1.5f, 0, 0}, {1.8f, 0.075f});
        AddLine(stage2, {1.5f, -1.2f, 0}, {0.075f, 2.4f});
        for (Stage* s : {&stage1, &stage2}) s->drawer->ArangePersons();

        level->PopulateReferences();
        for (Stage* s : {&stage1, &stage2}) s->sublevel->AssignSublevelFields();
        // M2 is the link between the stages: stage 2 shows his slot enabled and frames it.
        slots["M2"]->SetActiveEnabledSublevel({stage1.sublevel, stage2.sublevel});
        persons["M2"]->SetActiveEnabledSublevel({stage1.sublevel, stage2.sublevel});
    }

    // The arranger with the margins the tests use: the clue list on top, the tray at the bottom.
    kinloom::BottomLevelArranger& MakeArranger() {
        auto& a = Create("LevelArranger").AddComponent<kinloom::BottomLevelArranger>();
        a._levelRectGapWorldPx = {40, 40, 0, 0};
        a._levelRectGapUIPct = {0, 0, 0.1f, 0.1f};
        a._sublevelRectGapWorldPx = {40, 40, 0, 0};
        a._sublevelRectGapUIPx = {0, 0, 0, 190};  // the tray's height
        a._sublevelRectGapUIPct = {0, 0, 0.22f, 0.04f};
        a.levelBannerOffset = 0.08f;
        return a;
    }

    // A clue over persons of the level by id.
    std::shared_ptr<kinloom::HintData> Hint(const std::string& text, const std::vector<std::string>& answers) {
        std::vector<engine::Ref<kinloom::Person>> persons;
        for (const auto& id : answers) persons.emplace_back(this->persons[id]);
        return std::make_shared<kinloom::HintData>(text, persons);
    }

    // Puts a card on its slot the way a right drop leaves it.
    void Place(const std::string& id) {
        kinloom::Person* p = persons[id];
        kinloom::PersonSlot* slot = slots[id];
        slot->SetIsPuttable(false);
        p->GetTransform().SetParent(slot->GetTransform().GetParent(), true);
        p->GetTransform().SetPosition(slot->GetTransform().GetPosition());
        p->SetSlot(slot);
        for (Stage* s : {&stage1, &stage2}) s->drawer->RemovePerson(*p);
    }

    kinloom::Level* level = nullptr;
    kinloom::PersonFactory* factory = nullptr;
    Stage stage1, stage2;
    std::map<std::string, kinloom::Person*> persons;
    std::map<std::string, kinloom::PersonSlot*> slots;

private:
    Stage MakeStage(engine::SceneObject& root, const std::string& name) {
        engine::SceneObject& o = Create(name, &root);
        auto& sublevel = o.AddComponent<kinloom::Sublevel>();
        engine::SceneObject* tray = engine::Instantiate(
            engine::Prefab{kinloom::TrayTemplates::kPersonDrawerKey, kinloom::TrayTemplates::BuildPersonDrawer}, &o,
            "PersonDrawer");
        sublevel._personDrawer = tray->GetComponent<kinloom::PersonDrawer>();
        return {&sublevel, sublevel._personDrawer.Get()};
    }
    void AddPerson(Stage& stage, const std::string& id, engine::Vec3 at) {
        kinloom::PersonSlot& slot = MakeSlot(id, at);
        slot.GetTransform().SetParent(&stage.sublevel->GetTransform(), true);
        kinloom::Person& p = MakePerson(id);
        kinloom::PersonFactoryOrder::Attach(p).SetPresetName(id[0] == 'M' ? "male" : "female");
        p.GetTransform().SetParent(stage.drawer->ContentTransform().Get(), false);
        slot.AddPossiblePerson(p);
        stage.drawer->AddPersons({&p});
        persons[id] = &p;
        slots[id] = &slot;
    }
    void AddLine(Stage& stage, engine::Vec3 at, engine::Vec2 size) {
        kinloom::FamilyLine& line = MakeFamilyLine(at);
        line.SetSize(size);
        line.GetTransform().SetParent(&stage.sublevel->GetTransform(), true);
    }
};

}  // namespace leveltest
