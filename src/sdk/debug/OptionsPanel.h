#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/Ref.h"
#include "engine/input/InputEvent.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace sdk::debug {

enum class OptionKind { Number, Switch, Button, Text };

// One option as the panel lists it: a container's number or switch property (a field), a method (a
// button), or a read-only text added at run time.
struct Option {
    std::string name;
    // Shown instead of the name when set.
    std::string displayName;
    std::string category = "Default";
    int sortOrder = 0;
    OptionKind kind = OptionKind::Button;
    std::function<double()> getNumber;
    std::function<void(double)> setNumber;
    std::function<bool()> getSwitch;
    std::function<void(bool)> setSwitch;
    std::function<void()> press;
    std::string text;
    const std::string& Label() const { return displayName.empty() ? name : displayName; }
};

// What the panel lists of a container: its public properties and methods, each described once.
class OptionContainer {
public:
    virtual ~OptionContainer() = default;
    virtual std::vector<Option> Options() = 0;
};

enum class PanelTab { Console, Options, Info };
const char* TabName(PanelTab tab);

// The in-game debug options panel, drawn on the engine's UI over everything. Its options are listed by
// category, then sort order, then display name; fields are read each time the panel is built. The key that
// opens and closes it is named in the log when the first container is registered.
class OptionsPanel {
public:
    static constexpr engine::Key kOpenKey = SDLK_F9;
    static constexpr const char* kOpenKeyName = "F9";
    using OptionId = uint64_t;
    struct Entry {
        OptionId id = 0;
        Option option;
    };

    explicit OptionsPanel(engine::Engine& engine);
    ~OptionsPanel();
    static OptionsPanel& Current();

    // The container's options, as they are now; the panel keeps the container.
    void AddOptionContainer(std::shared_ptr<OptionContainer> container);
    OptionId AddOption(Option option);
    bool RemoveOption(OptionId id);
    // In listing order.
    std::vector<const Entry*> Listed() const;
    // The first listed option of that name (not display name).
    const Entry* Find(const std::string& name) const;
    std::vector<const Entry*> FindAll(const std::string& name) const;

    // What the panel's controls do: false for an unknown option or one of another kind.
    bool Press(const std::string& name);
    bool SetNumber(const std::string& name, double value);
    bool SetSwitch(const std::string& name, bool value);
    std::optional<double> Number(const std::string& name) const;
    std::optional<bool> Switch(const std::string& name) const;

    void ShowDebugPanel(PanelTab tab = PanelTab::Options);
    void HideDebugPanel();
    bool IsVisible() const { return view_.Get() != nullptr; }
    PanelTab ActiveTab() const { return tab_; }
    // Times the panel was opened in this run.
    int OpenCount() const { return openCount_; }
    engine::SceneObject* View() const { return view_.Get(); }
    // The key (checked each frame by a kept listener).
    void Toggle();
    // What the Info tab shows, read each time the tab is built; the game sets it.
    std::function<std::string()> infoText;

private:
    void Rebuild();
    void EnsureListener();
    template <class Fn>
    bool Act(const std::string& name, OptionKind kind, Fn act);

    engine::Engine& engine_;
    std::vector<std::shared_ptr<OptionContainer>> containers_;
    std::vector<Entry> entries_;
    OptionId nextId_ = 1;
    PanelTab tab_ = PanelTab::Options;
    int openCount_ = 0;
    bool announced_ = false;
    engine::Ref<engine::SceneObject> view_;
    engine::Ref<engine::SceneObject> listener_;
};

}  // namespace sdk::debug
