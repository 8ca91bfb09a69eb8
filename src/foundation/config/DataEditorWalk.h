#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "foundation/config/DataEditor.h"

// The model classes and containers, walked in their registration order: filled once the configuration is
// ready, emptied at reset. The walk is split over a few files (DataEditor<Group>.cpp, in this order), each instantiating the
// models of its part only, so that no one file compiles them all.
namespace kinloom::datawalk {

enum class Pass { Fill, Empty };

void RewardsAndEvents(Pass pass);
void EconomyAndUi(Pass pass);
void Offers(Pass pass);
void EventKinds(Pass pass);
void Configs(Pass pass);
void ShopAndItems(Pass pass);

// Every part, in order.
inline void All(Pass pass) {
    for (auto part : {RewardsAndEvents, EconomyAndUi, Offers, EventKinds, Configs, ShopAndItems}) part(pass);
}

// A model class reached only by id: registered, nothing to hold.
template <class T>
struct Only {};

struct Fill {
    template <class T>
    void operator()(Only<T>, const char* name) const {
        Models().Register<T>(name);
    }
    template <class T>
    void operator()(std::vector<std::shared_ptr<T>>& list, const char* name) const {
        list = Models().Register<T>(name);
    }
    template <class T>
    void operator()(std::shared_ptr<T>& single, const char* name) const {
        auto all = Models().Register<T>(name);
        if (all.size() > 1)
            engine::Log::Warning("Config", std::string(name) + " has " + std::to_string(all.size()) + " records; the first is used");
        single = all.empty() ? nullptr : all.front();
    }
    static sdk::liveops::ModelTable& Models() { return sdk::liveops::ConfigService::Instance().Models(); }
};

struct Empty {
    template <class T>
    void operator()(Only<T>, const char*) const {}
    template <class T>
    void operator()(std::vector<std::shared_ptr<T>>& list, const char*) const {
        list.clear();
    }
    template <class T>
    void operator()(std::shared_ptr<T>& single, const char*) const {
        single.reset();
    }
};

// Runs one part's list (a generic lambda taking the visitor) for the pass.
template <class List>
void Walk(Pass pass, List list) {
    if (pass == Pass::Fill) list(Fill{});
    else list(Empty{});
}

}  // namespace kinloom::datawalk
