/*
 * Shows the player's pairing of two persons, from the dashed line while dragging to the animation
 * of the verdict. Hook starts a line at the first person, Snap and Unsnap switch it between solid
 * and dashed, and Drop hides it. For a verdict, TakeLine splits off a copy that AnimateRight or
 * AnimateWrong uses up, so the original is free for the next drag. The animations outlive the
 * calls that start them, so their callbacks hold references and check them before use.
 */
#include "gameplay/modes/CoupleJudgement.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/Prefab.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweeners.h"
#include "gameplay/modes/CoupleLine.h"
#include "level/board/Person.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
// Either person may be null, which Drop relies on.
void SetNameBoxes(engine::Color color, Person* a, Person* b) {
    for (Person* p : {a, b})
        if (p) p->SetNameBoxColor(color);
}

// A value running from 0 to 1 over `duration`, handed on clamped.
tw::Tween Progress(engine::Lifetime& owner, float duration, std::function<void(float)> apply) {
    // Getter and setter share this value through the pointer, which keeps it alive after the
    // function returns.
    auto t = std::make_shared<float>(0.f);
    return tw::To<float>(
        owner, [t] { return *t; },
        [t, apply = std::move(apply)](float v) {
            *t = v;
            apply(std::clamp(v, 0.f, 1.f));
        },
        1.f, duration);
}
}  // namespace

void CoupleJudgement::Hook(Person& person, CoupleLine* line) {
    person.AnimateTwitch();
    if (!line) return;
    const engine::Vec3 at = person.GetTransform().GetPosition();
    line->GetSceneObject().SetActive(true);
    line->SetLineEnabled(true);
    // Both ends start on the person, so the line has no length yet and shows nothing of its
    // previous use.
    line->SetLineStartPos(at);
    line->SetLineEndPos(at);
    line->SetLineDashed(true);
}

// Just the second person twitches, as the first already did in Hook.
void CoupleJudgement::Snap(Person& person1, Person& person2, CoupleLine* line, engine::Color color) {
    person2.AnimateTwitch();
    SetNameBoxes(color, &person1, &person2);
    if (!line) return;
    line->SetLineColor(color);
    line->SetLineDashed(false);
}

void CoupleJudgement::Unsnap(Person& person1, Person& person2, CoupleLine* line, engine::Color color) {
    SetNameBoxes(color, &person1, &person2);
    if (!line) return;
    line->SetLineDashed(true);
    line->SetLineColor(color);
}

void CoupleJudgement::Drop(Person* person1, Person* person2, CoupleLine* line, engine::Color color) {
    SetNameBoxes(color, person1, person2);
    if (line) line->SetLineEnabled(false);
}

// The line is copied and its centre read before it is switched off; the other way round the copy
// would start out disabled. `centre` is set even when the result is null.
CoupleLine* CoupleJudgement::TakeLine(CoupleLine& line, engine::SceneObject* parent, engine::Vec3& centre) {
    engine::SceneObject* copyObject = engine::Instantiate(line.GetSceneObject(), parent);
    centre = line.GetCenterPos();
    line.SetLineEnabled(false);
    return copyObject ? copyObject->GetComponent<CoupleLine>() : nullptr;
}

// Time at constant speed, capped: a distance of 6 at speed 10 takes 0.6 s, but 0.5 s with a
// maximum of 0.5.
float CoupleJudgement::FlightDuration(const CoupleLine& copy, float speed, float maxDuration) {
    return std::min(engine::Vec3::Distance(copy.GetStartPos(), copy.GetEndPos()) / speed, maxDuration);
}

// `centre` and `flight` are meant to come from TakeLine and FlightDuration, so that persons and
// line ends meet at one point at one time. `progress` and both callbacks are optional.
tw::Sequence CoupleJudgement::AnimateRight(engine::Lifetime& owner, Person& person1, Person& person2, CoupleLine& copy,
                                           engine::Vec3 centre, engine::Color correctColor, float flight,
                                           const tw::Tween* progress, std::function<void()> onCoupling,
                                           std::function<void()> onVanished) {
    copy.SetLineColor(correctColor);
    for (Person* p : {&person1, &person2}) {
        p->SetBorderEnabled(true);
        p->SetNameBoxColor(correctColor);
        p->SetSortingLayer("Foreground1");
        // Without a collider a matched person cannot be picked up again while the animation runs.
        p->SetColliderEnabled(false);
    }
    engine::Ref<Person> p1(&person1), p2(&person2);
    engine::Ref<CoupleLine> copyRef(&copy);
    engine::Lifetime* life = &owner;
    tw::Sequence sequence = tw::MakeSequence(owner);
    sequence.Append(person1.AnimateFinish()).Join(person2.AnimateFinish());
    if (progress && progress->IsValid()) sequence.Join(*progress);
    sequence.AppendInterval(0.2f);
    sequence.AppendCallback(owner, [life, copyRef, centre, flight, onCoupling = std::move(onCoupling)] {
        // The copy's ends close in on the centre while the persons fly there.
        if (auto* line = copyRef.Get()) {
            // Read when the flight begins, not when the sequence is built, so the ends start from
            // where the line is then.
            const engine::Vec3 start = line->GetStartPos(), end = line->GetEndPos();
            Progress(*life, flight, [copyRef, start, end, centre](float k) {
                if (auto* l = copyRef.Get()) {
                    // Moves from the start at k = 0 to the centre at k = 1: from x = -2 towards 1,
                    // half way gives -2 + 3 * 0.5 = -0.5.
                    l->SetLineStartPos(start + (centre - start) * k);
                    l->SetLineEndPos(end + (centre - end) * k);
                }
            }).OnComplete(*life, [copyRef] {
                if (auto* l = copyRef.Get()) l->DestroyLine();
            });
        }
        // Fires shortly before the persons meet: 0.4 s into a flight of 0.5 s. Being unscaled,
        // this delay ignores the game's time scale.
        if (onCoupling) tw::DelayedCall(*life, flight * 0.8f, onCoupling).SetUnscaled(true);
    });
    sequence.Append(tw::Move(person1.GetTransform(), centre, flight).SetEase(tw::Ease::Linear));
    sequence.Join(tw::Move(person2.GetTransform(), centre, flight).SetEase(tw::Ease::Linear));
    // The persons are switched off, not destroyed, before `onVanished` runs, so its code already
    // finds them inactive.
    sequence.AppendCallback(owner, [p1, p2, onVanished = std::move(onVanished)] {
        for (const auto& p : {p1, p2})
            if (auto* person = p.Get()) person->GetSceneObject().SetActive(false);
        if (onVanished) onVanished();
    });
    return sequence;
}

// The shake is a sequence of its own, and the returned tween is the fade. Its delay equals the
// shake's duration, so it ends after shakeDuration + normalDuration, when the line copy is
// destroyed.
tw::Tween CoupleJudgement::AnimateWrong(engine::Lifetime& owner, Person& person1, Person& person2, CoupleLine& copy,
                                        const WrongLooks& looks) {
    copy.SetLineColor(looks.wrongColor);
    SetNameBoxes(looks.wrongColor, &person1, &person2);
    const engine::Vec3 strength{looks.shakeStrength, looks.shakeStrength, 0};
    tw::Sequence shake = tw::MakeSequence(owner);
    shake.Append(tw::ShakePosition(person1.GetTransform(), looks.shakeDuration, strength, looks.shakeVibrato, 90, true));
    shake.Join(tw::ShakePosition(person2.GetTransform(), looks.shakeDuration, strength, looks.shakeVibrato, 90, true));

    engine::Ref<CoupleLine> copyRef(&copy);
    // The same colour at alpha 0, so the line turns transparent without changing its hue.
    const engine::Color wrong = looks.wrongColor, gone = looks.wrongColor.WithAlpha(0);
    // A person hooked or judged again before the fade ends has a new colour: the fade lets go of that name box.
    struct Box {
        engine::Ref<engine::SpriteRenderer> renderer;
        engine::Color last;
        engine::Color look;
    };
    // Shared because `last` has to survive from one step of the fade to the next. It starts as the
    // wrong colour, which SetNameBoxes has just applied.
    auto boxes = std::make_shared<std::array<Box, 2>>(std::array<Box, 2>{Box{person1._nameBoxRenderer, wrong, person1._nameBoxLook},
                                                                         Box{person2._nameBoxRenderer, wrong, person2._nameBoxLook}});
    tw::Tween fade = Progress(owner, looks.normalDuration, [boxes, copyRef, wrong, gone](float k) {
        if (auto* l = copyRef.Get()) l->SetLineColor(engine::Color::Lerp(wrong, gone, k));
        for (Box& box : *boxes) {
            auto* r = box.renderer.Get();
            if (!r || r->GetColor() != box.last) continue;
            // The last step writes the stored look itself, so no rounding from the blend stays
            // behind.
            box.last = k >= 1 ? box.look : engine::Color::Lerp(wrong, box.look, k);
            r->SetColor(box.last);
        }
    });
    fade.SetDelay(looks.shakeDuration).OnComplete(owner, [copyRef] {
        if (auto* l = copyRef.Get()) l->DestroyLine();
    });
    return fade;
}

}  // namespace kinloom
