/*
 * Keeps a numbered list of debug options and shows it in a view that is thrown away and built anew
 * instead of being updated. Options come from containers or one at a time; adding, removing or
 * successfully acting on one rebuilds the view if it is open. The view's controls call back by
 * option name, and those calls pass through one shared lookup, kind check and rebuild. Registering
 * a container also sets up the object that listens for the key, which toggles the panel on the tab
 * last shown.
 */
#include "sdk/debug/OptionsPanel.h"

#include <algorithm>
#include <map>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "sdk/debug/OptionsPanelView.h"

namespace sdk::debug {

namespace {

constexpr const char* kTag = "DebugPanel";

// Checks the panel's key once per frame.
class PanelKeyListener : public engine::Component {
public:
    void Update() override {
        if (engine::Input::Current().KeyDown(OptionsPanel::kOpenKey)) OptionsPanel::Current().Toggle();
    }
};

}  // namespace

const char* TabName(PanelTab tab) {
    switch (tab) {
    case PanelTab::Console: return "Console";
    case PanelTab::Options: return "Options";
    case PanelTab::Info: return "Info";
    }
    return "";
}

OptionsPanel::OptionsPanel(engine::Engine& engine) : engine_(engine) {}
OptionsPanel::~OptionsPanel() = default;

OptionsPanel& OptionsPanel::Current() { return engine::Engine::Current().Module<OptionsPanel>(); }

// The announcement and the listener are guarded separately: the log line appears once per panel,
// while the listener object is created again if the earlier one has been destroyed by the time
// another container is registered. Keeping the object in the world lets the key work across scene
// loads.
void OptionsPanel::EnsureListener() {
    if (!announced_) {
        announced_ = true;
        engine::Log::Info(kTag, std::string("Debug options: press ") + kOpenKeyName + " to open or close the panel");
    }
    if (listener_.Get()) return;
    auto& object = engine::SceneObject::Create("DebugPanelKey");
    object.AddComponent<PanelKeyListener>();
    engine_.GetWorld().Keep(object);
    listener_ = engine::Ref<engine::SceneObject>(&object);
}

// Takes the container's options once, at registration, so options it would list later do not
// appear. Values still stay current because the getters are called at each build. The container is
// held because its options' functions may refer to it. A null container is ignored.
void OptionsPanel::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
    if (!container) return;
    for (Option& o : container->Options()) entries_.push_back({nextId_++, std::move(o)});
    containers_.push_back(std::move(container));
    EnsureListener();
    Rebuild();
}

// The id is taken from a counter that only grows, so an id is not reused after its option is
// removed. The options of containers draw from the same counter.
OptionsPanel::OptionId OptionsPanel::AddOption(Option option) {
    const OptionId id = nextId_++;
    entries_.push_back({id, std::move(option)});
    Rebuild();
    return id;
}

bool OptionsPanel::RemoveOption(OptionId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    Rebuild();
    return true;
}

// The returned pointers lead into `entries_`, so they hold only until an option is added or
// removed.
std::vector<const OptionsPanel::Entry*> OptionsPanel::Listed() const {
    // Categories come in the order of their lowest sort order, then by name.
    std::map<std::string, int> categoryOrder;
    // A category ranks by its smallest sort order. With orders 5 and 2 in "A" and 3 in "B", A gets
    // 2 and B gets 3, so both of A's options come before B's.
    for (const Entry& e : entries_) {
        auto [it, added] = categoryOrder.emplace(e.option.category, e.option.sortOrder);
        if (!added) it->second = std::min(it->second, e.option.sortOrder);
    }
    std::vector<const Entry*> out;
    for (const Entry& e : entries_) out.push_back(&e);
    std::stable_sort(out.begin(), out.end(), [&](const Entry* a, const Entry* b) {
        const int ca = categoryOrder.at(a->option.category), cb = categoryOrder.at(b->option.category);
        if (ca != cb) return ca < cb;
        // Categories of equal rank are separated by name before single options are compared.
        // Without this step their options would interleave and the view would repeat headings.
        if (a->option.category != b->option.category) return a->option.category < b->option.category;
        if (a->option.sortOrder != b->option.sortOrder) return a->option.sortOrder < b->option.sortOrder;
        return a->option.Label() < b->option.Label();
    });
    return out;
}

std::vector<const OptionsPanel::Entry*> OptionsPanel::FindAll(const std::string& name) const {
    std::vector<const Entry*> out;
    for (const Entry* e : Listed())
        if (e->option.name == name) out.push_back(e);
    return out;
}

const OptionsPanel::Entry* OptionsPanel::Find(const std::string& name) const {
    auto all = FindAll(name);
    return all.empty() ? nullptr : all.front();
}

// Looks only at the first listed option of that name: if its kind differs, the call fails even
// when a later namesake would fit. `act` returns false when the option lacks the needed function,
// and then nothing is rebuilt. After a success the rebuild shows the values the action left
// behind.
template <class Fn>
bool OptionsPanel::Act(const std::string& name, OptionKind kind, Fn act) {
    const Entry* e = Find(name);
    if (!e || e->option.kind != kind) return false;
    // A copy of the option: acting may remove or add options.
    const Option option = e->option;
    if (!act(option)) return false;
    Rebuild();
    return true;
}

bool OptionsPanel::Press(const std::string& name) {
    return Act(name, OptionKind::Button, [](const Option& o) { return o.press ? (o.press(), true) : false; });
}

bool OptionsPanel::SetNumber(const std::string& name, double value) {
    return Act(name, OptionKind::Number, [value](const Option& o) { return o.setNumber ? (o.setNumber(value), true) : false; });
}

bool OptionsPanel::SetSwitch(const std::string& name, bool value) {
    return Act(name, OptionKind::Switch, [value](const Option& o) { return o.setSwitch ? (o.setSwitch(value), true) : false; });
}

std::optional<double> OptionsPanel::Number(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e || e->option.kind != OptionKind::Number || !e->option.getNumber) return std::nullopt;
    return e->option.getNumber();
}

std::optional<bool> OptionsPanel::Switch(const std::string& name) const {
    const Entry* e = Find(name);
    if (!e || e->option.kind != OptionKind::Switch || !e->option.getSwitch) return std::nullopt;
    return e->option.getSwitch();
}

// The tab is stored before building because the view asks the panel for its active tab. The old
// view goes first, so two never exist together.
void OptionsPanel::ShowDebugPanel(PanelTab tab) {
    tab_ = tab;
    ++openCount_;
    if (auto* old = view_.Get()) engine::DestroyImmediate(*old);
    view_ = engine::Ref<engine::SceneObject>(&BuildOptionsPanelView(*this));
}

void OptionsPanel::HideDebugPanel() {
    if (auto* old = view_.Get()) engine::DestroyImmediate(*old);
    view_ = {};
}

void OptionsPanel::Toggle() {
    if (IsVisible()) HideDebugPanel();
    else ShowDebugPanel(tab_);
}

// Does nothing while the panel is closed, so options can be registered at any time without opening
// it.
void OptionsPanel::Rebuild() {
    if (!view_.Get()) return;
    engine::DestroyImmediate(*view_.Get());
    view_ = engine::Ref<engine::SceneObject>(&BuildOptionsPanelView(*this));
}

}  // namespace sdk::debug
