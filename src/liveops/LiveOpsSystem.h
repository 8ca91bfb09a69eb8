#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Callback.h"
#include "engine/Engine.h"
#include "engine/Format.h"
#include "engine/TypeName.h"

namespace kinloom {

// The registry of the live-ops services: created once before the first scene, in a fixed order, and
// reached by type from both generations.
class LiveOpsSystem {
public:
    explicit LiveOpsSystem(engine::Engine&) {}
    static LiveOpsSystem& Current() { return engine::Engine::Current().Module<LiveOpsSystem>(); }
    // The run's system once its services exist; none before (a scene built before start-up, a test without it).
    static LiveOpsSystem* IfInitialized() {
        auto* system = engine::Engine::CurrentModule<LiveOpsSystem>();
        return system && system->IsInitialized() ? system : nullptr;
    }
    // The service of type T once the system is initialised; none before.
    template <class T>
    static T* FindIfInitialized() {
        LiveOpsSystem* system = IfInitialized();
        return system ? &system->Find<T>() : nullptr;
    }

    // Creates the services once: events, live-ops service, inventory, no-ads, reward, offer, purchase,
    // remote shop, offer popup, debug.
    void Initialize();
    bool IsInitialized() const { return isInitialized_; }
    // Raised once, when every service exists.
    engine::Callback<> OnInitialized;
    engine::Lifetime& GetLifetime() { return lifetime_; }

    template <class T>
    void Add(std::shared_ptr<T> service) {
        auto [it, added] = services_.emplace(std::type_index(typeid(T)), std::shared_ptr<void>());
        if (!added) throw std::runtime_error(engine::Format("ORVO OFFER SYSTEM: Service of type {0} already added", engine::TypeName<T>()));
        it->second = std::move(service);
        typeNames_.push_back(engine::TypeName<T>());
    }
    // The registered services' full type names, in the order they were added.
    const std::vector<std::string>& ServiceTypeNames() const { return typeNames_; }
    template <class T>
    T& Find() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end())
            throw std::logic_error(engine::Format("ORVO OFFER SYSTEM: Service of type {0} not registered.", engine::TypeName<T>()));
        return *static_cast<T*>(it->second.get());
    }
    template <class T>
    static T& Get() {
        return Current().Find<T>();
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::string> typeNames_;
    bool isInitialized_ = false;
    engine::Lifetime lifetime_;
};

}  // namespace kinloom
