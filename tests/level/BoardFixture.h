/*
 * Builds single board items from their templates and steps their animations frame by frame. The
 * item makers all go through Make, which instantiates a prefab with no parent, places it and hands
 * back the component under test. They return references into scene objects, so a reference must
 * not be used after its object is destroyed.
 */
#pragma once
#include <string>

#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/render/Camera.h"
#include "level/board/BoardTemplates.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"
#include "level/build/FamilyLine.h"
#include "level/build/RelationLine.h"
#include "support/GameEngineFixture.h"

namespace leveltest {

// A fresh engine with the board's templates at hand.
class BoardFixture : public testsupport::GameEngineFixture {
protected:
    // T must be a component on the object the builder makes, because the result of GetComponent is
    // dereferenced without a check. The key and the builder have to belong to the same template.
    template <class T>
    T& Make(const char* key, engine::PrefabBuilder build, const std::string& name, engine::Vec3 at) {
        engine::SceneObject* o = engine::Instantiate(engine::Prefab{key, std::move(build)}, static_cast<engine::SceneObject*>(nullptr), name);
        o->GetTransform().SetPosition(at);
        return *o->GetComponent<T>();
    }
    // The id doubles as the shown name until a test sets another, so "M1" gives an object called
    // "Person-M1" whose name is "M1".
    kinloom::Person& MakePerson(const std::string& id, engine::Vec3 at = {}) {
        auto& p = Make<kinloom::Person>(kinloom::BoardTemplates::kPersonKey, kinloom::BoardTemplates::BuildPerson,
                                        "Person-" + id, at);
        p.SetID(id);
        p.SetName(id);
        return p;
    }
    kinloom::PersonSlot& MakeSlot(const std::string& name, engine::Vec3 at = {}) {
        return Make<kinloom::PersonSlot>(kinloom::BoardTemplates::kPersonSlotKey,
                                         kinloom::BoardTemplates::BuildPersonSlot, "PersonSlot" + name, at);
    }
    kinloom::FamilyLine& MakeFamilyLine(engine::Vec3 at = {}) {
        return Make<kinloom::FamilyLine>(kinloom::BoardTemplates::kFamilyLineKey,
                                         kinloom::BoardTemplates::BuildFamilyLine, "FamilyLine", at);
    }
    kinloom::RelationLine& MakeRelationLine() {
        return Make<kinloom::RelationLine>(kinloom::BoardTemplates::kRelationLineKey,
                                           kinloom::BoardTemplates::BuildRelationLine, "RelationLine", {});
    }
    // The main camera, looking at the origin.
    engine::Camera& MakeMainCamera(float orthographicSize, engine::Color background = engine::Color::Black()) {
        engine::SceneObject& o = Create("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({0, 0, -10});
        auto& cam = o.AddComponent<engine::Camera>();
        cam.SetOrthographicSize(orthographicSize);
        cam.SetBackgroundColor(background);
        return cam;
    }
    // Steps until the tween ends; the number of frames it took.
    int FramesUntilDone(const engine::tween::Tween& t, int maxFrames = 600) {
        int frames = 0;
        // The cap keeps a tween that never ends from hanging the test: the loop then gives up and
        // returns maxFrames, which an exact frame count in the caller will not match.
        while (t.IsActive() && frames < maxFrames) {
            Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace leveltest
