/*
 * Owns the scenes and objects, keeps the tree they form, and drives component callbacks from Awake
 * to OnDestroy. Unlink and Link make the tree changes, Enliven and Disable pair OnEnable with
 * OnDisable, and the update list holds the components between those two calls. Destroy only marks
 * and queues; the destroy phase tears the queue down and then frees the memory. Callbacks may
 * create, destroy or disable anything while a loop runs, so loops work on copies, weak references
 * or indices, and dead objects stay allocated until FreeDead.
 */
#include "engine/World.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/TypeName.h"

namespace engine {

namespace {
// Destroy rounds are capped so that an OnDestroy that keeps making objects cannot hang the frame; what the
// cap leaves standing is named, or it would be missed.
constexpr int kTearDownRounds = 8;
constexpr int kDestroyQueueRounds = 16;
// With 13 objects left, the log names the first 10 and ends with ", and 3 more".
constexpr size_t kNamesListed = 10;

template <class Objects, class NameOf>
void LogRoundCap(const std::string& what, int rounds, const Objects& left, NameOf nameOf) {
    std::string names;
    size_t listed = 0;
    for (const auto& o : left) {
        if (listed == kNamesListed) {
            names += ", and " + std::to_string(left.size() - listed) + " more";
            break;
        }
        names += (listed++ ? ", '" : "'") + nameOf(o) + "'";
    }
    Log::Warning("Engine", what + " stopped after " + std::to_string(rounds) + " rounds; still standing: " + names);
}

std::string NameOfObject(const SceneObject* o) { return o->GetName(); }

}  // namespace

World::World(Engine& engine) : engine_(engine) { activeScene_ = &CreateScene("Default"); }

World::~World() { DestroyAll(); }

// An exception from a callback ends here in the log, so one failing component does not keep the
// others from their turn. typeid on the reference names the component's actual class.
void World::Guarded(Component& c, const char* what, void (Component::*method)()) {
    try {
        (c.*method)();
    } catch (...) {
        Log::Exception(std::string(what) + " of " + TypeName(typeid(c)) + " on '" + c.GetName() + "'",
                       std::current_exception());
    }
}

// --- objects and the tree ---------------------------------------------------------------------

SceneObject& World::CreateObject(std::string name, Transform* parent, bool rect) {
    // Only a parent already torn down is turned away. One that is merely marked for destruction is
    // still accepted, and its new child is marked with it below.
    if (parent && !parent->IsAlive()) {
        Log::Error("Engine", "'" + name + "' made under a destroyed parent: made as a root instead");
        parent = nullptr;
    }
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), rect)));
    SceneObject& o = *objects_.back();
    if (!parent) {
        // There may be no active scene, after the last one was unloaded or null was set, so a root
        // makes one on demand.
        if (!activeScene_) activeScene_ = &CreateScene("Default");
        o.scene_ = activeScene_;
    }
    Link(o, parent);
    o.activeInHierarchy_ = !parent || parent->GetSceneObject().activeInHierarchy_;
    // The parent's subtree was marked before this object existed, so the mark has to be passed on
    // here.
    if (parent && parent->IsDestroying()) MarkDestroying(o);
    return o;
}

// Takes the object out of its parent's children or its scene's roots. scene_ is left as it was, so
// a later Link without a parent makes the object a root of that same scene.
void World::Unlink(SceneObject& o) {
    Transform& t = o.GetTransform();
    if (t.parent_) {
        auto& ch = t.parent_->children_;
        ch.erase(std::remove(ch.begin(), ch.end(), &t), ch.end());
        t.parent_ = nullptr;
    } else if (o.scene_) {
        auto& roots = o.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &o), roots.end());
    }
}

// Expects an object that Unlink has already detached, or it would be listed twice. A negative or
// too large index appends. The index counts the list without the object: moving A to 1 in A, B, C
// inserts into B, C and gives B, A, C.
void World::Link(SceneObject& o, Transform* parent, int index) {
    Transform& t = o.GetTransform();
    if (parent) {
        SetSceneOfTree(o, parent->GetSceneObject().scene_);
        auto& ch = parent->children_;
        ch.insert(index < 0 || index > static_cast<int>(ch.size()) ? ch.end() : ch.begin() + index, &t);
        t.parent_ = parent;
    } else if (o.scene_) {
        auto& roots = o.scene_->roots_;
        roots.insert(index < 0 || index > static_cast<int>(roots.size()) ? roots.end() : roots.begin() + index, &o);
    }
    t.InvalidateForced();
}

void World::SetSceneOfTree(SceneObject& o, Scene* scene) {
    // A tree shares one scene, so a matching node means its descendants match too and the walk can
    // stop.
    if (o.scene_ == scene) return;
    o.scene_ = scene;
    for (Transform* c : o.GetTransform().children_) SetSceneOfTree(c->GetSceneObject(), scene);
}

// An object that is missing from its list, as after Unlink, gets the list's size; one with neither
// parent nor scene gets 0.
int World::SiblingIndex(const SceneObject& o) const {
    const Transform& t = o.GetTransform();
    if (t.parent_) {
        auto& ch = t.parent_->children_;
        return static_cast<int>(std::find(ch.begin(), ch.end(), &t) - ch.begin());
    }
    if (!o.scene_) return 0;
    auto& roots = o.scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &o) - roots.begin());
}

void World::SetSiblingIndex(SceneObject& o, int index) {
    Transform* parent = o.GetTransform().parent_;
    Unlink(o);
    // Link reads a negative index as "append", so it is raised to 0 here to mean first.
    Link(o, parent, std::max(index, 0));
}

// Lists the subtree depth first, parents before children and siblings in order: A with children B
// and C, and D under B, gives A, B, D, C. Dead nodes are left out but their children are still
// visited, which lets TearDown find objects added under a root that has already died.
std::vector<SceneObject*> World::AliveSubtree(SceneObject& root) {
    std::vector<SceneObject*> out;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        if (o->IsAlive()) out.push_back(o);
        auto& ch = o->GetTransform().children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
    return out;
}

// --- scenes -----------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name) {
    // The scene is held by pointer, so the returned reference survives growth of the list and
    // lasts until the scene is unloaded.
    auto scene = std::make_unique<Scene>(nextSceneId_++, std::move(name));
    Scene& ref = *scene;
    // The kept scene stays last, so tree order visits it last.
    scenes_.insert(keptScene_ ? scenes_.end() - 1 : scenes_.end(), std::move(scene));
    return ref;
}

void World::SetActiveScene(Scene* scene) {
    if (scene && scene == keptScene_) {
        Log::Warning("Engine", "the kept scene cannot be the active scene");
        return;
    }
    // Null is accepted: the next root object then brings a new "Default" scene.
    activeScene_ = scene;
}

Scene& World::GetKeptScene() {
    if (!keptScene_) {
        // Appended at the end, where CreateScene keeps it by inserting new scenes in front of it.
        scenes_.push_back(std::make_unique<Scene>(nextSceneId_++, "Kept"));
        keptScene_ = scenes_.back().get();
    }
    return *keptScene_;
}

// The first scene of that name wins. The kept scene is passed over here, but FindSceneById does
// return it.
Scene* World::FindScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->GetName() == name && s.get() != keptScene_) return s.get();
    return nullptr;
}

Scene* World::FindSceneById(int id) const {
    for (auto& s : scenes_)
        if (s->id_ == id) return s.get();
    return nullptr;
}

// Moves the whole tree the object belongs to, not just the object.
void World::Keep(SceneObject& object) {
    if (!object.IsAlive()) return;
    SceneObject& root = object.GetTransform().GetRoot()->GetSceneObject();
    if (root.scene_ == &GetKeptScene()) return;
    // The order matters: Unlink needs the old scene_ to find the right root list, and Link needs
    // the new one to choose where to insert.
    Unlink(root);
    SetSceneOfTree(root, keptScene_);
    Link(root, nullptr);
}

// The scope hears of the unloading while the objects still stand, and is released only after they
// have been torn down. An exception from it is logged and the unloading goes on.
void World::UnloadScene(Scene& scene) {
    if (&scene == keptScene_) {
        Log::Warning("Engine", "the kept scene is not unloaded");
        return;
    }
    scene.loaded_ = false;
    if (scene.scope_) {
        try {
            scene.scope_->OnUnloading(scene);
        } catch (...) {
            Log::Exception("unloading scene " + scene.name_, std::current_exception());
        }
    }
    // If this is the active scene it stays so during the rounds, so roots made by OnDestroy land
    // in it and are caught by the next round. The root list is copied because TearDown removes
    // entries from it.
    for (int round = 0; round < kTearDownRounds && !scene.roots_.empty(); ++round) {
        std::vector<SceneObject*> roots = scene.roots_;
        for (SceneObject* r : roots) TearDown(*r);
    }
    if (!scene.roots_.empty())
        LogRoundCap("unloading scene " + scene.name_, kTearDownRounds, scene.roots_, NameOfObject);
    scene.scope_.reset();
    if (activeScene_ == &scene) activeScene_ = nullptr;
    std::erase_if(scenes_, [&](auto& s) { return s.get() == &scene; });
    // The first remaining scene other than the kept one takes over. If there is none, activeScene_
    // stays null until CreateObject needs it.
    if (!activeScene_)
        for (auto& s : scenes_)
            if (s.get() != keptScene_) {
                activeScene_ = s.get();
                break;
            }
}

// --- lifecycle --------------------------------------------------------------------------------

void World::Attached(Component& c) {
    // A component added to a dying object takes over its mark, which keeps Start and Update from
    // running on it.
    if (c.object_->IsDestroying()) c.MarkDestroying();
    Enliven(c);
}

// Brings a component as far as its state allows: Awake once in its life, even when disabled, then
// OnEnable if it is enabled. It can be called repeatedly, since the flags stop a second Awake or
// an unpaired OnEnable.
void World::Enliven(Component& c) {
    if (!c.IsAlive() || c.isTransform_) return;
    SceneObject& o = *c.object_;
    if (!o.activeInHierarchy_) return;
    // While a hold is on, the component is only queued; pendingAwake_ keeps it from being queued
    // twice.
    if (holdDepth_ > 0) {
        if (!c.pendingAwake_) {
            c.pendingAwake_ = true;
            pendingLifecycle_.emplace_back(&c);
        }
        return;
    }
    if (!c.awoken_) {
        // Set before the call, so that a nested Enliven from inside Awake does not run Awake
        // again.
        c.awoken_ = true;
        Guarded(c, "Awake", &Component::Awake);
        // Awake may have destroyed the component or switched its object off, and then OnEnable
        // must not follow.
        if (!c.IsAlive() || !o.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        // Listed before the callback, so a component that disables itself in OnEnable is taken off
        // again. Listing it afterwards would leave a disabled component being updated.
        AddToUpdate(c);
        Guarded(c, "OnEnable", &Component::OnEnable);
    }
}

void World::Disable(Component& c) {
    // OnDisable runs only as the answer to an earlier OnEnable, so a component that never got that
    // far is left alone.
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    RemoveFromUpdate(c);
    Guarded(c, "OnDisable", &Component::OnDisable);
}

void World::ComponentEnabledChanged(Component& c) {
    if (c.enabled_)
        Enliven(c);
    else
        Disable(c);
}

void World::ActivationChanged(SceneObject& object) {
    SceneObject* parent = object.GetParent();
    bool parentActive = !parent || parent->activeInHierarchy_;
    // Flags first, for the whole subtree, so callbacks see a consistent tree.
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        SceneObject* p = o->GetParent();
        // A parent is popped before its children, so its flag is already the new one. The starting
        // object may have no parent, hence the separate case.
        bool now = (o == &object ? parentActive : p->activeInHierarchy_) && o->activeSelf_;
        // An unchanged flag ends the walk down this branch: when A is switched off, a child B that
        // was already off by itself is skipped with everything under it.
        if (now == o->activeInHierarchy_ || !o->IsAlive()) continue;
        o->activeInHierarchy_ = now;
        changed.push_back(o);
        auto& ch = o->GetTransform().children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
    for (SceneObject* o : changed) {
        // Copied because callbacks may add or remove components. A removed one stays allocated in
        // deadComponents_, so its pointer can still be asked whether it is alive.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->IsAlive()) continue;
            // Read again for each component, as an earlier callback may have switched the object
            // back.
            if (o->activeInHierarchy_)
                Enliven(*c);
            else
                Disable(*c);
        }
    }
}

void World::AddToUpdate(Component& c) {
    // updateIndex_ is the component's place in updates_, and a negative value means it is not
    // listed.
    if (c.updateIndex_ >= 0) return;
    c.updateIndex_ = static_cast<int>(updates_.size());
    updates_.push_back(&c);
    if (!c.started_) pendingStart_.emplace_back(&c);
}

// Leaves a null hole instead of erasing, so a loop running over updates_ keeps its positions.
// CompactUpdates closes the holes later.
void World::RemoveFromUpdate(Component& c) {
    if (c.updateIndex_ < 0) return;
    updates_[c.updateIndex_] = nullptr;
    c.updateIndex_ = -1;
    ++updateHoles_;
}

void World::CompactUpdates() {
    // Moving entries during a loop would make it skip or repeat components, so holes wait until no
    // loop is running.
    if (iterating_ > 0 || updateHoles_ == 0) return;
    size_t w = 0;
    for (Component* c : updates_)
        if (c) {
            c->updateIndex_ = static_cast<int>(w);
            // Entries slide down in order: A, null, C becomes A, C, and C's index goes from 2 to
            // 1.
            updates_[w++] = c;
        }
    updates_.resize(w);
    updateHoles_ = 0;
}

void World::HoldLifecycle() { ++holdDepth_; }

// Holds nest, and only the release of the last one runs what has been queued. A release without a
// hold is ignored.
void World::ReleaseLifecycle() {
    if (holdDepth_ == 0) return;
    if (--holdDepth_ == 0) RunPendingLifecycle();
}

void World::RunPendingLifecycle() {
    // Callbacks can queue more work by taking holds of their own, so the queue is checked again
    // after each batch. If one of them leaves a hold on, the rest waits for its release.
    while (holdDepth_ == 0 && !pendingLifecycle_.empty()) {
        auto pending = std::move(pendingLifecycle_);
        pendingLifecycle_.clear();
        // Tree order, walking only the subtrees that hold pending components.
        std::unordered_map<const SceneObject*, size_t> order;
        std::vector<SceneObject*> tops;
        for (auto& r : pending)
            if (Component* c = r.Get()) {
                SceneObject* top = &c->object_->GetTransform().GetRoot()->GetSceneObject();
                if (std::find(tops.begin(), tops.end(), top) == tops.end()) tops.push_back(top);
            }
        // Ranks each root by scene, then by place among that scene's roots: the second root of the
        // first scene has rank {0, 1}.
        std::unordered_map<const SceneObject*, std::pair<size_t, size_t>> topRank;
        for (size_t si = 0; si < scenes_.size(); ++si) {
            size_t sceneRank = scenes_[si].get() == keptScene_ ? scenes_.size() : si;
            auto& roots = scenes_[si]->roots_;
            for (size_t ri = 0; ri < roots.size(); ++ri) topRank[roots[ri]] = {sceneRank, ri};
        }
        std::sort(tops.begin(), tops.end(), [&](SceneObject* a, SceneObject* b) { return topRank[a] < topRank[b]; });
        size_t next = 0;
        // One counter runs through all the sorted trees, so a single number orders objects across
        // scenes.
        for (SceneObject* top : tops)
            for (SceneObject* o : AliveSubtree(*top)) order[o] = next++;
        std::vector<std::pair<std::pair<size_t, size_t>, Component*>> sorted;
        for (auto& r : pending) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before Enliven runs, so the component can be queued again if a hold is on by
            // then.
            c->pendingAwake_ = false;
            auto& comps = c->object_->components_;
            size_t ci = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }) - comps.begin();
            // The key is the object's place in the tree, then the component's place on its object:
            // {4, 0} wakes before {4, 2}, and both before {5, 0}.
            sorted.push_back({{order[c->object_], ci}, c});
        }
        std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // Turned into references because one component's Awake may destroy others still waiting in
        // this batch.
        std::vector<Ref<Component>> refs;
        for (auto& [key, c] : sorted) refs.emplace_back(c);
        for (auto& r : refs)
            if (Component* c = r.Get()) Enliven(*c);
    }
}

void World::RunUpdate() {
    ++iterating_;
    // Taken out first, so a component enabled during these Starts goes into the new list and
    // starts in the next RunUpdate. Until then started_ is false and it gets no Update.
    auto starts = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : starts) {
        Component* c = r.Get();
        // One disabled before its Start is dropped here and queued again by AddToUpdate when
        // re-enabled. Switching off and on before this point queues it twice, and started_ filters
        // out the second entry.
        if (!c || c->started_ || !c->enableCalled_ || c->IsDestroying()) continue;
        c->started_ = true;
        Guarded(*c, "Start", &Component::Start);
    }
    // Goes by index because a callback may append to updates_ and move its storage.
    for (size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && !c->IsDestroying()) Guarded(*c, "Update", &Component::Update);
    }
    --iterating_;
    CompactUpdates();
}

void World::RunLateUpdate() {
    ++iterating_;
    for (size_t i = 0; i < updates_.size(); ++i) {
        Component* c = updates_[i];
        if (c && c->started_ && !c->IsDestroying()) Guarded(*c, "LateUpdate", &Component::LateUpdate);
    }
    --iterating_;
    CompactUpdates();
}

// --- destroying -------------------------------------------------------------------------------

void World::MarkDestroying(SceneObject& object) {
    for (SceneObject* o : AliveSubtree(object)) {
        o->MarkDestroying();
        for (auto& c : o->components_)
            if (c->IsAlive()) c->MarkDestroying();
    }
}

void World::Destroy(SceneObject& object, double delaySeconds) {
    if (!object.IsAlive()) return;
    if (delaySeconds > 0) {
        // Nothing is marked yet, so the object goes on updating until the time comes: a 2 second
        // delay asked for at 5 seconds falls due at 7.
        delayed_.push_back({engine_.GetTime().TimeNs() + Time::FromSeconds(delaySeconds), Ref<EngineObject>(&object)});
        return;
    }
    // Already queued, or inside a tree that is, so it needs no entry of its own.
    if (object.IsDestroying()) return;
    MarkDestroying(object);
    destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& c, double delaySeconds) {
    if (!c.IsAlive()) return;
    if (c.isTransform_) {
        Log::Error("Engine", "the transform of '" + c.GetName() + "' cannot be destroyed; destroy the object");
        return;
    }
    if (delaySeconds > 0) {
        delayed_.push_back({engine_.GetTime().TimeNs() + Time::FromSeconds(delaySeconds), Ref<EngineObject>(&c)});
        return;
    }
    if (c.IsDestroying()) return;
    c.MarkDestroying();
    destroyQueue_.emplace_back(&c);
}

void World::DestroyImmediate(SceneObject& object) { TearDown(object); }

void World::DestroyImmediate(Component& c) {
    if (c.isTransform_) {
        Log::Error("Engine", "the transform of '" + c.GetName() + "' cannot be destroyed; destroy the object");
        return;
    }
    TearDown(c);
}

// Works in passes over the whole tree: mark, OnDisable, OnDestroy, then end the lifetimes.
// Callbacks of one object can therefore still reach the others alive. Memory is not freed here,
// since callers may still hold pointers to these objects.
void World::TearDown(SceneObject& object) {
    if (!object.IsAlive()) return;
    Unlink(object);
    // Objects made under the dying tree by its own callbacks die with it.
    for (int round = 0;; ++round) {
        std::vector<SceneObject*> tree = AliveSubtree(object);
        if (tree.empty()) break;
        if (round == kTearDownRounds) {
            LogRoundCap("destroying '" + object.GetName() + "'", kTearDownRounds, tree, NameOfObject);
            break;
        }
        for (SceneObject* o : tree) {
            o->MarkDestroying();
            for (auto& c : o->components_)
                if (c->IsAlive()) c->MarkDestroying();
        }
        // A fresh copy for each pass, as callbacks may change an object's component list.
        // Transforms are left out because they receive no callbacks.
        auto snapshot = [](SceneObject* o) {
            std::vector<Component*> comps;
            for (auto& c : o->components_)
                if (c->IsAlive() && !c->isTransform_) comps.push_back(c.get());
            return comps;
        };
        for (SceneObject* o : tree)
            for (Component* c : snapshot(o))
                if (c->IsAlive()) Disable(*c);
        // A component that never had its Awake gets no OnDestroy either.
        for (SceneObject* o : tree)
            for (Component* c : snapshot(o))
                if (c->IsAlive() && c->awoken_) Guarded(*c, "OnDestroy", &Component::OnDestroy);
        // Backwards, so children end before their parents and later components before earlier
        // ones.
        for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
            SceneObject* o = *it;
            for (auto c = o->components_.rbegin(); c != o->components_.rend(); ++c) {
                if (!(*c)->IsAlive()) continue;
                // Disable has normally done this, but a callback may have enabled the component
                // again since.
                RemoveFromUpdate(**c);
                (*c)->GetLifetime().End();
                (*c)->MarkDead();
            }
            o->GetLifetime().End();
            o->MarkDead();
        }
        anyDead_ = true;
    }
}

void World::TearDown(Component& c) {
    if (!c.IsAlive()) return;
    c.MarkDestroying();
    Disable(c);
    if (c.awoken_) Guarded(c, "OnDestroy", &Component::OnDestroy);
    // Its own callbacks may have torn it down already, and then the rest has been done.
    if (!c.IsAlive()) return;
    RemoveFromUpdate(c);
    c.GetLifetime().End();
    c.MarkDead();
    auto& comps = c.object_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; });
    if (it != comps.end()) {
        // Kept until FreeDead rather than deleted, because this can be running inside one of the
        // component's own methods or a loop that holds its pointer.
        deadComponents_.push_back(std::move(*it));
        comps.erase(it);
    }
}

// Turns due delayed requests into ordinary ones, tears the queue down in rounds, and frees the
// dead last, when these loops no longer hold pointers to them.
void World::RunDestroyPhase() {
    int64_t now = engine_.GetTime().TimeNs();
    std::vector<Ref<EngineObject>> due;
    std::erase_if(delayed_, [&](Delayed& d) {
        // An entry whose target is already gone leaves the list at once, whatever its due time;
        // the loop below skips it.
        if (d.dueNs > now && d.target) return false;
        due.push_back(d.target);
        return true;
    });
    for (auto& r : due) {
        EngineObject* e = r.Get();
        if (!e) continue;
        if (auto* o = dynamic_cast<SceneObject*>(e))
            Destroy(*o, 0);
        else if (auto* c = dynamic_cast<Component*>(e))
            Destroy(*c, 0);
    }
    // Destroys asked for by OnDestroy handlers still happen in this phase.
    for (int round = 0; round < kDestroyQueueRounds && !destroyQueue_.empty(); ++round) {
        // Moved out so that requests made by the callbacks collect in an empty queue for the next
        // round.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& r : queue) {
            EngineObject* e = r.Get();
            if (!e) continue;
            if (auto* o = dynamic_cast<SceneObject*>(e))
                TearDown(*o);
            else if (auto* c = dynamic_cast<Component*>(e))
                TearDown(*c);
        }
    }
    std::vector<EngineObject*> waiting;
    // Entries whose target has died in the meantime read as null and are not reported.
    for (auto& r : destroyQueue_)
        if (EngineObject* e = r.Get()) waiting.push_back(e);
    if (!waiting.empty())  // they wait for the next frame's destroy phase
        LogRoundCap("the destroy phase", kDestroyQueueRounds, waiting, [](EngineObject* e) {
            if (auto* c = dynamic_cast<Component*>(e)) return TypeName(typeid(*c)) + " on " + c->GetName();
            return static_cast<SceneObject*>(e)->GetName();
        });
    FreeDead();
}

void World::FreeDead() {
    // Takes no effect while an update loop is running; the holes then wait for the end of that
    // loop.
    CompactUpdates();
    deadComponents_.clear();
    // Spares the scan over all objects when no object has died since the last time.
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

// Tears down the scenes' roots first, then whatever else is still alive, and finally clears the
// queues. Objects made meanwhile never wake, so they get no OnDestroy.
void World::DestroyAll() {
    ++holdDepth_;  // nothing made while ending wakes up
    for (int round = 0; round < kTearDownRounds; ++round) {
        std::vector<SceneObject*> roots;
        for (auto& s : scenes_)
            for (SceneObject* r : s->roots_) roots.push_back(r);
        if (roots.empty()) break;
        for (SceneObject* r : roots) TearDown(*r);
    }
    // By index: an OnDestroy may make more objects (and grow the list); they go in the next round.
    for (int round = 0; round < kTearDownRounds; ++round) {
        bool any = false;
        for (size_t i = 0, n = objects_.size(); i < n; ++i)
            if (objects_[i]->IsAlive()) {
                TearDown(*objects_[i]);
                any = true;
            }
        if (!any) break;
    }
    std::vector<SceneObject*> left;
    for (auto& o : objects_)
        if (o->IsAlive()) left.push_back(o.get());
    if (!left.empty()) LogRoundCap("ending the world", kTearDownRounds, left, NameOfObject);
    // Lowered directly, as ReleaseLifecycle would run the queued Awakes that are about to be
    // discarded.
    --holdDepth_;
    pendingLifecycle_.clear();
    pendingStart_.clear();
    destroyQueue_.clear();
    delayed_.clear();
    iterating_ = 0;
    FreeDead();
    updates_.clear();
}

// --- queries ----------------------------------------------------------------------------------

SceneObject* World::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    VisitAll(false, [&](SceneObject& o) {
        // The first match turns the visitor's result to false; until then it returns true.
        if (o.CompareTag(tag)) found = &o;
        return !found;
    });
    return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    VisitAll(false, [&](SceneObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return true;
    });
    return out;
}

// Splits off the root's name: "Canvas/Panel/Title" looks for a root "Canvas" and then for
// "Panel/Title" below it. The first living root of that name decides, so a miss under it gives
// nullptr without trying later roots with the same name.
SceneObject* World::Find(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& s : scenes_)
        for (SceneObject* r : s->roots_)
            if (r->IsAlive() && r->GetName() == rootName)
                return slash == std::string_view::npos ? r : r->FindChild(path.substr(slash + 1));
    return nullptr;
}

BuildHold::BuildHold() : BuildHold(Engine::Current().GetWorld()) {}
// Holds the lifecycle for the length of a scope, so a tree can be built completely before any
// Awake runs. Leaving the outermost hold runs the waiting callbacks inside the destructor.
BuildHold::BuildHold(World& world) : world_(world) { world_.HoldLifecycle(); }
BuildHold::~BuildHold() { world_.ReleaseLifecycle(); }

}  // namespace engine
