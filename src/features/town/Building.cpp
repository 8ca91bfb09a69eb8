/*
 * Keeps one building's slots, built look and model tweens together. Persons are tied to
 * requirements by index alone, and one who does not fit that index is taken out, not moved to
 * another slot. Records enter through ReloadFromData and leave through ToData with one entry per
 * requirement. Methods that index the slots call SizePersons first, so slots and requirements can
 * share one loop index.
 */
#include "features/town/Building.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Particles.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweeners.h"
#include "features/town/BuildingModel.h"
#include "features/town/Town.h"

namespace kinloom {

Building* Building::GetFromCollider(const engine::BoxCollider2D& collider) {
    return collider.GetSceneObject().GetComponentInParent<Building>(Town::kColliderSearchDepth);
}

namespace {

// One slot per requirement: a person stays at its index while that slot exists and the person fits it; the
// others go to `handedBack`.
std::vector<TownPersonData> Fit(const std::vector<BuildingPersonReq>& reqs, std::vector<TownPersonData> persons,
                                std::vector<TownPersonData>* handedBack) {
    // All slots start empty, so an index without a fitting person needs no further work. With two
    // requirements and the persons A, empty, C, A stays at 0 if it fits, slot 1 stays empty, and C
    // at index 2 is handed back even if it would fit slot 1.
    std::vector<TownPersonData> slots(reqs.size(), TownPersonData::NewEmpty());
    for (size_t i = 0; i < persons.size(); ++i) {
        if (persons[i].IsEmpty()) continue;
        if (i < reqs.size() && persons[i].IsReqValid(reqs[i]))
            slots[i] = std::move(persons[i]);
        else if (handedBack)
            handedBack->push_back(std::move(persons[i]));
    }
    return slots;
}

}  // namespace

std::vector<TownPersonData> Building::FitToReqs(std::vector<TownPersonData> persons) {
    std::vector<TownPersonData> handedBack;
    personsData = Fit(PersonReqs, std::move(persons), &handedBack);
    return handedBack;
}

void Building::SizePersons() {
    // Only the lengths are compared, so once the slots are sized this moves nobody, not even a
    // person who does not fit.
    if (personsData.size() != PersonReqs.size()) FitToReqs(std::move(personsData));
}

const std::vector<TownPersonData>& Building::PersonsData() {
    SizePersons();
    return personsData;
}

void Building::SetPersonData(int index, TownPersonData person) {
    SizePersons();
    // An index outside the slots is ignored. The fit is not tested here, which is why the
    // requirement checks below test it again.
    if (index >= 0 && index < static_cast<int>(personsData.size())) personsData[static_cast<size_t>(index)] = std::move(person);
}

std::vector<TownPersonData> Building::ReloadFromData(const BuildingData& data) {
    isBuilt = data.IsBuilt;
    builtModelName = data.BuiltModelName;
    return FitToReqs(data.PersonsData);
}

// Being const, this cannot resize the slots; on a length mismatch it fits a copy and leaves
// personsData as it is.
BuildingData Building::ToData() const {
    // Every slot is written, the empty ones too.
    std::vector<TownPersonData> slots = personsData.size() == PersonReqs.size() ? personsData : Fit(PersonReqs, personsData, nullptr);
    return BuildingData(BuildingId, isBuilt, builtModelName, std::move(slots));
}

std::vector<BuildingPersonReq> Building::GetUnfulfilledReqs() {
    SizePersons();
    std::vector<BuildingPersonReq> open;
    for (size_t i = 0; i < PersonReqs.size(); ++i)
        if (personsData[i].IsEmpty() || !personsData[i].IsReqValid(PersonReqs[i])) open.push_back(PersonReqs[i]);
    return open;
}

bool Building::IsPersonReqValid() { return IsPersonReqValid(PersonsData()); }

bool Building::IsPersonReqValid(const std::vector<TownPersonData>& list) const {
    if (list.size() != PersonReqs.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].IsEmpty() || !list[i].IsReqValid(PersonReqs[i])) return false;
    return true;
}

bool Building::IsPersonReqSolvable(const std::vector<TownPersonData>& persons) {
    std::vector<BuildingPersonReq> open = GetUnfulfilledReqs();
    // Order matters because each pick is final. Say requirement A accepts P and Q, and B, with the
    // higher key, accepts only P: if A went first it would take P and leave B with nobody, while B
    // first takes P and A takes Q. Equal keys keep requirement order.
    std::stable_sort(open.begin(), open.end(),
                     [](const BuildingPersonReq& a, const BuildingPersonReq& b) { return a.SortKey() > b.SortKey(); });
    std::vector<const TownPersonData*> left;
    for (const TownPersonData& p : persons) left.push_back(&p);
    for (const BuildingPersonReq& req : open) {
        auto it = std::find_if(left.begin(), left.end(), [&](const TownPersonData* p) { return p->IsReqValid(req); });
        if (it == left.end()) return false;
        left.erase(it);
    }
    return true;
}

BuildingModel* Building::GetModel(const std::string& name) const {
    const std::string wanted = name.empty() ? BuildingModel::kDefaultName : name;
    BuildingModel* fallback = nullptr;
    for (const auto& ref : Models) {
        BuildingModel* model = ref.Get();
        if (!model) continue;
        if (model->ModelName == wanted) return model;
        // The default is remembered rather than returned, because a later entry may still carry
        // the wanted name.
        if (!fallback && model->ModelName == BuildingModel::kDefaultName) fallback = model;
    }
    return fallback;
}

void Building::ActivateModelExclusive(const std::string& name) {
    // The target is settled before any model is switched, as the loop below hides every model with
    // another name. If no model carries the target name either, all of them end up hidden.
    const bool known = !name.empty() && std::any_of(Models.begin(), Models.end(), [&](const engine::Ref<BuildingModel>& m) {
        return m && m->ModelName == name;
    });
    const std::string target = known ? name : BuildingModel::kDefaultName;
    for (const auto& ref : Models)
        if (BuildingModel* model = ref.Get()) model->SetModelActive(model->ModelName == target);
}

void Building::SetUpgradeIcon() {
    if (engine::SceneObject* icon = upgradeIcon.Get()) icon->SetActive(HaveExclusive());
}

void Building::SetBuildingActive(bool value) {
    GetSceneObject().SetActive(value);
    ActiveChangedCallback.InvokeCatching(this, value);
}

engine::tween::Sequence Building::AnimateBuild() {
    namespace tw = engine::tween;
    tw::Sequence sequence = tw::MakeSequence(*this);
    if (HousePoofParticle)
        sequence.AppendCallback(*this, [poof = HousePoofParticle] {
            if (engine::Particles* p = poof.Get()) p->Play();
        });
    BuildingModel* model = GetModel(builtModelName);
    if (engine::Transform* visual = model ? model->ModelTransform.Get() : nullptr) {
        // This takes effect at the call, not when the sequence reaches the tween, so the model is
        // not seen at full size during the poof.
        visual->SetLocalScale(0.f);
        sequence.Append(tw::Scale(*visual, model->NormalScale, _buildScaleDuration).SetEase(tw::Ease::OutBack, _buildEaseMult));
    }
    AnimateBuildCallback.InvokeCatching(this, sequence);
    return sequence;
}

engine::tween::Sequence Building::AnimateHighlight() {
    namespace tw = engine::tween;
    tw::Sequence sequence = tw::MakeSequence(*this);
    BuildingModel* model = GetModel(builtModelName);
    engine::Transform* visual = model ? model->ModelTransform.Get() : nullptr;
    if (!visual) return sequence;
    // The targets come from the model's normal scale, not its current one, so a repeated highlight
    // cannot drift. With the header's defaults a normal scale of 1 goes to 1.2, then 0.9, then
    // back to 1, taking 0.2 + 0.25 + 0.15 = 0.6 in all.
    const engine::Vec3 normal = model->NormalScale;
    sequence.Append(tw::Scale(*visual, normal * _highlightUpScale, _highlightUpDuration).SetEase(tw::Ease::OutSine))
        .Append(tw::Scale(*visual, normal * _highlightDownScale, _highlightDownDuration).SetEase(tw::Ease::InSine))
        .Append(tw::Scale(*visual, normal, _highlightNormalDuration).SetEase(tw::Ease::OutSine));
    return sequence;
}

}  // namespace kinloom
