/*
 * Lays a line with its arrows and label between two slots and fades these parts together.
 * ConnectSlot puts the line's own transform midway between the slots and turns it along them, so
 * the parts need just a local x, with slot 1 on the negative side. EndGap decides how much of each
 * end is left free for what stands there. It holds no memory of the last layout, so ConnectSlot
 * must run again when a slot's occupant or position changes.
 */
#include "level/build/RelationLine.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/render/Line.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "level/board/ItemFades.h"
#include "level/board/Person.h"
#include "level/board/PersonSlot.h"

namespace kinloom {

namespace tw = engine::tween;

// An empty slot counts by its outer width, a card in any state but ActiveEnabled by its portrait,
// and an enabled card by its full width.
float RelationLine::EndGap(const PersonSlot& slot, const Person* person, float extraPersonDistance) {
    if (!person) return slot.OuterSize().x / 2;
    if (person->GetSublevelItemState() != SublevelItemState::ActiveEnabled) return person->PortraitSize().x / 2;
    return person->Size().x / 2 + extraPersonDistance;
}

void RelationLine::ConnectSlot(PersonSlot& slot1, Person* person1, PersonSlot& slot2, Person* person2) {
    engine::Vec3 p1 = slot1.GetTransform().GetPosition();
    engine::Vec3 p2 = slot2.GetTransform().GetPosition();
    engine::Vec3 d = p2 - p1;
    float half = std::sqrt(d.x * d.x + d.y * d.y) / 2;

    engine::Transform& t = GetTransform();
    t.SetPosition(p1 + d * 0.5f);
    engine::Vec3 euler = t.GetEulerAngles();
    // Only the z angle is replaced. atan2 also copes with a vertical line, where d.x is 0.
    euler.z = std::atan2(d.y, d.x) * engine::math::Rad2Deg;
    t.SetEulerAngles(euler);

    float d1 = EndGap(slot1, person1, _slot1ExtraPersonDistance);
    float d2 = EndGap(slot2, person2, _slot2ExtraPersonDistance);
    auto placeArrow = [](const engine::Ref<engine::Line>& arrow, bool shown, float x) {
        auto* a = arrow.Get();
        if (!a) return;
        a->GetSceneObject().SetActive(shown);
        engine::Vec3 p = a->GetTransform().GetLocalPosition();
        a->GetTransform().SetLocalPosition({x, 0, p.z});
    };
    placeArrow(_arrow1, _isArrow1Enabled, -(half - d1));
    placeArrow(_arrow2, _isArrow2Enabled, half - d2);

    // An arrow pushes the line's end further in; without one the extra distance is dropped too.
    // With slots 10 apart, d1 = 1 and the default reduction of 0.28, arrow 1 sits at x = -4 and
    // the line starts at -3.72.
    float e1 = _isArrow1Enabled ? _lineArrowReduceDistance + d1 : EndGap(slot1, person1, 0);
    float e2 = _isArrow2Enabled ? _lineArrowReduceDistance + d2 : EndGap(slot2, person2, 0);
    float left = -(half - e1);
    float right = half - e2;
    float middle = (left + right) / 2;
    if (auto* sprite = _spriteRenderer.Get()) {
        engine::Transform& st = sprite->GetTransform();
        engine::Vec3 p = st.GetLocalPosition();
        st.SetLocalPosition({middle, 0, p.z});
        // When the gaps together exceed the distance, left passes right; the absolute value keeps
        // the width from going negative.
        sprite->SetSize({std::fabs(right - left), sprite->GetSize().y});
    }
    if (auto* label = _labelText.Get()) {
        engine::Transform& lt = label->GetTransform();
        engine::Vec3 p = lt.GetLocalPosition();
        lt.SetLocalPosition({middle, p.y, p.z});
    }
}

void RelationLine::SetLabelText(std::string text) {
    if (auto* label = _labelText.Get()) label->SetText(std::move(text));
}

bool RelationLine::HasSlot(const PersonSlot& slot) const { return _slot1 == &slot || _slot2 == &slot; }

tw::Tween RelationLine::AnimateArrowFade(float toAlpha, float duration) {
    // Without a first arrow the tween starts at its target, so the second arrow takes the final
    // alpha from the first step on.
    auto* first = _arrow1.Get();
    float from = first ? first->GetColor().a : toAlpha;
    return tw::Value<float>(*this, from, toAlpha, duration, [this](float alpha) {
        for (auto* arrow : {_arrow1.Get(), _arrow2.Get()})
            if (arrow) arrow->SetColor(arrow->GetColor().WithAlpha(alpha));
    });
}

tw::Tween RelationLine::AnimateToSublevelItemState(SublevelItemState state, float duration) {
    return AnimateState(*this, state, [&](tw::Sequence& seq, SublevelItemState s) {
        float alpha = StateAlpha(s);
        ItemFades::JoinFade(seq, _spriteRenderer, alpha, duration);
        ItemFades::JoinFade(seq, _labelText, alpha, duration);
        seq.Join(AnimateArrowFade(alpha, duration));
    });
}

}  // namespace kinloom
