#pragma once
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <type_traits>
#include <unordered_map>

#include "engine/Callback.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/Lifetime.h"
#include "engine/TypeName.h"
#include "engine/task/Task.h"

namespace kinloom {

// What the event registry holds: only its own services can be added or asked for.
class IQelEventSystemService {
public:
    virtual ~IQelEventSystemService() = default;
};

// The registry of the in-house event services, one per type. Started before the first scene, it waits for the
// live-ops registry and then makes the event data service and the event button service.
class QelEventSystem {
public:
    explicit QelEventSystem(engine::Engine&) {}
    static QelEventSystem& Current() { return engine::Engine::Current().Module<QelEventSystem>(); }
    engine::Lifetime& GetLifetime() { return lifetime_; }

    // Once per run: set at once, so a second call during the wait returns; the services come when the
    // live-ops registry reports itself initialised (tested once per frame).
    void Initialize();
    bool IsInitialized() const { return isInitialized_; }
    // Raised once the services exist.
    engine::Callback<> OnInitialized;

    template <class T>
        requires std::is_base_of_v<IQelEventSystemService, T>
    void Add(std::shared_ptr<T> service) {
        auto [it, added] = services_.emplace(std::type_index(typeid(T)), nullptr);
        if (!added)
            throw std::runtime_error(engine::Format("QEL EVENT SYSTEM: Service of type {0} already added", engine::TypeName<T>()));
        it->second = std::move(service);
    }
    template <class T>
        requires std::is_base_of_v<IQelEventSystemService, T>
    T& Find() const {
        if (T* service = FindIfAdded<T>()) return *service;
        throw std::logic_error(engine::Format("QEL EVENT SYSTEM: Service of type {0} not registered.", engine::TypeName<T>()));
    }
    template <class T>
        requires std::is_base_of_v<IQelEventSystemService, T>
    T* FindIfAdded() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    // The current run's service of type T; throws when it was never added.
    template <class T>
    static T& Get() {
        return Current().Find<T>();
    }
    // The current run's service of type T; none before start-up has made it or without an engine.
    template <class T>
    static T* TryGet() {
        auto* system = engine::Engine::CurrentModule<QelEventSystem>();
        return system ? system->FindIfAdded<T>() : nullptr;
    }
    // For fixtures that seed a service of their own: replaces the registered one.
    template <class T>
        requires std::is_base_of_v<IQelEventSystemService, T>
    void Replace(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }

private:
    engine::Task<> WaitForLiveOps();
    void InitServices();

    std::unordered_map<std::type_index, std::shared_ptr<IQelEventSystemService>> services_;
    bool isInitialized_ = false;
    engine::Lifetime lifetime_;
    engine::EndsLifetimeFirst endsLifetime_{lifetime_};
};

}  // namespace kinloom
