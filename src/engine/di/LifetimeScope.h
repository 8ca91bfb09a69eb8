#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/EngineObject.h"
#include "engine/Lifetime.h"
#include "engine/Scene.h"
#include "engine/TypeName.h"
#include "engine/task/CancelToken.h"
#include "engine/task/Task.h"

// Dependency injection with scopes.
//
//   di::LifetimeScope global("Global");
//   global.RegisterEntryPoint<StartUpService>([](di::LifetimeScope& s) {
//       return std::make_unique<StartUpService>(s.Resolve<SceneLoader>());
//   }).NotInjectable();
//   global.RegisterComponent(sceneLoader);              // an existing object: injected, not created
//   global.RegisterInstance(bus);                       // an existing object, neither injected nor created
//   global.RegisterEntryPoint<GameService>(factory).As<IGameService>();
//   global.Build();                                     // see Compose() and Launch()
//   di::LifetimeScope lobby("Lobby", &global);          // resolves what it lacks from its parent
//
// A scene's scope: its builder registers the scene's components and hands the scope to the scene
// (`scene.SetScope(std::move(scope))`); the scene loader then composes it after the builder (before Awake),
// launches it once the objects woke, and tears it down before the scene's objects are destroyed.
// Views made at run time go through the scope: `scope.Instantiate(prefab, parent)` injects every
// di::Injectable component of the new tree, in tree order, before its Awake.
//
// Entry points are made by their factories, one per scope, with their dependencies resolved there
// (constructors only store what they get). The container calls `void Initialize()`, `void Start()`,
// `Task<> StartAsync(CancelToken)` and `void Dispose()` only where the registration says so:
//   global.RegisterEntryPoint<RaceService>(factory, di::Calls<di::Call::Start>{}, di::Skips<di::Call::Initialize>{});
//   global.RegisterEntryPoint<RemoteConfigService>(factory, di::Skips<di::Call::Initialize>{});
// A class with a method of one of these names must have it listed in one of the two (it does not compile
// otherwise), so a method is never called, or left uncalled, by accident of its name. Scene components and
// run-time views receive their dependencies in `void Inject(di::Resolver&)` (views through di::Injectable).
// A service whose coroutines and callbacks must end with the scope returns the scope's lifetime from its own
// `Lifetime& GetLifetime()` (its factory hands it `s.GetLifetime()`).

namespace engine {
class SceneObject;
struct Prefab;
}  // namespace engine

namespace engine::di {

// A type that cannot be resolved: not registered in the scope or its parents, its factory failed, or it
// depends on itself. The message names the type.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resolver {
public:
    template <class T>
    T& Resolve() {
        if (void* p = Find(typeid(T))) return *static_cast<T*>(p);
        throw ResolveError(MissingMessage(TypeName<T>()));
    }
    template <class T>
    T* TryResolve() {
        return static_cast<T*>(Find(typeid(T)));
    }

protected:
    virtual ~Resolver() = default;
    // The object registered as `type` here or in a parent, made on first use; nullptr when none is.
    virtual void* Find(std::type_index type) = 0;
    virtual std::string MissingMessage(const std::string& typeName) const = 0;
};

// A component built at run time (a window loaded by key) that receives its dependencies before its Awake.
class Injectable {
public:
    virtual ~Injectable() = default;
    virtual void Inject(Resolver& resolver) = 0;
};

enum class Call { Initialize, Start, StartAsync, Dispose };

template <class T>
concept HasInitialize = requires(T& t) { t.Initialize(); };
template <class T>
concept HasStart = requires(T& t) { t.Start(); };
template <class T>
concept HasStartAsync = requires(T& t, CancelToken c) {
    { t.StartAsync(c) } -> std::same_as<Task<>>;
};
template <class T>
concept HasDispose = requires(T& t) { t.Dispose(); };
template <class T>
concept HasInject = requires(T& t, Resolver& r) { t.Inject(r); };

// The lifecycle calls an entry point's registration asks for, and the methods of those names it leaves alone.
// Two distinct templates, told apart by type wherever they are passed.
template <Call... C>
struct Calls {
    static constexpr bool Lists(Call c) { return ((c == C) || ...); }
};
template <Call... C>
struct Skips {
    static constexpr bool Lists(Call c) { return ((c == C) || ...); }
};

namespace detail {
template <class Tag>
struct CallsTag : std::false_type {};
template <Call... C>
struct CallsTag<Calls<C...>> : std::true_type {};
template <class Tag>
struct SkipsTag : std::false_type {};
template <Call... C>
struct SkipsTag<Skips<C...>> : std::true_type {};
// The tag among `Tags` that `Is` picks, or `Empty`.
template <template <class> class Is, class Empty, class... Tags>
struct TagOf {
    using type = Empty;
};
template <template <class> class Is, class Empty, class First, class... Rest>
struct TagOf<Is, Empty, First, Rest...> {
    using type = std::conditional_t<Is<First>::value, First, typename TagOf<Is, Empty, Rest...>::type>;
};
}  // namespace detail

// What a registration may pass after its factory: at most one di::Calls and at most one di::Skips, in any order.
template <class... Tags>
concept LifecycleTags = ((detail::CallsTag<Tags>::value || detail::SkipsTag<Tags>::value) && ...) &&
                        (int(detail::CallsTag<Tags>::value) + ... + 0) <= 1 &&
                        (int(detail::SkipsTag<Tags>::value) + ... + 0) <= 1;

template <class T>
constexpr bool HasCall(Call c) {
    switch (c) {
        case Call::Initialize: return HasInitialize<T>;
        case Call::Start: return HasStart<T>;
        case Call::StartAsync: return HasStartAsync<T>;
        case Call::Dispose: return HasDispose<T>;
    }
    return false;
}
// A method T has is listed exactly once; a call T cannot take is listed nowhere.
template <class T, class Called, class Skipped>
constexpr bool CallDeclared(Call c) {
    return HasCall<T>(c) ? Called::Lists(c) != Skipped::Lists(c) : !Called::Lists(c) && !Skipped::Lists(c);
}
template <class T, class Called, class Skipped>
concept LifecycleDeclared = CallDeclared<T, Called, Skipped>(Call::Initialize) &&
                            CallDeclared<T, Called, Skipped>(Call::Start) &&
                            CallDeclared<T, Called, Skipped>(Call::StartAsync) &&
                            CallDeclared<T, Called, Skipped>(Call::Dispose);

class LifetimeScope;

namespace detail {
struct Entry {
    enum class Kind { Component, Instance, EntryPoint };
    using Cast = void* (*)(void*);
    Kind kind;
    std::string typeName;
    void* object = nullptr;
    std::unique_ptr<void, void (*)(void*)> owned{nullptr, nullptr};
    std::function<void*(LifetimeScope&, Entry&)> make;
    void (*initialize)(void*) = nullptr;
    void (*start)(void*) = nullptr;
    Task<> (*startAsync)(void*, CancelToken) = nullptr;
    void (*dispose)(void*) = nullptr;
    void (*inject)(void*, Resolver&) = nullptr;
    bool creating = false;
    bool failed = false;
    std::shared_ptr<RefState> engineObject;  // a component: it reads as missing once destroyed
};
}  // namespace detail

// One registration as the container sees it, in registration order (tests compare a scope with its table).
struct RegistrationInfo {
    enum class Kind { Component, Instance, EntryPoint };
    std::string typeName;
    Kind kind;
    std::vector<Call> calls;  // what the container calls, in Call order
    bool injectable;          // other objects can receive it
};

template <class T>
class Registration {
public:
    // Also resolvable as the interface I (a pointer stored per interface).
    template <class I>
    Registration& As();
    // Run by the container only: nothing can receive it.
    Registration& NotInjectable();
private:
    friend class LifetimeScope;
    Registration(LifetimeScope* scope, detail::Entry* entry) : scope_(scope), entry_(entry) {}
    LifetimeScope* scope_;
    detail::Entry* entry_;
};

class LifetimeScope : public Resolver, public SceneScope {
public:
    explicit LifetimeScope(std::string name = "Scope", LifetimeScope* parent = nullptr);
    // Tears the scope down if it was not yet.
    ~LifetimeScope() override;
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

    const std::string& Name() const { return name_; }
    LifetimeScope* Parent() const { return parent_; }
    // Ends at tear-down, after Dispose(): what it owns (task frames, tweens, callbacks) ends with it.
    Lifetime& GetLifetime() { return lifetime_; }
    // Cancelled first thing at tear-down.
    CancelToken Token() const { return cancel_.Token(); }
    bool IsComposed() const { return composed_; }
    bool IsTornDown() const { return tornDown_; }
    std::vector<RegistrationInfo> Registrations() const;

    // An existing object of the scene: injected (when it has Inject), never created or destroyed by the scope.
    template <class T>
    Registration<T> RegisterComponent(T& component) {
        auto& e = Add<T>(detail::Entry::Kind::Component);
        e.object = &component;
        if constexpr (std::is_base_of_v<EngineObject, T>) e.engineObject = component.GetRefState();
        if constexpr (HasInject<T>) e.inject = [](void* p, Resolver& r) { static_cast<T*>(p)->Inject(r); };
        return {this, &e};
    }
    // An existing object, handed out as it is.
    template <class T>
    Registration<T> RegisterInstance(T& instance) {
        auto& e = Add<T>(detail::Entry::Kind::Instance);
        e.object = &instance;
        return {this, &e};
    }
    // An object the scope keeps and destroys with itself.
    template <class T>
    Registration<T> RegisterInstance(std::unique_ptr<T> instance) {
        auto& e = Add<T>(detail::Entry::Kind::Instance);
        e.object = instance.get();
        e.owned = {instance.release(), [](void* p) { delete static_cast<T*>(p); }};
        created_.push_back(&e);
        return {this, &e};
    }
    // An entry point made by `factory(scope)` -> std::unique_ptr<T>, once, at Compose() or when first resolved.
    // The tags after the factory, a di::Calls and a di::Skips in either order (each may be left out), list the
    // lifecycle calls the container makes on it and the methods of those names that are ordinary ones.
    template <class T, class F, class... Tags>
        requires LifecycleTags<Tags...>
    Registration<T> RegisterEntryPoint(F factory, Tags...) {
        using Called = typename detail::TagOf<detail::CallsTag, Calls<>, Tags...>::type;
        using Skipped = typename detail::TagOf<detail::SkipsTag, Skips<>, Tags...>::type;
        if constexpr (!LifecycleDeclared<T, Called, Skipped>) {
            // Refused; the asserts below name the method.
            static_assert(CallDeclared<T, Called, Skipped>(Call::Initialize),
                          "di: say at the registration whether Initialize() is called: di::Calls<di::Call::Initialize> "
                          "or di::Skips<di::Call::Initialize> when the class has it, neither when it has not");
            static_assert(CallDeclared<T, Called, Skipped>(Call::Start),
                          "di: say at the registration whether Start() is called: di::Calls<di::Call::Start> or "
                          "di::Skips<di::Call::Start> when the class has it, neither when it has not");
            static_assert(CallDeclared<T, Called, Skipped>(Call::StartAsync),
                          "di: say at the registration whether StartAsync(CancelToken) is called: "
                          "di::Calls<di::Call::StartAsync> or di::Skips<di::Call::StartAsync> when the class has it, "
                          "neither when it has not");
            static_assert(CallDeclared<T, Called, Skipped>(Call::Dispose),
                          "di: say at the registration whether Dispose() is called: di::Calls<di::Call::Dispose> or "
                          "di::Skips<di::Call::Dispose> when the class has it, neither when it has not");
            static_assert(LifecycleDeclared<T, Called, Skipped>, "di: the lifecycle calls are not declared");
        }
        auto& e = Add<T>(detail::Entry::Kind::EntryPoint);
        e.make = [f = std::move(factory)](LifetimeScope& s, detail::Entry& entry) mutable -> void* {
            std::unique_ptr<T> made = f(s);
            if (!made) throw ResolveError("[DI] the factory of " + entry.typeName + " made nothing");
            T* raw = made.get();
            entry.owned = {made.release(), [](void* p) { delete static_cast<T*>(p); }};
            return raw;
        };
        if constexpr (HasInitialize<T> && Called::Lists(Call::Initialize))
            e.initialize = [](void* p) { static_cast<T*>(p)->Initialize(); };
        if constexpr (HasStart<T> && Called::Lists(Call::Start)) e.start = [](void* p) { static_cast<T*>(p)->Start(); };
        if constexpr (HasStartAsync<T> && Called::Lists(Call::StartAsync))
            e.startAsync = [](void* p, CancelToken t) -> Task<> { return static_cast<T*>(p)->StartAsync(t); };
        if constexpr (HasDispose<T> && Called::Lists(Call::Dispose))
            e.dispose = [](void* p) { static_cast<T*>(p)->Dispose(); };
        return {this, &e};
    }

    // Builds the scope: Compose(), then Launch().
    void Build();
    // Injects the scene components (registration order), then makes every entry point not made yet, in
    // registration order. A failing one is logged and the others go on.
    void Compose();
    // Every Initialize() in registration order, then every Start(), then every StartAsync(Token()) launched
    // without waiting (its frame ends with the scope at the latest). Each call is isolated: a throwing one is
    // logged and the others run.
    void Launch();
    // Child scopes first; then: cancel the token; Dispose() in reverse registration order; end the lifetime
    // (frames, tweens, callbacks); destroy the scope's objects in reverse creation order.
    void TearDown() noexcept;

    // Gives `object` its dependencies now. Logged, not thrown, when it fails.
    void InjectInto(Injectable& object);
    // Injects every di::Injectable component of the tree (inactive ones too), in tree order.
    void InjectTree(SceneObject& root);
    // Instantiates the prefab with its injection done before Awake; nullptr (logged) for an invalid prefab.
    SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr, std::string name = {});

    // The scene's side: compose after the builder, launch once awake, tear down before its objects go.
    void OnBuilt(Scene&) override { Compose(); }
    void OnAwoken(Scene&) override { Launch(); }
    void OnUnloading(Scene&) override { TearDown(); }
    // The scope a scene carries (a parent for the scopes of scenes loaded next to it), or nullptr.
    static LifetimeScope* Of(const Scene* scene) { return scene ? dynamic_cast<LifetimeScope*>(scene->GetScope()) : nullptr; }

protected:
    void* Find(std::type_index type) override;
    std::string MissingMessage(const std::string& typeName) const override;

private:
    template <class U>
    friend class Registration;

    template <class T>
    detail::Entry& Add(detail::Entry::Kind kind) {
        auto e = std::make_unique<detail::Entry>();
        e->kind = kind;
        e->typeName = TypeName<T>();
        detail::Entry& ref = *e;
        entries_.push_back(std::move(e));
        Index(typeid(T), &ref, [](void* p) { return p; });
        return ref;
    }
    void Index(const std::type_info& type, detail::Entry* entry, detail::Entry::Cast cast);
    void Unindex(std::type_index type, detail::Entry* entry);
    void* Make(detail::Entry& e);
    std::string Where(const char* what, const detail::Entry& e) const;

    std::string name_;
    LifetimeScope* parent_;
    std::vector<LifetimeScope*> children_;
    std::vector<std::unique_ptr<detail::Entry>> entries_;
    std::unordered_map<std::type_index, std::pair<detail::Entry*, detail::Entry::Cast>> index_;
    std::vector<detail::Entry*> created_;
    CancelSource cancel_;
    Lifetime lifetime_;
    bool composed_ = false;
    bool launched_ = false;
    bool tornDown_ = false;
};

template <class T>
template <class I>
Registration<T>& Registration<T>::As() {
    static_assert(std::is_base_of_v<I, T>, "T must derive from the interface");
    scope_->Index(typeid(I), entry_, [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); });
    return *this;
}

template <class T>
Registration<T>& Registration<T>::NotInjectable() {
    scope_->Unindex(typeid(T), entry_);
    return *this;
}

}  // namespace engine::di
