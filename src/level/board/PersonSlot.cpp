/*
 * Decides which cards a slot takes and forwards its visual work to one active model. The
 * collider's enabled flag is the single record of whether the slot is open, and hit queries,
 * IsPersonPossible and a newly shown look all depend on it. SetModelActive swaps the look, making
 * a late one on demand, and brings it up to date with the slot's state. Selection and judgement
 * animations share _tween, so starting one first ends the one before it.
 */
#include "level/board/PersonSlot.h"

#include <array>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/GameItem.h"
#include "level/board/Person.h"

namespace kinloom {

namespace tw = engine::tween;

namespace {
constexpr const char* kSlotTag = "PersonSlot";
}

PersonSlot* PersonSlot::TryHitPersonSlot(engine::Vec3 worldPoint) {
    // The buffer bounds the query: with more than four colliders at the point, a slot beyond the
    // fourth is not seen.
    std::array<engine::RaycastHit2D, 4> hits;
    int count = engine::Physics2D::Current().OverlapPoint({worldPoint.x, worldPoint.y}, hits);
    PersonSlot* found = nullptr;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* o = hits[i].GetSceneObject();
        if (!o || !o->CompareTag(kSlotTag)) continue;
        // There is no break, so a later slot replaces an earlier one: for hits slot A, card, slot
        // B the result is B.
        if (auto* slot = o->GetComponent<PersonSlot>()) found = slot;
    }
    return found;
}

PersonSlot* PersonSlot::GetFromRaycast(const engine::RaycastHit2D& hit) {
    engine::SceneObject* o = hit.GetSceneObject();
    return o ? o->GetComponent<PersonSlot>() : nullptr;
}

bool PersonSlot::IsPuttable() const {
    auto* c = _collider.Get();
    // Read from the collider, so SetColliderEnabled alone also changes what the slot accepts,
    // though the model's view is not told.
    return c && c->IsEnabled();
}

engine::Vec2 PersonSlot::OuterSize() const {
    auto* model = _activeModel.Get();
    return model ? model->OuterSize() : engine::Vec2{};
}

void PersonSlot::AddPossiblePerson(Person& person) {
    // Duplicates are found by object, not by id: two cards with equal ids are both kept.
    for (auto& p : _possiblePersons)
        if (p == &person) return;
    // Set by the first person with a non-empty id and left alone by later calls, as well as by
    // SetPossiblePersons.
    if (_ownPersonId.empty()) _ownPersonId = person.ID();
    _possiblePersons.emplace_back(&person);
}

void PersonSlot::SetSublevels(engine::Ref<Sublevel> sublevel) {
    // Copied first and moved second; the other order would read a reference already moved from.
    // Each call adds to the enabled list instead of replacing it.
    _activeSublevel = sublevel;
    _activeEnabledSublevels.push_back(std::move(sublevel));
}

void PersonSlot::SetIsPuttable(bool value) {
    SetColliderEnabled(value);
    if (auto* model = _activeModel.Get()) model->SetPuttableView(value);
}

void PersonSlot::SetColliderEnabled(bool value) {
    if (auto* c = _collider.Get()) c->SetEnabled(value);
}

void PersonSlot::SetModelActive(const std::string& modelName) {
    PersonSlotBaseModel* current = _activeModel.Get();
    if (current && current->ModelName() == modelName) return;
    PersonSlotBaseModel* next = nullptr;
    for (auto& model : _models)
        if (auto* m = model.Get(); m && m->ModelName() == modelName) {
            next = m;
            break;
        }
    if (!next) next = MakeLateLook(modelName);
    // An unknown name is logged and the current look stays active, because nothing has been
    // switched off yet.
    if (!next) {
        engine::Log::Error("PersonSlot", "No model with name " + modelName + " specified!");
        return;
    }
    if (current) current->GetSceneObject().SetActive(false);
    _activeModel = next;
    next->GetSceneObject().SetActive(true);
    // State changes go only to the active model, so a look that was hidden or has just been made
    // must be given the present puttable and solve icon state here.
    next->SetPuttableView(IsPuttable());
    next->SetSolveIconEnabled(_isSolveShow);
}

PersonSlotBaseModel* PersonSlot::MakeLateLook(const std::string& modelName) {
    for (auto it = _lateLooks.begin(); it != _lateLooks.end(); ++it) {
        if (modelName != it->modelName) continue;
        // Copied because erasing the entry invalidates the iterator, and the maker function is
        // still needed afterwards.
        const LateLook look = *it;
        _lateLooks.erase(it);
        // Woken once it stands, as it would have been had the slot's template made it.
        engine::BuildHold hold;
        PersonSlotBaseModel& model = look.make(GetSceneObject());
        _models.emplace_back(&model);
        return &model;
    }
    return nullptr;
}

// Each pass looks up the front entry's own name, so at least that name's first entry is erased and
// the loop ends.
void PersonSlot::MakeLateLooks() {
    while (!_lateLooks.empty()) MakeLateLook(_lateLooks.front().modelName);
}

bool PersonSlot::IsPersonPossible(const Person& person) const {
    // A closed slot refuses even its own person. The comparison below is by id, so another card
    // object with the same id is accepted.
    if (!IsPuttable()) return false;
    for (auto& p : _possiblePersons)
        if (const Person* accepted = p.Get(); accepted && accepted->IsSame(person)) return true;
    return false;
}

void PersonSlot::KillTween() {
    // A tween the slot handed to a sequence is that sequence's to end.
    if (_tween.IsActive() && !_tween.IsNested()) _tween.Kill();
    // The handle is dropped in both cases, so a nested tween plays on but is no longer tracked
    // here.
    _tween = {};
}

void PersonSlot::SetIsSelected(bool isSelected) {
    bool was = _isSelected;
    _isSelected = isSelected;
    // Repeating the same value must not restart the animation, so a caller may set it on each drag
    // step.
    if (was == isSelected) return;
    KillTween();
    if (auto* model = _activeModel.Get()) _tween = model->AnimateSelected(isSelected);
}

void PersonSlot::SetSolveIconEnabled(bool value) {
    _isSolveShow = value;
    if (auto* model = _activeModel.Get()) model->SetSolveIconEnabled(value);
}

tw::Tween PersonSlot::Replace(tw::Tween (PersonSlotBaseModel::*animate)()) {
    KillTween();
    tw::Tween t;
    if (auto* model = _activeModel.Get()) t = (model->*animate)();
    // With no model, or a model that returns no tween, an empty sequence stands in, so callers can
    // append or await the result without a check.
    if (!t.IsValid()) t = tw::MakeSequence(*this);
    _tween = t;
    return t;
}

tw::Tween PersonSlot::AnimateSlotCorrect() { return Replace(&PersonSlotBaseModel::AnimateSlotCorrect); }
tw::Tween PersonSlot::AnimateSlotWrong() { return Replace(&PersonSlotBaseModel::AnimateSlotWrong); }
tw::Tween PersonSlot::AnimateSlotWrongReturn() { return Replace(&PersonSlotBaseModel::AnimateSlotWrongReturn); }

// Not stored in _tween, so the icon's entrance neither stops a running selection or judgement
// animation nor is stopped by the next one.
tw::Tween PersonSlot::AnimateSolveIconEntrance() {
    tw::Tween t;
    if (auto* model = _activeModel.Get()) t = model->AnimateSolveIconEntrance();
    return t.IsValid() ? t : tw::Tween(tw::MakeSequence(*this));
}

std::shared_ptr<GameItem> PersonSlot::GetModelReward() {
    std::shared_ptr<GameItem> reward;
    if (auto* model = _activeModel.Get()) reward = model->GetReward();
    return reward ? reward : std::make_shared<GameItem>();
}

engine::Bounds PersonSlot::GetBounds() const {
    auto* model = _activeModel.Get();
    return model ? model->GetBounds() : engine::Bounds{};
}

tw::Tween PersonSlot::AnimateToSublevelItemState(SublevelItemState state, float duration) {
    return AnimateState(*this, state, [&](tw::Sequence& seq, SublevelItemState s) {
        PersonSlotBaseModel* model = _activeModel.Get();
        // Without a model nothing is appended to the sequence.
        if (!model) return;
        if (s == SublevelItemState::Inactive) seq.Append(model->AnimateStateInactive(duration));
        if (s == SublevelItemState::ActiveDisabled) seq.Append(model->AnimateStateActiveDisabled(duration));
        if (s == SublevelItemState::ActiveEnabled) seq.Append(model->AnimateStateActiveEnabled(duration));
    });
}

void PersonSlot::Update() {
    // The model gets its per-frame call only while the slot is selected.
    if (!_isSelected) return;
    if (auto* model = _activeModel.Get()) model->HandleSelectedUpdate();
}

}  // namespace kinloom
