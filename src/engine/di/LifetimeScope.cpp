/*
 * Resolves registered objects by type through a chain of scopes, and runs the lives of the entry
 * points it makes. Build() composes and then launches: components are injected, the remaining
 * entry points made, then Initialize, Start and StartAsync are called. Find() makes entry points
 * on demand, so they can be registered in any order whatever they depend on. TearDown() runs
 * backwards: child scopes, cancellation, Dispose, and finally the made objects in reverse order of
 * creation.
 */
#include "engine/di/LifetimeScope.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine::di {

LifetimeScope::LifetimeScope(std::string name, LifetimeScope* parent) : name_(std::move(name)), parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

LifetimeScope::~LifetimeScope() {
    TearDown();
    // Scopes do not own their children. Clearing the link ends a surviving child's lookups at
    // itself and keeps its destructor away from this freed scope.
    for (LifetimeScope* c : children_) c->parent_ = nullptr;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

void LifetimeScope::Index(const std::type_info& type, detail::Entry* entry, detail::Entry::Cast cast) {
    auto [it, added] = index_.try_emplace(std::type_index(type), entry, cast);
    if (!added) {
        Log::Warning("DI", "scope " + name_ + ": " + TypeName(type) + " is registered again; the later one is used");
        it->second = {entry, cast};
    }
}

void LifetimeScope::Unindex(std::type_index type, detail::Entry* entry) {
    auto it = index_.find(type);
    // The type may since have been registered again by another entry, whose index slot must stay.
    if (it != index_.end() && it->second.first == entry) index_.erase(it);
}

std::string LifetimeScope::MissingMessage(const std::string& typeName) const {
    // Reads from the inside out: a scope "level" within "game" gives "level <- game".
    std::string chain = name_;
    for (const LifetimeScope* p = parent_; p; p = p->parent_) chain += " <- " + p->name_;
    return "[DI] nothing is registered as " + typeName + " (scopes: " + chain + ")";
}

std::string LifetimeScope::Where(const char* what, const detail::Entry& e) const {
    return std::string("[DI] ") + what + " of " + e.typeName + " (scope " + name_ + ")";
}

void* LifetimeScope::Find(std::type_index type) {
    auto it = index_.find(type);
    // Only a type not indexed here goes to the parent. A local registration hides the parent's,
    // even when its object has been destroyed and the result is null.
    if (it == index_.end()) return parent_ ? parent_->Find(type) : nullptr;
    auto [entry, cast] = it->second;
    if (entry->engineObject && !entry->engineObject->alive) {
        Log::Warning("DI", "scope " + name_ + ": the registered " + entry->typeName + " was destroyed");
        return nullptr;
    }
    void* object = entry->object;
    if (!object && entry->kind == detail::Entry::Kind::EntryPoint) object = Make(*entry);
    // The object is held as a void pointer, so the cast stored for this type must turn it into the
    // type asked for.
    return object ? cast(object) : nullptr;
}

void* LifetimeScope::Make(detail::Entry& e) {
    if (e.object) return e.object;
    if (tornDown_) throw ResolveError("[DI] scope " + name_ + " is torn down: cannot make " + e.typeName);
    // A failed creation is not retried: each later request throws this shorter error, and
    // Compose() skips the entry.
    if (e.failed) throw ResolveError("[DI] " + e.typeName + " could not be made (scope " + name_ + ")");
    // If A needs B and B needs A, the second request for A arrives while A is still being made and
    // ends here instead of recursing forever.
    if (e.creating) throw ResolveError("[DI] " + e.typeName + " depends on itself (scope " + name_ + ")");
    e.creating = true;
    try {
        e.object = e.make(*this, e);
    } catch (...) {
        e.creating = false;
        e.failed = true;
        throw;
    }
    e.creating = false;
    // Added only after make returns, so dependencies made along the way come first: if A needs B,
    // the list is B, A, and teardown frees A before B.
    created_.push_back(&e);
    return e.object;
}

std::vector<RegistrationInfo> LifetimeScope::Registrations() const {
    std::vector<RegistrationInfo> out;
    for (const auto& e : entries_) {
        // The cast goes through int, so both Kind enums must list their values in the same order.
        RegistrationInfo info{e->typeName, static_cast<RegistrationInfo::Kind>(static_cast<int>(e->kind)), {}, false};
        if (e->initialize) info.calls.push_back(Call::Initialize);
        if (e->start) info.calls.push_back(Call::Start);
        if (e->startAsync) info.calls.push_back(Call::StartAsync);
        if (e->dispose) info.calls.push_back(Call::Dispose);
        // False for an entry whose types were all taken over by later registrations: it still runs
        // but cannot be resolved.
        for (const auto& [type, target] : index_) info.injectable = info.injectable || target.first == e.get();
        out.push_back(std::move(info));
    }
    return out;
}

void LifetimeScope::Build() {
    Compose();
    Launch();
}

void LifetimeScope::Compose() {
    if (composed_ || tornDown_) return;
    // Set before any work, so a nested call returns at once.
    composed_ = true;
    for (auto& e : entries_) {
        if (e->kind != detail::Entry::Kind::Component || !e->inject) continue;
        // Each entry has its own try, so one failure is logged and the rest still go on. An
        // injection may already make entry points through Find(); the next loop skips those.
        try {
            e->inject(e->object, *this);
        } catch (const std::exception& ex) {
            Log::Exception(Where("Inject", *e), ex);
        }
    }
    for (auto& e : entries_) {
        if (e->kind != detail::Entry::Kind::EntryPoint || e->object || e->failed) continue;
        try {
            Make(*e);
        } catch (const std::exception& ex) {
            Log::Exception(Where("creation", *e), ex);
        }
    }
}

void LifetimeScope::Launch() {
    // Does nothing if already composed, so Launch() can be called on its own.
    Compose();
    if (launched_ || tornDown_) return;
    launched_ = true;
    auto each = [this](auto member, const char* what) {
        for (auto& e : entries_) {
            // Entries without this callback, or whose object could not be made, are skipped.
            auto fn = (*e).*member;
            if (e->kind != detail::Entry::Kind::EntryPoint || !e->object || !fn) continue;
            try {
                fn(e->object);
            } catch (const std::exception& ex) {
                Log::Exception(Where(what, *e), ex);
            } catch (...) {
                Log::Error(Where(what, *e) + ": unknown exception");
            }
        }
    };
    each(&detail::Entry::initialize, "Initialize");
    // A separate pass: every Initialize has been called before the first Start.
    each(&detail::Entry::start, "Start");
    for (auto& e : entries_) {
        if (e->kind != detail::Entry::Kind::EntryPoint || !e->object || !e->startAsync) continue;
        try {
            Task<> flow = e->startAsync(e->object, Token());
            // The flow is tied to this scope before Forget() lets go of it.
            flow.TieTo(*this);
            flow.Forget();
        } catch (const std::exception& ex) {
            Log::Exception(Where("StartAsync", *e), ex);
        }
    }
}

void LifetimeScope::TearDown() noexcept {
    if (tornDown_) return;
    // Set first, so a nested TearDown() returns and Make() refuses to create objects during the
    // teardown.
    tornDown_ = true;
    // Children go first, since their objects may use ones resolved from this scope.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->TearDown();
    cancel_.Cancel();
    // Dispose pairs with Launch(): a scope that was only composed frees its objects without
    // calling it. The order is reverse registration, while the freeing below is reverse creation.
    if (launched_) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            auto& e = **it;
            if (e.kind != detail::Entry::Kind::EntryPoint || !e.object || !e.dispose) continue;
            try {
                e.dispose(e.object);
            } catch (const std::exception& ex) {
                Log::Exception(Where("Dispose", e), ex);
            } catch (...) {
                Log::Error(Where("Dispose", e) + ": unknown exception");
            }
        }
    }
    lifetime_.End();
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        (*it)->owned.reset();
        (*it)->object = nullptr;
    }
    created_.clear();
}

void LifetimeScope::InjectInto(Injectable& object) {
    try {
        object.Inject(*this);
    } catch (const std::exception& ex) {
        // The error stops here, so InjectTree() carries on with the other components.
        Log::Exception("[DI] Inject (scope " + name_ + ")", ex);
    }
}

void LifetimeScope::InjectTree(SceneObject& root) {
    root.VisitTree(true, [this](SceneObject& o) {
        for (const auto& c : o.Components())
            if (auto* injectable = dynamic_cast<Injectable*>(c.get())) InjectInto(*injectable);
        return true;
    });
}

SceneObject* LifetimeScope::Instantiate(const Prefab& prefab, SceneObject* parent, std::string name) {
    BuildHold hold;  // Awake waits until the injection is done
    SceneObject* root = engine::Instantiate(prefab, parent, std::move(name));
    // The hold lasts until the function returns, so it must stay in the same scope as this
    // injection.
    if (root) InjectTree(*root);
    return root;
}

}  // namespace engine::di
