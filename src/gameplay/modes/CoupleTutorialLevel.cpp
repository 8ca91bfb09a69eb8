/*
 * Keeps the tutorial's objects hidden while the level is set up, shows them when it reports ready
 * and hides them again on a match. The arrow is aimed at that ready moment: the first clue's text
 * is looked up in the world, and its screen rectangle is carried over into the space of the
 * arrow's frame.
 */
#include "gameplay/modes/CoupleTutorialLevel.h"

#include "app/RuntimeData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Text.h"
#include "level/manager/IClueListView.h"
#include "level/manager/TutorialArrow.h"

namespace kinloom {

namespace {

// The arrow's frame laid over the text's rectangle on screen, so that the arrow, placed along the frame by the
// text's width, stands at the text's end; false when the two cannot be related on screen.
bool FrameOverText(engine::RectTransform& frame, const engine::RectTransform& text) {
    auto* parent = dynamic_cast<engine::RectTransform*>(frame.GetParent());
    if (!parent) return false;
    const engine::Rect r = text.GetRect();
    engine::Vec2 lowOnScreen, highOnScreen, low, high;
    // The corners travel through screen space because the text and the frame may hang under
    // different parents. The frame is written after all four conversions succeed, so a failure
    // leaves it as it was.
    if (!engine::ui::LocalToScreenPoint(text, {r.x, r.y}, lowOnScreen) ||
        !engine::ui::LocalToScreenPoint(text, {r.x + r.width, r.y + r.height}, highOnScreen) ||
        !engine::ui::ScreenPointToLocal(*parent, lowOnScreen, low) || !engine::ui::ScreenPointToLocal(*parent, highOnScreen, high))
        return false;
    const engine::Rect p = parent->GetRect();
    // With anchors and pivot at zero, the position counts from the parent's low corner, hence the
    // subtraction: a parent rectangle starting at x -400 and a low.x of -150 give 250. Coinciding
    // anchors also make the size delta the size itself.
    frame.SetAnchors({0, 0}, {0, 0});
    frame.SetPivot({0, 0});
    frame.SetAnchoredPosition({low.x - p.x, low.y - p.y});
    frame.SetSizeDelta({high.x - low.x, high.y - low.y});
    return true;
}

}  // namespace

void CoupleTutorialLevel::Initialize(std::vector<CoupleData> generatedCouples, engine::Random& random) {
    CoupleLevel::Initialize(std::move(generatedCouples), random);
    if (engine::Canvas* canvas = _canvas.Get()) {
        engine::World& world = GetEngine().GetWorld();
        const bool redesign = RuntimeData::Redesign();
        engine::SceneObject* cameraObject = world.FindWithTag(redesign ? "MainCamera" : "UICamera");
        canvas->SetWorldCamera(cameraObject ? cameraObject->GetComponent<engine::Camera>() : nullptr);
        if (redesign) canvas->SetSortingLayerName("Foreground2");
    }
    // Comes last so that the tutorial stays out of sight until HandleLevelReady.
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
        // The arrow's frame goes over the clue; with no clue to point at, the arrow is not shown at all.
        engine::ui::Text* text = arrow->_refText.Get();
        // The frame is the parent of the arrow's own rectangle; moving it carries the arrow along.
        auto* frame = arrow->_rectTransform ? dynamic_cast<engine::RectTransform*>(arrow->_rectTransform->GetParent()) : nullptr;
        auto* textRect = text ? dynamic_cast<engine::RectTransform*>(&text->GetTransform()) : nullptr;
        if (frame && !text) frame->GetSceneObject().SetActive(false);
        if (frame && textRect && !FrameOverText(*frame, *textRect)) engine::Log::Warning("[Couple] The first clue is not on screen; the tutorial arrow stays where it is");
        arrow->HandleReady();
    }
}

// Runs on later matches too, where it just switches off what is off already.
void CoupleTutorialLevel::HandlePersonMatched(Person&, Person&) { SetTutorialGOActive(false); }

}  // namespace kinloom
