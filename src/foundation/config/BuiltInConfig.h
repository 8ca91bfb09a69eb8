#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/Json.h"

namespace kinloom {

// The built-in configurations that ship as text resources ("Config/audio_map"...): each a type T with
// `static T Parse(std::string_view text, std::string_view name)`, read once per run and kept in a module of the
// engine. A resource that is missing or does not parse is logged with its name and gives an empty T.
namespace builtin_config {

// The text's JSON object, or none: the error names the resource, what it should be and what follows.
std::optional<engine::Json> ParseObject(std::string_view text, std::string_view name, std::string_view tag,
                                        std::string_view expected);
// The resource's text, or none, logged with its name and `consequence`.
std::optional<std::string> LoadText(std::string_view resource, std::string_view tag, std::string_view consequence);

template <class T>
T Load(std::string_view resource, std::string_view tag, std::string_view consequence) {
    std::optional<std::string> text = LoadText(resource, tag, consequence);
    return text ? T::Parse(*text, resource) : T{};
}

template <class T>
struct RunSlot {
    std::optional<T> value;
};

// The run's T, loaded by `load` on first use.
template <class T, class F>
const T& ForRun(F&& load) {
    auto& slot = engine::Engine::Current().Module<RunSlot<T>>();
    if (!slot.value) slot.value = load();
    return *slot.value;
}

// Replaces the run's T (tests, tools); ignored, and logged under `tag`, with no engine running.
template <class T>
void SetForRun(T value, std::string_view tag, std::string_view what) {
    if (auto* slot = engine::Engine::CurrentModuleToWrite<RunSlot<T>>(tag, what)) slot->value = std::move(value);
}

}  // namespace builtin_config
}  // namespace kinloom
