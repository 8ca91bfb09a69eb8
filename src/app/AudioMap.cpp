/*
 * Reads the cue list from JSON: Load fetches the resource through builtin_config, and Parse turns
 * a text into entries.
 */
#include "app/AudioMap.h"

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "foundation/config/BuiltInConfig.h"

namespace kinloom {

namespace {
constexpr const char* kTag = "Audio";
}

AudioMap AudioMap::Parse(std::string_view text, std::string_view name) {
    AudioMap map;
    std::optional<engine::Json> doc = builtin_config::ParseObject(text, name, kTag, "audio map");
    if (!doc) return map;
    for (const engine::Json& entry : engine::json::GetArray(*doc, "AudioDatas")) {
        // An entry of the wrong shape is skipped on its own, so the cues around it still load.
        if (!entry.is_object()) continue;
        AudioData data;
        // Repeated ids are kept; AudioManager::GetAudioData takes the first.
        data.AudioId = engine::json::GetString(entry, "AudioId");
        data.AudioAddress = engine::json::GetString(entry, "AudioAddress");
        data.AudioDelay = engine::json::GetFloat(entry, "AudioDelay");
        map.AudioDatas.push_back(std::move(data));
    }
    return map;
}

AudioMap AudioMap::Load(std::string_view resource) {
    return builtin_config::Load<AudioMap>(resource, kTag, "no sound cue plays");
}

}  // namespace kinloom
