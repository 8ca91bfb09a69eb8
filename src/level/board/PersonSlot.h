#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/board/PersonSlotBaseModel.h"
#include "level/model/SublevelItemBase.h"

namespace engine {
class BoxCollider2D;
struct RaycastHit2D;
}  // namespace engine

namespace kinloom {

class GameItem;
class Person;

// A place of the family tree where a person belongs. It judges a drop by id, and hands its looks to the
// active visual model. A filled slot has its collider off: it takes nobody and no query finds it.
class PersonSlot : public engine::Component, public SublevelItemBase {
public:
    // The last slot (in the engine's hit order) among at most four colliders under the point.
    static PersonSlot* TryHitPersonSlot(engine::Vec3 worldPoint);
    static PersonSlot* GetFromRaycast(const engine::RaycastHit2D& hit);

    const std::vector<engine::Ref<Person>>& PossiblePersons() const { return _possiblePersons; }
    // The person whose place this is: the first it was made to take, whoever it accepts now.
    const std::string& OwnPersonId() const { return _ownPersonId; }
    bool IsPuttable() const;
    engine::Vec2 InnerSize() const { return _innerSize; }
    engine::Vec2 OuterSize() const;
    bool IsSelected() const { return _isSelected; }
    bool IsSolveShow() const { return _isSolveShow; }
    engine::Ref<PersonSlotBaseModel> ActiveModel() const { return _activeModel; }

    void AddPossiblePerson(Person& person);
    // The stage's drop rule sets who the slot takes as the player answers.
    void SetPossiblePersons(std::vector<engine::Ref<Person>> persons) { _possiblePersons = std::move(persons); }
    void SetSublevels(engine::Ref<Sublevel> sublevel);
    // Collider and the model's puttable view.
    void SetIsPuttable(bool value);
    void SetAsPuttableContext() { SetIsPuttable(true); }
    void SetAsUnputtableContext() { SetIsPuttable(false); }
    // Collider only.
    void SetColliderEnabled(bool value);
    // Switches to the look of that name, making it first if it is one of the looks not made yet.
    void SetModelActive(const std::string& modelName);
    // The first look of type T; the looks not made yet are made when none made so far is one.
    template <class T>
    T* GetModelByType() {
        if (T* t = FindModelByType<T>()) return t;
        if (_lateLooks.empty()) return nullptr;
        MakeLateLooks();
        return FindModelByType<T>();
    }
    // A card is accepted while the slot is puttable and one accepted person has its id.
    bool IsPersonPossible(const Person& person) const;
    void SetIsSelected(bool isSelected);
    void SetSolveIconEnabled(bool value);

    engine::tween::Tween AnimateSlotCorrect();
    engine::tween::Tween AnimateSlotWrong();
    engine::tween::Tween AnimateSlotWrongReturn();
    engine::tween::Tween AnimateSolveIconEntrance();
    // Never null: an empty bag without a model.
    std::shared_ptr<GameItem> GetModelReward();

    // ISublevelItem
    engine::Bounds GetBounds() const override;
    engine::tween::Tween AnimateToSublevelItemState(SublevelItemState state, float duration) override;

    // Filled by the slot's template.
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Vec2 _innerSize{1.23f, 1.23f};
    std::vector<engine::Ref<Person>> _possiblePersons;
    std::string _ownPersonId;
    bool _isSelected = false;
    bool _isSolveShow = false;
    engine::Ref<PersonSlotBaseModel> _activeModel;
    std::vector<engine::Ref<PersonSlotBaseModel>> _models;
    // Looks that hardly any slot shows (the festive ones), made under the slot when first asked for: a slot
    // is built with its normal look only.
    struct LateLook {
        const char* modelName;
        PersonSlotBaseModel& (*make)(engine::SceneObject& slotRoot);
    };
    std::vector<LateLook> _lateLooks;
    engine::tween::Tween _tween;

protected:
    void Update() override;

private:
    template <class T>
    T* FindModelByType() const {
        for (auto& model : _models)
            if (auto* t = dynamic_cast<T*>(model.Get())) return t;
        return nullptr;
    }
    // Makes the late look of that name (nullptr when there is none), or every late look left.
    PersonSlotBaseModel* MakeLateLook(const std::string& modelName);
    void MakeLateLooks();
    engine::tween::Tween Replace(engine::tween::Tween (PersonSlotBaseModel::*animate)());
    void KillTween();
};

}  // namespace kinloom
