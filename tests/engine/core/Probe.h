/*
 * Turns lifecycle callbacks into text lines of the form id.Callback, in the order they arrive.
 * Several probes can write to one journal, which a test empties with Take to compare what happened
 * since the last look.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

// A component that writes each lifecycle call it gets into a shared journal, and can run a script at any.
struct Journal {
    std::vector<std::string> events;
    void Add(std::string e) { events.push_back(std::move(e)); }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

class Probe : public engine::Component {
public:
    Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}
    std::function<void(Probe&)> onAwake, onUpdate, onDestroy;

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", nullptr); }
    void Start() override { Record("Start", nullptr); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", nullptr); }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

public:
    // Held by reference, so the journal must outlive the probe's last callback.
    Journal& journal_;
    std::string id_;

private:
    // Logs before running the script, so lines the script causes come after its own, and a
    // throwing script is still logged.
    void Record(const char* what, const std::function<void(Probe&)>& script) {
        journal_.Add(id_ + "." + what);
        if (script) script(*this);
    }
};
