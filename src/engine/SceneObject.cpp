/*
 * Implements the scene tree's node: it keeps its own flags, name and component list, and hands
 * creation, activation, attachment and destruction to the World. Local state is set before the
 * World is told, because lifecycle callbacks may run inside that call. The transform is created
 * with the object and is the first entry in components_.
 */
#include "engine/SceneObject.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/World.h"

namespace engine {

// The transform is stored directly instead of through Attach, so the World is not told of it; it
// is marked awoken and started here. transform_ takes the raw pointer before the move empties `t`.
SceneObject::SceneObject(World& world, std::string name, bool rect) : world_(&world), name_(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->object_ = this;
    t->isTransform_ = true;
    t->awoken_ = t->started_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    return Create(std::move(name), parent ? &parent->GetTransform() : nullptr);
}
SceneObject& SceneObject::Create(std::string name, Transform* parent) {
    return Engine::Current().GetWorld().CreateObject(std::move(name), parent, false);
}
SceneObject& SceneObject::CreateUI(std::string name, SceneObject* parent) {
    return CreateUI(std::move(name), parent ? &parent->GetTransform() : nullptr);
}
SceneObject& SceneObject::CreateUI(std::string name, Transform* parent) {
    return Engine::Current().GetWorld().CreateObject(std::move(name), parent, true);
}

void SceneObject::SetLayer(int layer) {
    // A refused layer leaves the old one in place: 31 is accepted, 32 is not.
    if (layer < 0 || layer > 31) {
        Log::Error("Engine", "SetLayer: layer " + std::to_string(layer) + " out of 0..31 on '" + name_ + "'");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    // Repeating the current value returns early, so the World hears only of real changes.
    if (activeSelf_ == active || !IsAlive()) return;
    activeSelf_ = active;
    world_->ActivationChanged(*this);
}

RectTransform* SceneObject::GetRectTransform() const { return transform_->AsRect(); }

SceneObject* SceneObject::GetParent() const {
    Transform* p = transform_->GetParent();
    return p ? &p->GetSceneObject() : nullptr;
}

Engine& SceneObject::GetEngine() const { return world_->GetEngine(); }

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The reference outlives the move below, which transfers ownership but leaves the component
    // where it is.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    world_->Attached(c);
}

void SceneObject::RemoveComponent(Component& component) { world_->Destroy(component, 0); }

SceneObject* SceneObject::FindChild(std::string_view path) const {
    Transform* t = transform_->Find(path);
    return t ? &t->GetSceneObject() : nullptr;
}

void SceneObject::DestroyImmediateAllChildren() {
    // A copy, because callbacks run during destruction may change the child list. One child's
    // callback may also destroy a sibling, hence the IsAlive check before each call.
    std::vector<Transform*> children = transform_->Children();
    for (Transform* c : children)
        if (c->IsAlive()) world_->DestroyImmediate(c->GetSceneObject());
}

// The World comes from the object itself, so the call does not depend on which engine is current.
void Destroy(SceneObject& object, double delaySeconds) { object.GetWorld().Destroy(object, delaySeconds); }
void Destroy(Component& component, double delaySeconds) {
    component.GetSceneObject().GetWorld().Destroy(component, delaySeconds);
}
void DestroyImmediate(SceneObject& object) { object.GetWorld().DestroyImmediate(object); }
void DestroyImmediate(Component& component) { component.GetSceneObject().GetWorld().DestroyImmediate(component); }

}  // namespace engine
