#include "gameplay/modes/CoupleTutorialLevel.h"

#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Text.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"

namespace kinloom {

void CoupleTutorialLevel::Initialize(std::vector<CoupleData> generatedCouples, engine::Random& random) {
    CoupleLevel::Initialize(std::move(generatedCouples), random);
    if (engine::Canvas* canvas = _canvas.Get()) {
        engine::World& world = GetEngine().GetWorld();
        const bool redesign = RuntimeData::Redesign();
        engine::SceneObject* cameraObject = world.FindWithTag(redesign ? "MainCamera" : "UICamera");
        canvas->SetWorldCamera(cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr);
        if (redesign) canvas->SetSortingLayerName("Foreground2");
    }
    SetTutorialGOActive(false);
}

void CoupleTutorialLevel::SetTutorialGOActive(bool active) {
    for (auto& o : _tutorialGOs)
        if (auto* object = o.Get()) object->SetActive(active);
}

void CoupleTutorialLevel::HandleLevelReady() {
    SetTutorialGOActive(true);
    if (TutorialArrow* arrow = _tutorialArrow.Get()) {
        auto* list = GetEngine().GetWorld().FindFirstObjectOfType<IClueListView>();
        if (list) arrow->SetRefText(list->FirstClueText());
        arrow->HandleReady();
    }
}

void CoupleTutorialLevel::HandlePersonMatched(Person&, Person&) { SetTutorialGOActive(false); }

}  // namespace kinloom
