/*
 * Translates layer names to indices and back through one table, whose order is the sorting order;
 * index 0 is the fallback both ways.
 */
#include "engine/render/SortingLayers.h"

#include <mutex>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine::SortingLayers {
namespace {
constexpr const char* kNames[kCount] = {"Default", "Tray", "Foreground1", "Foreground2"};
}

int IndexOf(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return i;
    // Once per name and run.
    struct Reported {
        std::set<std::string, std::less<>> names;
    };
    Engine* engine = Engine::TryCurrent();
    auto* reported = engine ? &engine->Module<Reported>() : nullptr;
    // Without a current engine there is nowhere to remember names, so the warning then comes on
    // every call.
    if (!reported || reported->names.insert(std::string(name)).second)
        Log::Warning("Render", "unknown sorting layer '" + std::string(name) + "': using Default");
    return 0;
}

const char* NameOf(int index) { return index >= 0 && index < kCount ? kNames[index] : kNames[0]; }

}  // namespace engine::SortingLayers
