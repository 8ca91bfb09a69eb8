/*
 * Animates cards on their way back to the bar in two ways. A dropped drag card moves straight to
 * its bar card's place, and the two swap alpha on arrival. A card leaving a slot gets a temporary
 * double that shakes while the bar scrolls and then flies home. Each flight's tween is kept in its
 * own member, so a drag return can be finished early and both flights can be stopped when the
 * component is destroyed.
 */
#include "features/town/TownPersonReturner.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/Canvas.h"
#include "engine/tween/Tweeners.h"
#include "engine/ui/Image.h"
#include "features/town/TownCardFlight.h"
#include "features/town/TownPerson.h"
#include "features/town/TownPersonBar.h"
#include "features/town/TownPersonFactory.h"
#include "foundation/ui/FadeTweens.h"

namespace kinloom {

namespace {

constexpr const char* kTag = "Town";
constexpr float kShakeStrength = 0.12f;
constexpr int kShakeVibrato = 12;
constexpr float kShakeRandomness = 90;

// World points in the root canvas's own units, so a flight takes as long on every window size.
engine::Vec3 InCanvasUnits(const engine::Component& on, engine::Vec3 world) {
    engine::Canvas* canvas = on.GetSceneObject().GetComponentInParent<engine::Canvas>();
    if (canvas) canvas = canvas->RootCanvas();
    return canvas ? canvas->GetTransform().InverseTransformPoint(world) : world;
}

}  // namespace

// Only x and y count. With the default speed of 35, a way of 350 canvas units is 3.5 units and
// takes 0.1 s, while 2100 canvas units would take 0.6 s and are held to the cap of 0.3 s. A speed
// of zero or less gives the cap instead of a division by zero.
float TownPersonReturner::ReturnDuration(engine::Vec3 from, engine::Vec3 to) const {
    const engine::Vec3 a = InCanvasUnits(*this, from);
    const engine::Vec3 b = InCanvasUnits(*this, to);
    const float distance = engine::Vec2::Distance(a.xy(), b.xy()) / kCanvasUnitsPerUnit;
    if (_returnSpeed <= 0) return _maxReturnDuration;
    return std::min(distance / _returnSpeed, _maxReturnDuration);
}

engine::tween::Tween TownPersonReturner::AnimateDragPersonReturn(TownPerson& barPerson) {
    // A flight still running moves the same ghost, so it is ended before the new start position is
    // read below.
    CompleteDragReturn();
    TownPerson* ghost = _dragPerson.Get();
    if (!ghost) {
        engine::Log::Warning(kTag, "No drag card to fly home");
        // Without a ghost there is no end callback to show the bar card, so it is shown here.
        barPerson.SetCanvasGroupAlpha(1);
        return {};
    }
    const engine::Vec3 to = barPerson.GetTransform().GetPosition();
    const float duration = ReturnDuration(ghost->GetTransform().GetPosition(), to);
    // The callback looks both cards up again through Refs, since either may be gone by the time
    // the flight ends.
    engine::Ref<TownPerson> flying = ghost;
    engine::Ref<TownPerson> home = &barPerson;
    _returnTween = engine::tween::Move(ghost->GetTransform(), to, duration)
                       .SetEase(engine::tween::Ease::Linear)
                       .SetOwner(*this)
                       .OnComplete(*this, [flying, home] {
                           if (TownPerson* g = flying.Get()) g->SetCanvasGroupAlpha(0);
                           if (TownPerson* b = home.Get()) b->SetCanvasGroupAlpha(1);
                       });
    return _returnTween;
}

void TownPersonReturner::CompleteDragReturn() {
    if (_returnTween.IsActive()) _returnTween.Complete();
    _returnTween = {};
}

engine::tween::Sequence TownPersonReturner::AnimateSlotPersonReturn(TownPerson& slotPerson, TownPerson& barPerson) {
    engine::tween::Sequence steps = engine::tween::MakeSequence(*this);
    TownPersonFactory* factory = _personFactory.get();
    engine::Transform* parent = _tempParent.Get();
    TownPerson* temp = factory ? factory->CreatePerson(barPerson.ToData(), parent ? &parent->GetSceneObject() : nullptr) : nullptr;
    if (!temp) {
        engine::Log::Warning(kTag, "No card to fly back into the bar");
        barPerson.SetCanvasGroupAlpha(1);
        return steps;
    }
    // Where the slot card is, at its size, so the swap does not show.
    temp->GetTransform().SetPosition(slotPerson.GetTransform().GetPosition());
    temp->GetTransform().SetLocalScale(slotPerson.GetTransform().GetLocalScale());
    // Only the alpha changes, so the hidden card keeps its transform, which the flight needs as
    // its target.
    barPerson.SetCanvasGroupAlpha(0);

    const float s = kShakeStrength;
    steps.Append(engine::tween::ShakeScale(temp->GetTransform(), _scrollDuration, {s, s, s}, kShakeVibrato, kShakeRandomness, true));
    // Joined to the shake, so both run over _scrollDuration and the callback below comes after
    // them.
    if (TownPersonBar* bar = _personBar.Get()) steps.Join(bar->AnimateScrollToEnd(_scrollDuration));
    engine::Ref<TownPerson> tempRef = temp;
    engine::Ref<TownPerson> home = &barPerson;
    // The bar card's place is read after the scroll, when the flight starts.
    steps.AppendCallback(*this, [this, tempRef, home] { _slotFlight = FlySlotPersonHome(tempRef, home); });
    return steps;
}

engine::tween::Tween TownPersonReturner::FlySlotPersonHome(engine::Ref<TownPerson> temp, engine::Ref<TownPerson> barPerson) {
    return FlyCardOnto(*this, std::move(temp), std::move(barPerson), _moveDuration, false);
}

void TownPersonReturner::OnDestroy() {
    _returnTween.Kill();
    _slotFlight.Kill();
}

}  // namespace kinloom
